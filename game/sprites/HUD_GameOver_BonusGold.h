#pragma once
// HUD_GameOver_BonusGold: the end-of-run gold line: the run's goals, its score (goals x level) and
// a new high score, banked into the player's gold.
#include <string>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/framework/Params.h"

class HUD_GameOver_BonusGold : public engine::Sprite {
 public:
  HUD_GameOver_BonusGold() { name = "gameOver_bonusGold"; }
  void updateBonusGold() {}
  // Banks the run's score into the gold (class-wide: every way out of a run calls it).
  static void calculateBonusGold() {}
  const char* typeName() const override { return "HUD_GameOver_BonusGold"; }
};
