#pragma once
// HUD_BonusLevelResults_Screen: the bonus-level results, built hidden: the rewards and the resume
// and exit buttons; its skeleton runs on the level's paused-state clock.
#include <string>

#include "engine/framework/Params.h"
#include "engine/ui/Screen.h"

class World1_InfiniteLevel;

class HUD_BonusLevelResults_Screen : public engine::Screen {
 public:
  explicit HUD_BonusLevelResults_Screen(World1_InfiniteLevel* level) : level_(level) {
    name = "bonusLevelResults_screen";
    visible = false;
    touchable = false;
  }
  void animateAppear(const engine::Params& rewards) {}
  const char* typeName() const override { return "HUD_BonusLevelResults_Screen"; }

 private:
  World1_InfiniteLevel* level_;
};
