#pragma once
// HUD_TopBoard: the top board ("hud_topBoard"): multiplier icons, gold, level and the XP bar.
// Made with the level, it sets the run-wide streak figures to tier 1 and no S class, and hears
// "xpEarned" (before the rules manager does) and "goldCollected" on the level for the whole
// level. The XP and level-up rule, the icons and the figures are the board's own; until they
// come its operations change nothing.
//
// Run-wide figures (class-wide, read across the run's classes; see GamePlayManager.h):
//   multiplier_tier    the gold a coin is worth, 1 to 4
//   multiplier_sClass  the S-class streak is on
#include <string>

#include "engine/display/DisplayObjectContainer.h"

class World1_InfiniteLevel;

class HUD_TopBoard : public engine::Sprite {
 public:
  explicit HUD_TopBoard(World1_InfiniteLevel* level);

  static inline int multiplier_tier = 1;
  static inline bool multiplier_sClass = false;

  // "x2", "x3", "x4", "S", or empty for none.
  void updateMultiplierIcons(const std::string& iconSuffix = "") {}
  // "xpEarned".
  void updateXPBar(const engine::Event& e) {}
  // "goldCollected".
  void updateGoldEarnedDisplay() {}
  void updateGoldDisplay() {}

 private:
  World1_InfiniteLevel* level_;
};
