#pragma once
// FX_FlightBlast: the one-shot blast of a creature'\''s flight launch (display group 8). Placed by
// the level's placer with {x, y, direction}.
#include <string>

#include "game/sprites/PooledSprite.h"

class FX_FlightBlast : public PooledSprite {
 public:
  FX_FlightBlast() : PooledSprite(8) {}

  std::string direction;

 protected:
  bool takeProperty(std::string_view name, const engine::ParamValue& v) override {
    if (name != "direction") return false;
    direction = v.text();
    return true;
  }
};
