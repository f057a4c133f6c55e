#pragma once
// FX_SwordClash: the one-shot sword clash, which also flashes the level's "flashFX" quad (display
// group 5). Placed by the level's placer with {x, y}.
#include <string>

#include "game/sprites/PooledSprite.h"

class FX_SwordClash : public PooledSprite {
 public:
  FX_SwordClash() : PooledSprite(5) {}
};
