#pragma once
// PlinkTrail_Bunntail: a trail dot behind a right-bound creature; it shrinks to nothing in 0.5 s
// and leaves play (display group 0). Placed by the level's placer with {x, y}.
#include <string>

#include "game/sprites/PooledSprite.h"

class PlinkTrail_Bunntail : public PooledSprite {
 public:
  PlinkTrail_Bunntail() : PooledSprite(0) {}
};
