#pragma once
// StormCloud_Basic: the level's one storm cloud ("stormCloud", display group 0, not pooled), a
// kinematic sensor box (density 1, friction 0, restitution 0.3, fixed rotation) of the storm
// category that senses only creatures in the arena (categories 4 and 8). Made with its size and
// centre (110 x (H - 100), off the left edge of the stage); its body stays inactive until a
// storm begins. A storm is in progress while the body is active: from beginStorm until the
// sky tint has faded out, 0.3 s after endStorm. Callers test that flag (inProgress).
//
// While a storm runs the cloud crosses the stage at 1 m/s (30 px a second), its looping
// "storm_duration" panned by its x (the sound layer clamps the pan to [-1, 1]; the cloud's x
// runs from -75 to W + 75). Inside its reaction window (50 < x < W - 50) it answers contacts:
// a creature it meets that is not already caught is thrown 100 ms later (up and a little to
// the left or the right, whatever its facing, at a random strength), unless that creature went
// back to its pool meanwhile (the delay is tied to the creature's use). Leaving the cloud
// inside the window frees a creature to be caught again. Past the far edge it ends the storm.
//
// The picture: the skeleton "stormCloud" ("storm" while running, "endStorm" once when ending,
// hidden when that completes), its origin at the top centre of the box; hidden when made. The
// tint is the level's "stormAtmosphere", found by name when the cloud joins the state.
#include <memory>
#include <string>

#include "engine/physics/PhysicsObject.h"

class ActorLevel;

namespace engine {
class ArmatureDisplay;
class DisplayObject;
class SoundInstance;
class SoundManager;
struct Event;
}  // namespace engine

class StormCloud_Basic : public engine::PhysicsObject {
 public:
  static constexpr double TINT = 0.75;
  static constexpr double TINT_MS = 300;
  static constexpr double REACTION_INSET = 50;  // px from either edge of the stage
  static constexpr double CATCH_DELAY_MS = 100;

  // `sounds` may be null (a silent storm).
  StormCloud_Basic(ActorLevel& level, engine::SoundManager* sounds, double width, double height,
                   double centreX, double centreY);
  ~StormCloud_Basic() override;

  // Joining the state: the body (once) and the tint by name.
  void initialize(const engine::Params& params) override;

  // "left": from x = W + 75 moving left; anything else: from x = -75 moving right. Does not
  // test whether a storm runs (a call during the ending keeps the body active).
  void beginStorm(const std::string& direction);
  // Safe when no storm runs: it still plays "storm_cancel" and fades any tint out.
  void endStorm();
  bool inProgress() const;

  void update(double timeDelta) override;
  void handleBeginContact(engine::PhysicsContact& contact) override;
  void handleEndContact(engine::PhysicsContact& contact) override;

  // -1 moving left, +1 moving right (the last storm's way).
  int step() const { return step_; }
  // The running sound of the last beginStorm (null before the first).
  engine::SoundInstance* stormSound() const { return stormSound_.get(); }

  // The sky tint ("stormAtmosphere"'s view); tests without a state set it.
  engine::DisplayObject* stormAtmosphere = nullptr;
  engine::ArmatureDisplay* stormCloud_db = nullptr;

 private:
  void catchCreature(class Plinkplink_Basic& creature);
  void onArmatureComplete(const engine::Event& e);
  void setReacting(bool on);

  ActorLevel& level_;
  engine::SoundManager* sounds_;
  double width_, height_;
  int step_ = 1;
  std::shared_ptr<engine::SoundInstance> stormSound_;
};
