#pragma once
// FX_Stub: the bump of a creature against a wall or the bridge (pool "stub", display group 5):
// the picture "elements_hit_wallBump" centred on the contact point. Each use it pops from scale
// 0 to 1 in kPopMs ("easeOutElastic") and leaves play kLingerMs after the pop ends (a one-shot
// timer of the use, so a stub taken again meanwhile is not cut short). It does not fade.
#include "game/sprites/PooledEffect.h"

class FX_Stub : public PooledEffect {
 public:
  static constexpr double kPopMs = 500;
  static constexpr double kLingerMs = 100;

  explicit FX_Stub(ActorLevel& level);

  void onRecycle() override;

  engine::Image* image() const { return image_; }

 private:
  engine::Image* image_ = nullptr;
};
