#pragma once
// FX_StormWaterDrop: the water-drop burst of a creature caught in the storm (display group 9).
// Placed by the level's placer with {x, y}.
#include <string>

#include "game/sprites/PooledSprite.h"

class FX_StormWaterDrop : public PooledSprite {
 public:
  FX_StormWaterDrop() : PooledSprite(9) {}
};
