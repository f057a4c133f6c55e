#pragma once
// HUD_GameOverShields: the three game-over shields (exit, try again, store); its skeleton runs on
// the level's paused-state clock.
#include <string>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/framework/Params.h"

class World1_InfiniteLevel;

class HUD_GameOverShields : public engine::Sprite {
 public:
  explicit HUD_GameOverShields(World1_InfiniteLevel* level) : level_(level) {
    name = "gameOver_shields";
  }
  void animateAppear() {}
  const char* typeName() const override { return "HUD_GameOverShields"; }

 private:
  World1_InfiniteLevel* level_;
};
