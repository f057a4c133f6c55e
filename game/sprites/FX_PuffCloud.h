#pragma once
// FX_PuffCloud: a puff of cloud (pool "puffCloud", display group 9): the picture
// "elements_cloud_puff" centred on the point. Each use it swells from scale 0.5 to 1, fades
// from alpha 1 to 0 and rises 20 px in kPuffMs ("easeOut"), then leaves play.
#include "game/sprites/PooledEffect.h"

class FX_PuffCloud : public PooledEffect {
 public:
  static constexpr double kPuffMs = 1000;

  explicit FX_PuffCloud(ActorLevel& level);

  void onRecycle() override;

  engine::Image* image() const { return image_; }

 private:
  engine::Image* image_ = nullptr;
};
