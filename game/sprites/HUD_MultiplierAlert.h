#pragma once
// HUD_MultiplierAlert: the streak pop-up: a caption and "GOLD x" + the tier (or "S CLASS"), sliding
// in from 250 px on its side, holding 500 ms, fading and leaving play (display group 0). Placed by
// the level's placer with {x, y, direction ("left" or "right")}.
#include <string>

#include "game/sprites/PooledSprite.h"

class HUD_MultiplierAlert : public PooledSprite {
 public:
  HUD_MultiplierAlert() : PooledSprite(0) {}

  std::string direction;

 protected:
  bool takeProperty(std::string_view name, const engine::ParamValue& v) override {
    if (name != "direction") return false;
    direction = v.text();
    return true;
  }
};
