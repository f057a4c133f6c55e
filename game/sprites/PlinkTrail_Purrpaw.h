#pragma once
// PlinkTrail_Purrpaw: a trail dot behind a left-bound creature; it shrinks to nothing in 0.5 s and
// leaves play (display group 0). Placed by the level's placer with {x, y}.
#include <string>

#include "game/sprites/PooledSprite.h"

class PlinkTrail_Purrpaw : public PooledSprite {
 public:
  PlinkTrail_Purrpaw() : PooledSprite(0) {}
};
