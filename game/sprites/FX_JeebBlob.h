#pragma once
// FX_JeebBlob: the blob burst of a corrupted chest (display group 8). Placed by the level's placer
// with {x, y}.
#include <string>

#include "game/sprites/PooledSprite.h"

class FX_JeebBlob : public PooledSprite {
 public:
  FX_JeebBlob() : PooledSprite(8) {}
};
