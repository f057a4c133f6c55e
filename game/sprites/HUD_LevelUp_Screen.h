#pragma once
// HUD_LevelUp_Screen ("levelUp_alert", as the alert is called too; nothing finds either by name):
// the modal screen of every fifth level. The level makes one per run above the arena; it builds
// the first time it joins the stage and hides. Its skeleton "levelUp" (centred at (W/2, 125))
// runs on the level's paused-state clock, as the run is held while the screen is up.
//
// animateAppear(record), for the level table's record of a "screen" level (the table has
// credited everything already; the screen shows it and asks for the new knights):
//   1. "levelUp_grand"; the level's isInLevelUpScreen set.
//   2. Per entry, in the record's order: "bonusGold" the gold ribbon "bonus gold + N" and
//      "goldCollected"; "bridgeStrength" the strength ribbon "bridge strength + N" (ribbon k,
//      from 1, at (W/2, 150 + k x its height), hidden, on top, queued); "plinkplink" the colour
//      becomes the record's plinkplink_onDemand, then a card; "bunntail", "purrpaw", "jeebjeeb",
//      "jeebomb", "item", "itemChest", "bonusLevel" a card in the row, and for a knight its row
//      asked for it ("newBunntailRequested" / "newPurrpawRequested"); other keys nothing.
//   3. "base", one of five exclamations on "message1"; 4. shown and touchable; 5. "appear", at
//      whose end the queued ribbons drop in (0.3 s each); 6. with a card, the new-stuff ribbon
//      spins in from -60 degrees at twice its size (0.5 s, back-out); without, it stays hidden.
//
// Buttons (each acts when a touch that began on it ends over it; each press queues a save and
// flushes the queue):
//   btn_resume, first press: the level is made untouchable while a full-screen ad is asked for;
//     the wait ends on "interstitial_closed", "interstitial_failed" or after kAdWaitMs (an ads
//     network that answers neither), and then the level takes touches again and the banner
//     hides. Second press: the screen hides (and takes no further touch), the mode becomes
//     "newStuff", the field is emptied and the run resumes.
//   btn_exit: the high-score test, the run's gold banked (calculateBonusGold), the goals back to
//     0, and the title; the screen takes no further touch from that press on.
// Hiding: invisible and untouchable, both ribbons hidden, every card removed.
#include <string>
#include <vector>

#include "engine/core/Timers.h"
#include "engine/framework/Params.h"
#include "engine/ui/Screen.h"

namespace engine {
class Armature;
class ArmatureDisplay;
class Button;
class Image;
class LayoutGroup;
}  // namespace engine

class HUD_LevelUp_Ribbon_Normal;
class World1_InfiniteLevel;

class HUD_LevelUp_Screen : public engine::Screen {
 public:
  static constexpr double kRibbonDropMs = 300;
  static constexpr double kNewStuffMs = 500;
  // How long the first resume press waits for the ads network at most.
  static constexpr double kAdWaitMs = 5000;

  explicit HUD_LevelUp_Screen(World1_InfiniteLevel* level);
  ~HUD_LevelUp_Screen() override;

  void animateAppear(const engine::Params& unlockedStuff);

  engine::Button* btn_resume = nullptr;
  engine::Button* btn_exit = nullptr;
  bool hasLoadedAnInterstitial = false;
  HUD_LevelUp_Ribbon_Normal* bonusGold_ribbon = nullptr;
  HUD_LevelUp_Ribbon_Normal* bridgeStrength_ribbon = nullptr;
  engine::Image* newStuff_ribbon = nullptr;
  // The cards' row (its children are the cards).
  engine::LayoutGroup* cards = nullptr;
  engine::Armature* skeleton() const;
  // The first resume press is waiting for the ads network.
  bool waitingForAd() const { return waiting_; }

  void initialize() override;
  const char* typeName() const override { return "HUD_LevelUp_Screen"; }

 private:
  void onSkeletonComplete(const engine::Event& e);
  void dropQueued();
  void onResume(const engine::Event& e);
  void onExit(const engine::Event& e);
  void onAdAnswered();
  void endAdWait();
  void hide();

  World1_InfiniteLevel* level_;
  engine::ArmatureDisplay* skeleton_ = nullptr;
  std::vector<engine::DisplayObject*> queue_;
  bool waiting_ = false;
  engine::TimerService::TimeoutId adWait_ = 0;
};
