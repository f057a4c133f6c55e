#pragma once
// PooledEffect: what the level's one-shot effects share (trail dots, puffs, strikes, clashes,
// bumps, flight effects, bursts): a pooled sprite of the level that plays once at the point it
// was placed and sets its own kill flag when its picture is done. It reaches the level's clocks,
// tweens, timers, sounds and events through ActorLevel.
//
// Pictures are made once, in the constructor, and kept over every use; each use starts them
// from values it sets itself. Art missing from the bundle is one log line: the effect then shows
// nothing and, where it would wait for an animation, leaves play at its first set-up's start,
// so a pool never fills with effects that wait for an end that never comes.
//
// The screen flash: the level's "flashFX" quad, looked up by name at the first set-up. A flash
// removes the flash's running tweens (so a newer flash takes an older one over) and tweens its
// alpha from `from` (set when the tween starts) to 0 in kFlashMs.
#include <functional>
#include <memory>
#include <string>

#include "game/sprites/PooledSprite.h"

class ActorLevel;

namespace engine {
class ArmatureDisplay;
class Image;
}  // namespace engine

class PooledEffect : public PooledSprite {
 public:
  static constexpr double kFlashMs = 200;

 protected:
  PooledEffect(ActorLevel& level, int group) : PooledSprite(group), level_(level) {}

  // A picture of the bundle with its pivot at (px, py) as fractions of its size (0.5, 0.5:
  // centred), untouchable. A missing texture gives an empty picture and a log line.
  static std::unique_ptr<engine::Image> picture(const std::string& texture, float px = 0.5f,
                                                float py = 0.5f);
  // The armature `name` of the data "elements" (null, with a log line, when it is missing).
  static std::unique_ptr<engine::ArmatureDisplay> skeleton(const std::string& name);

  // Puts the skeleton on the level's running skeleton clock unless it is already on it.
  void keepOnClock(engine::ArmatureDisplay* display);
  // Plays `animation` once (fading in when `fade`) and sets the kill flag when it completes;
  // without the skeleton or the animation the effect leaves play at once.
  void playOnceThenLeave(engine::ArmatureDisplay* display, const std::string& animation, bool fade);
  // Plays `id` once at `volume`, panned by the effect's x.
  void playPanned(const std::string& id, double volume = 1);
  // Flashes the level's "flashFX" from `from` down to 0 (see above).
  void flash(double from);

  ActorLevel& level_;

 private:
  engine::GameObject* flash_ = nullptr;
  engine::LifeWatch flashWatch_;
  bool flashLookedUp_ = false;
};
