#pragma once
// DrawBridge_Basic: the drawbridge "drawBridge" over the pit: one static body of ten side-by-side
// box fixtures (section_width x 20 each, density 1, friction 1, restitution 0.3, solid, of the
// wall category meeting everything), each owned by a section sprite (the fixture's user datum),
// in the order pillar, deckR, deckL, pillar, ... pillar. Its view `reference_sprite` ("drawBridge",
// display group 2, not touchable) holds the ten sections, each at its fixture's centre on the
// bridge's top edge. It hears "bridgeStrengthened" for the whole level and passes the strength
// to every section.
//
// Promises (none of it while a tutorial runs):
// - Dead creatures and dead enemies fall through (pre-solve switches their contact off).
// - A creature or a live enemy touching a section costs it the body's mass in life, ten times
//   that above 10 m/s downward (plus "quake" 10 while the section still carries). A slow
//   landing (0 < vy < 0.5 m/s, ends excluded) is stopped, bounced up and shown standing.
// - A bomb explodes on the bridge, leaves its section one breakage from collapse, trembles it
//   by 35 and sends "quake" 25 while the section still carries.
// - checkFloatingSections brings down the decks of a span whose two pillars are down and a
//   deck whose two neighbours are down (under repair counts as down), then tosses up the
//   bodies resting on the bridge.
// - repairSections takes "fullRestore"/"100", "onlyCollapsed" and "10" to "90" (that many
//   tenths restored at random); any other text only runs the floating check.
#include <array>
#include <string>

#include "game/elements/StaticPlatform.h"
#include "game/sprites/DrawBridge_Section.h"

class DrawBridge_Basic : public StaticPlatform {
 public:
  DrawBridge_Basic(engine::PhysicsWorld& world, std::string name, double width, double height,
                   double centreX, double centreY);

  void initialize(const engine::Params& params) override;

  void checkFloatingSections();
  void repairSections(const std::string& sections);
  // "bridgeStrengthened": every section in order gets the strength.
  void updateBridgeStrength(const engine::Event& e);

  void handleBeginContact(engine::PhysicsContact& contact) override;
  void handlePreSolve(engine::PhysicsContact& contact) override;

  std::array<DrawBridge_Section*, 10> sections_array{};
  double section_width = 0;
  engine::Sprite* reference_sprite = nullptr;

 protected:
  void createFixtures(engine::BodyDef& body) override;

 private:
  bool collapsed(int i) const {
    return i >= 0 && i < 10 && sections_array[size_t(i)]->hasCollapsed();
  }
  void bringDown(DrawBridge_Section* s);
  void restoreAtRandom(int n);
  // A hard landing or a bomb: the shake, unless the section already lets bodies through.
  void quakeIfCarrying(DrawBridge_Section* s, int frames);
  // A creature or an enemy landing on `s`: a hard landing trembles it by ten times the lander's
  // mass and shakes the screen, any other by the mass; a soft one (falling under kSlowLanding)
  // also stops the lander and, with `lift`, nudges it up. Answers whether it was soft.
  bool land(DrawBridge_Section* s, engine::PhysicsBody& lander, bool lift);
};
