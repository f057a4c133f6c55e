#pragma once
// FX_FlightWings: the wings of a creature that learned to fly (display group 8). Placed by the
// level's placer with {x, y}.
#include <string>

#include "game/sprites/PooledSprite.h"

class FX_FlightWings : public PooledSprite {
 public:
  FX_FlightWings() : PooledSprite(8) {}
};
