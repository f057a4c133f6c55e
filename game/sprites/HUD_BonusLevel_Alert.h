#pragma once
// HUD_BonusLevel_Alert: the bonus-level alert: its fanfare, a message and the bonus level's caption
// for 4000 ms, then it hides; it takes no touches and runs while play goes on.
#include <string>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/framework/Params.h"

class World1_InfiniteLevel;

class HUD_BonusLevel_Alert : public engine::Sprite {
 public:
  explicit HUD_BonusLevel_Alert(World1_InfiniteLevel* level) : level_(level) {
    name = "bonusLevel_alert";
  }
  void animateAppear(const std::string& bonusLevel_type) {}
  const char* typeName() const override { return "HUD_BonusLevel_Alert"; }

 private:
  World1_InfiniteLevel* level_;
};
