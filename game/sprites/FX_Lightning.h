#pragma once
// FX_Lightning: a lightning strike (pool "lightning", display group 2), placed at the top of the
// stage over where it strikes: the skeleton "lightning" with its origin on the point. Each use
// it plays "strike" once and leaves play when that ends; it flashes "flashFX" from 0.75
// (PooledEffect::flash), sends "quake" 20 and plays "thunder" without pan.
#include "game/sprites/PooledEffect.h"

class FX_Lightning : public PooledEffect {
 public:
  static constexpr double kFlashFrom = 0.75;
  static constexpr int kQuakeFrames = 20;

  explicit FX_Lightning(ActorLevel& level);

  void initialize(const engine::Params& params) override;
  void onRecycle() override;

  engine::ArmatureDisplay* db_image() const { return db_; }

 private:
  engine::ArmatureDisplay* db_ = nullptr;
};
