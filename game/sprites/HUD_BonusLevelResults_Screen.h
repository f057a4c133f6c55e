#pragma once
// HUD_BonusLevelResults_Screen ("bonusLevelResults"): the modal screen that ends a bonus level.
// The level makes one per run above the arena; it builds the first time it joins the stage and
// hides. Its skeleton "bonusComplete_popUp" (at (W/2, 125)) runs on the level's paused-state
// clock, as the run is held while the screen is up; the full-stage backdrop catches every touch
// outside the buttons and the strip.
//
// animateAppear(rewards), for the rules' record {bonusXP, bonusGold, drawbridge, item}: the
// screen credits the rewards (so both buttons keep them):
//   - "levelUp_simple" (the music is not ducked);
//   - per entry, in the record's order: "bonusXP" adds to currentXP, ribbon "bonus XP + N";
//     "bonusGold" adds to goldEarned and sends "goldCollected", ribbon "bonus gold + N";
//     "drawbridge" sends "repairBridge" with the percentage, ribbon "bridge +N% restored" (ribbon
//     k, from 1, at (W/2, 175 + k x its height), hidden, on top, queued); "item" (a BonusItems
//     record) one card per item in the strip, and when the row is wider than the strip both
//     arrows show and sway 10 px outward and back without end;
//   - a queued save; shown and touchable; "appear" while the queued ribbons drop in (0.3 s each).
// Buttons act when a touch that began on them ends anywhere (ReleaseButton); the press that acts
// is the last the screen takes until it shows again:
//   btn_resume: hidden, the mode "newStuff", saved, the run resumed, "btn_positive_enter".
//   btn_exit: the high-score test, the run's gold banked, goals 0, saved and flushed, the title,
//     "btn_negative_exit".
// Hiding: invisible and untouchable, the queue emptied, the arrows and ribbons hidden and their
// tweens stopped, every card removed.
#include <memory>
#include <string>
#include <vector>

#include "engine/framework/Params.h"
#include "engine/ui/Screen.h"

namespace engine {
class Armature;
class ArmatureDisplay;
class Image;
class ReleaseButton;
class ScrollContainer;
}  // namespace engine

class HUD_LevelUp_Ribbon_Normal;
class Unlockable_Item;
class World1_InfiniteLevel;

class HUD_BonusLevelResults_Screen : public engine::Screen {
 public:
  // The rewards' "item" entry: the swords or shields won, in the order they were won.
  using BonusItems = std::vector<std::shared_ptr<const Unlockable_Item>>;
  static constexpr double kRibbonDropMs = 300;
  static constexpr double kArrowSwayMs = 500;
  static constexpr float kStripGap = 10;

  explicit HUD_BonusLevelResults_Screen(World1_InfiniteLevel* level);

  void animateAppear(const engine::Params& rewards);

  engine::ReleaseButton* btn_resume = nullptr;
  engine::ReleaseButton* btn_exit = nullptr;
  engine::ScrollContainer* item_strip = nullptr;
  engine::Image* arrow_left = nullptr;
  engine::Image* arrow_right = nullptr;
  HUD_LevelUp_Ribbon_Normal* bonusXP_ribbon = nullptr;
  HUD_LevelUp_Ribbon_Normal* bonusGold_ribbon = nullptr;
  HUD_LevelUp_Ribbon_Normal* drawbridge_ribbon = nullptr;
  engine::Armature* skeleton() const;

  void initialize() override;
  const char* typeName() const override { return "HUD_BonusLevelResults_Screen"; }

 private:
  void onResume(const engine::Event& e);
  void onExit(const engine::Event& e);
  void hide();
  void swayArrows();

  World1_InfiniteLevel* level_;
  engine::ArmatureDisplay* skeleton_ = nullptr;
  std::vector<engine::DisplayObject*> queue_;
  float arrowLeftX_ = 0, arrowRightX_ = 0;
};
