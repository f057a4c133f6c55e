#include "game/sprites/HUD_TopBoard.h"

#include "game/core/GameEvents.h"
#include "game/levels/World1_InfiniteLevel.h"

HUD_TopBoard::HUD_TopBoard(World1_InfiniteLevel* level) : level_(level) {
  name = "hud_topBoard";
  multiplier_tier = 1;
  multiplier_sClass = false;
  if (!level_) return;
  level_->addEventListener(GameEvents::xpEarned, this, &HUD_TopBoard::updateXPBar);
  level_->addEventListener(GameEvents::goldCollected, this, &HUD_TopBoard::updateGoldEarnedDisplay);
}
