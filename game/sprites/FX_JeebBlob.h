#pragma once
// FX_JeebBlob: the goo a jeebjeeb leaves on the chest it corrupts (pool "jeebBlob", display
// group 8): a particle system of the settings "particle_jeebBlob" with the texture
// "elements_jeeb_blob", whose emitter sits on the point, made once with the game's own blend
// (source alpha onto one) and 50 blobs a second. Each use emits for kEmitSeconds and at once
// runs kBurstSeconds on, so the whole emission comes out as one burst; the blob leaves play once
// the last blob is gone, and onDispose stops and clears the emitter.
#include "game/sprites/PooledEffect.h"

namespace engine {
class ParticleDisplay;
}

class FX_JeebBlob : public PooledEffect {
 public:
  static constexpr double kEmitSeconds = 0.5;
  static constexpr double kBurstSeconds = 1;

  explicit FX_JeebBlob(ActorLevel& level);

  void onRecycle() override;
  void onDispose() override;

  engine::ParticleDisplay* emitter() const { return emitter_; }

 private:
  engine::ParticleDisplay* emitter_ = nullptr;
};
