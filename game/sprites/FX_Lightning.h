#pragma once
// FX_Lightning: the lightning strike: it flashes "flashFX", sends "quake" 20, plays "thunder" and
// leaves play when its strike ends (display group 2). Placed by the level's placer with {x, y}.
#include <string>

#include "game/sprites/PooledSprite.h"

class FX_Lightning : public PooledSprite {
 public:
  FX_Lightning() : PooledSprite(2) {}
};
