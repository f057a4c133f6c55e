#pragma once
// HUD_BonusLevel_Timer ("bonusLevelTimer"): the countdown of a bonus level at the top centre. It
// builds its number (a 500 x 110 box centred at (W/2, 125), "chaloops_bold" at its baked size,
// #476378, centred) the first time it joins the stage, showing "00"; updateTimeDisplayed shows
// the seconds left in decimal with no leading zero and the number stays until the next update.
// The level's holder of the same name shows and hides it; it takes no touches.
#include <string>

#include "engine/display/DisplayObjectContainer.h"

namespace engine {
class TextField;
}

class HUD_BonusLevel_Timer : public engine::Sprite {
 public:
  HUD_BonusLevel_Timer();
  void updateTimeDisplayed(int time);
  engine::TextField* number = nullptr;
  const char* typeName() const override { return "HUD_BonusLevel_Timer"; }

 private:
  void build();
  std::string shown_ = "00";
};
