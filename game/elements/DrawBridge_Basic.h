#pragma once
// DrawBridge_Basic: the drawbridge "drawBridge" over the pit: one static body of ten side-by-side
// box fixtures (section_width x 20 each, density 1, friction 1, restitution 0.3, solid, of the
// wall category meeting everything), each owned by a section sprite (the fixture's user datum),
// in the order pillar, deckR, deckL, pillar, ... pillar. Its view `reference_sprite` ("drawBridge",
// display group 2, not touchable) holds the ten sections, each at its fixture's centre on the
// bridge's top edge. It hears "bridgeStrengthened" for the whole level and passes the strength
// to every section. What a touch does to a section, the floating check and the repair strings
// are the bridge's own rules; until they come, those operations do nothing.
#include <array>
#include <string>

#include "game/elements/StaticPlatform.h"
#include "game/sprites/DrawBridge_Section.h"

class DrawBridge_Basic : public StaticPlatform {
 public:
  DrawBridge_Basic(engine::PhysicsWorld& world, std::string name, double width, double height,
                   double centreX, double centreY);

  void initialize(const engine::Params& params) override;

  // Called by every section when it collapses and at the end of every repairSections.
  void checkFloatingSections() {}
  // "fullRestore", "100", "onlyCollapsed", "10" to "90", ...: the repair strings.
  void repairSections(const std::string& sections) {}
  // "bridgeStrengthened": every section in order gets the strength.
  void updateBridgeStrength(const engine::Event& e);

  std::array<DrawBridge_Section*, 10> sections_array{};
  double section_width = 0;
  engine::Sprite* reference_sprite = nullptr;

 protected:
  void createFixtures(engine::BodyDef& body) override;
};
