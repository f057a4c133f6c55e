#pragma once
// HUD_LevelUp_Screen: the level-up screen, built hidden: ribbons and cards of the unlock record and
// its resume and exit buttons; its skeleton runs on the level's paused-state clock.
#include <string>

#include "engine/framework/Params.h"
#include "engine/ui/Screen.h"

class World1_InfiniteLevel;

class HUD_LevelUp_Screen : public engine::Screen {
 public:
  explicit HUD_LevelUp_Screen(World1_InfiniteLevel* level) : level_(level) {
    name = "levelUp_screen";
    visible = false;
    touchable = false;
  }
  void animateAppear(const engine::Params& unlockedStuff) {}
  const char* typeName() const override { return "HUD_LevelUp_Screen"; }

 private:
  World1_InfiniteLevel* level_;
};
