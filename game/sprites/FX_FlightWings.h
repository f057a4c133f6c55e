#pragma once
// FX_FlightWings: the wings of a creature that learned to fly (pool "flightWings", display group
// 8), placed 40 px above the creature's centre. Each use plays "flightWings" panned by x and
// fades the skeleton "fx_wings" into "fly" once; when that ends the wings leave play.
#include "game/sprites/PooledEffect.h"

class FX_FlightWings : public PooledEffect {
 public:
  explicit FX_FlightWings(ActorLevel& level);

  void initialize(const engine::Params& params) override;
  void onRecycle() override;
  void onDispose() override {}

  engine::ArmatureDisplay* db_image() const { return db_; }

 private:
  engine::ArmatureDisplay* db_ = nullptr;
};
