#pragma once
// FX_TeleportPoof: the one-shot teleport poof (display group 8). Placed by the level's placer with
// {x, y}.
#include <string>

#include "game/sprites/PooledSprite.h"

class FX_TeleportPoof : public PooledSprite {
 public:
  FX_TeleportPoof() : PooledSprite(8) {}
};
