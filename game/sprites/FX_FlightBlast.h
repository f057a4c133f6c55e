#pragma once
// FX_FlightBlast: the blast where a creature starts a dash, a glide or slow motion (pool
// "flightBlast", display group 8), placed 10 px above the creature's centre with its facing as
// {direction}. Each use plays "flightBlast" panned by x, mirrors the skeleton "flightBlast" for
// "left" (and only then) and fades it into "blast" once; when that ends the blast leaves play.
#include <string>

#include "game/sprites/PooledEffect.h"

class FX_FlightBlast : public PooledEffect {
 public:
  explicit FX_FlightBlast(ActorLevel& level);

  std::string direction;

  void initialize(const engine::Params& params) override;
  void onRecycle() override;
  void onDispose() override {}

  engine::ArmatureDisplay* db_image() const { return db_; }

 protected:
  bool takeProperty(std::string_view name, const engine::ParamValue& v) override {
    if (name != "direction") return false;
    direction = v.text();
    return true;
  }

 private:
  engine::ArmatureDisplay* db_ = nullptr;
};
