#pragma once
// FX_Stub: the one-shot bump of a creature against a wall or the bridge (display group 5). Placed
// by the level's placer with {x, y}.
#include <string>

#include "game/sprites/PooledSprite.h"

class FX_Stub : public PooledSprite {
 public:
  FX_Stub() : PooledSprite(5) {}
};
