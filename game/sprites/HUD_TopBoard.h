#pragma once
// HUD_TopBoard: the top board ("hud_topBoard"): multiplier icons, gold, level and the XP bar,
// side by side across the top of the stage, none of them touchable.
//
// It is also where XP turns into levels: each "xpEarned" on the level adds its amount to the
// record's currentXP and, when a goal is in force (level below 50) and the XP reaches it, takes
// the goal off and raises "levelUp" on the level once (the rules manager raises the level inside
// that dispatch), then redraws the level text and flashes the bar. One level per event at most:
// a surplus waits for the next event. The bar's fill is 200 x XP / goal + 0.1 px, held at the
// gauge's 200.1 px while the XP is above the goal, and drawn full at level 50 (no goal there).
// The gold text always shows the record's goldEarned at the moment of a redraw.
//
// Made with the level, it sets the run-wide streak figures to tier 1 and no S class, and hears
// "xpEarned" (before the rules manager does) and "goldCollected" on the level for the whole
// level.
//
// Run-wide figures (class-wide, read across the run's classes; see GamePlayManager.h):
//   multiplier_tier    the gold a coin is worth, 1 to 4
//   multiplier_sClass  the S-class streak is on
#include <array>
#include <string>

#include "engine/display/DisplayObjectContainer.h"

namespace engine {
class Quad;
class TextField;
}  // namespace engine

class HUD_TopBoard : public engine::Sprite {
 public:
  // `level` is the play level the board hears and raises "levelUp" on (may be null in tools).
  explicit HUD_TopBoard(engine::EventDispatcher* level);
  ~HUD_TopBoard() override;

  static inline int multiplier_tier = 1;
  static inline bool multiplier_sClass = false;

  static constexpr float kGaugeLength = 200;

  // "x2", "x3", "x4", "S", or empty for none (the streak broke).
  void updateMultiplierIcons(const std::string& iconSuffix = "");
  // "xpEarned".
  void updateXPBar(const engine::Event& e);
  // "goldCollected".
  void updateGoldEarnedDisplay() { updateGoldDisplay(); }
  void updateGoldDisplay();

  // The fill's length for an XP figure at a level (the bar's rule, without the board).
  static float fillLength(int currentXP, int currentLevel);

  // Parts, for the level and for tests.
  engine::TextField* goldText() const { return goldText_; }
  engine::TextField* levelText() const { return levelText_; }
  engine::Quad* xpFill() const { return fill_; }
  engine::Quad* levelUpFlash() const { return flash_; }
  // 0 x2, 1 x3, 2 x4, 3 S.
  engine::DisplayObject* multiplierIcon(int i) const { return icons_[i]; }

 private:
  void build();
  void redrawLevel();
  void redrawFill();

  engine::EventDispatcher* level_;
  std::array<engine::DisplayObject*, 4> icons_{};
  engine::TextField* goldText_ = nullptr;
  engine::TextField* levelText_ = nullptr;
  engine::Quad* fill_ = nullptr;
  engine::Quad* flash_ = nullptr;
};
