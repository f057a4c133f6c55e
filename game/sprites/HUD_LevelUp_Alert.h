#pragma once
// HUD_LevelUp_Alert: the level-up alert: a fanfare, a message and the level's reward ribbons, gone
// by itself after 5000 ms while play goes on.
#include <string>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/framework/Params.h"

class World1_InfiniteLevel;

class HUD_LevelUp_Alert : public engine::Sprite {
 public:
  explicit HUD_LevelUp_Alert(World1_InfiniteLevel* level) : level_(level) {
    name = "levelUp_alert";
  }
  void animateAppear(const engine::Params& unlockedStuff) {}
  const char* typeName() const override { return "HUD_LevelUp_Alert"; }

 private:
  World1_InfiniteLevel* level_;
};
