#pragma once
// HUD_XP: the XP pop-up "XP + amount": it slides in from 50 px on the side named by direction,
// holds 500 ms, fades and leaves play (display group 2). Placed by the level's placer with {x, y,
// amount, direction ("up", "left" or "right")}.
#include <string>

#include "game/sprites/PooledSprite.h"

class HUD_XP : public PooledSprite {
 public:
  HUD_XP() : PooledSprite(2) {}

  int amount = 0;
  std::string direction;

 protected:
  bool takeProperty(std::string_view name, const engine::ParamValue& v) override {
    if (name == "amount") {
      amount = int(v.number());
      return true;
    }
    if (name != "direction") return false;
    direction = v.text();
    return true;
  }
};
