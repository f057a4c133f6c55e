#pragma once
// FX_StormWaterDrop: the splash of storm water on a caught creature (pool "stormWaterDrop",
// display group 9): a particle system of the settings "particle_stormWaterDrop" with the
// texture "elements_stormWaterDrop", whose emitter sits on the point. Made once, with the
// game's own values over the named settings (additive, 40 a second, no gravity, 15 px +- 15,
// 30 px wide, straight down, 2 s +- 2, speed +- 30). Each use emits for kEmitSeconds and leaves
// play once its last drop is gone; onDispose stops and clears the emitter.
#include "game/sprites/PooledEffect.h"

namespace engine {
class ParticleDisplay;
}

class FX_StormWaterDrop : public PooledEffect {
 public:
  static constexpr double kEmitSeconds = 0.5;

  explicit FX_StormWaterDrop(ActorLevel& level);

  void onRecycle() override;
  void onDispose() override;

  engine::ParticleDisplay* emitter() const { return emitter_; }

 private:
  engine::ParticleDisplay* emitter_ = nullptr;
};
