#pragma once
// Jeebomb: a bomb that sinks from above the arena (pool and object name "jeebomb", display group
// 3), placed with no parameters: it chooses its own start. A kinematic 50 x 50 box (density 1,
// friction 0, restitution 0.3, fixed rotation), made once with its picture "elements_jeebomb",
// its fuse sparks and its explosion, which it keeps for all its uses.
//
// A use, by its phase (the fixture's whole filter):
//   entering  inert 512/512, alpha 0.5, sinking at 0.75 m/s (22.5 px a second), from y -100
//   armed     4096/332 once y > 75, alpha 1: a creature or an enemy that bumps it lights it
//   lit       8192/256: it hangs pulsing for 0.4 s, then falls freely (dynamic) until the bridge
//             calls explode(); it meets only the walls, the sensors, the pit and the bridge
//   exploded  inert, at rest: one burst of the explosion, then the kill flag
//   spent     inert, alpha 0.5, past the bridge line unlit: it sinks on, out below the stage
// A bomb below the stage (y > H) sets its kill flag in any phase.
//
// The bridge line (the bomb's bottom below the top of "drawBridge") makes an unlit bomb spent.
// A lit bomb keeps falling past it: the bridge makes it explode on a whole or a collapsed
// section, so a lit bomb never falls through a gap.
#include <memory>

#include "engine/particles/ParticleDisplay.h"
#include "game/configs/Specs.h"
#include "game/elements/PooledActor.h"

class ActorLevel;
class StaticPlatform;

namespace engine {
class Image;
}

class Jeebomb : public PooledActor {
 public:
  static constexpr double SIZE = 50;               // px, the box's sides
  static constexpr double ARMING_LINE = 75;        // px: armed once y is below it
  static constexpr double SINK_SPEED = 0.75;       // m/s
  static constexpr double PULSE_MS = 100;          // one leg of the 0.4 s pulse
  static constexpr double FUSE_ABOVE_CENTRE = 40;  // px

  explicit Jeebomb(ActorLevel& level);
  ~Jeebomb() override;

  // Joining the state at a hand-out: finds the drawbridge, puts both emitters on the level's
  // particle clock.
  void initialize(const engine::Params& params) override;
  // A use begins: alpha 0.5, x a whole number from 180 to W - 180, y -100, inert, sinking.
  void onRecycle() override;
  // The use ends: body off and kinematic, no updates or contacts, picture and emitters reset.
  void onDispose() override;
  void update(double timeDelta) override;
  // An armed bomb bumped by a creature or an enemy lights its fuse.
  void handleBeginContact(engine::PhysicsContact& contact) override;
  // The bomb stops where it is and bursts; its kill flag follows the burst. Called by the
  // drawbridge from its begin contact.
  void explode();

  bool isArmed() const { return armed_; }
  bool isLit() const { return lit_; }
  bool hasExploded() const { return exploded_; }
  int32_t category() const;

  // The bridge whose top is the bridge line; found by name when the bomb joins the state
  // (tests without a state set it).
  const StaticPlatform* drawBridge = nullptr;
  engine::Image* jeebomb_image = nullptr;
  engine::ParticleDisplay* spark_emitter = nullptr;
  engine::ParticleDisplay* explosion_emitter = nullptr;

 private:
  void setPhase(int32_t category, int32_t mask);
  void lightFuse();
  void playPanned(const char* id);
  // The bomb's bottom edge is below the top of the bridge.
  bool pastBridgeLine() const;

  ActorLevel& level_;
  bool armed_ = false, lit_ = false, exploded_ = false;
  // The explosion's one-shot completion hearer, while a burst runs.
  uint64_t burstHearer_ = 0;
};
