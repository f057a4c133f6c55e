#pragma once
// HUD_BonusLevel_Timer: the bonus-level countdown (it shows "00" when built); its looks are the
// timer's own.
#include <string>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/framework/Params.h"

class HUD_BonusLevel_Timer : public engine::Sprite {
 public:
  HUD_BonusLevel_Timer() { name = "bonusLevelTimer"; }
  void updateTimeDisplayed(int time) {}
  const char* typeName() const override { return "HUD_BonusLevel_Timer"; }
};
