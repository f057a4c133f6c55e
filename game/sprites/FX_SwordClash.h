#pragma once
// FX_SwordClash: the spark of a sword on a jeebjeeb (pool "swordClash", display group 5): the
// picture "elements_slash_swordClash" centred on the point. Each use it opens sideways from
// horizontal scale 0 (alpha 1) to 1 in kOpenMs ("easeOut"), then fades to alpha 0 in kFadeMs,
// then leaves play; it flashes "flashFX" from 0.5 (PooledEffect::flash). The rules manager plays
// its sound.
#include "game/sprites/PooledEffect.h"

class FX_SwordClash : public PooledEffect {
 public:
  static constexpr double kOpenMs = 100;
  static constexpr double kFadeMs = 200;
  static constexpr double kFlashFrom = 0.5;

  explicit FX_SwordClash(ActorLevel& level);

  void onRecycle() override;

  engine::Image* image() const { return image_; }

 private:
  engine::Image* image_ = nullptr;
};
