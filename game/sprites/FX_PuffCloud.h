#pragma once
// FX_PuffCloud: the one-shot puff cloud (display group 9). Placed by the level's placer with {x,
// y}.
#include <string>

#include "game/sprites/PooledSprite.h"

class FX_PuffCloud : public PooledSprite {
 public:
  FX_PuffCloud() : PooledSprite(9) {}
};
