#pragma once
// HUD_LevelUp_Alert ("levelUp_alert"): the small level-up announcement of the levels that unlock
// nothing to show on a screen. Play goes on under it and it takes no touches. It lives in the
// level's alerts holder, builds its skeleton "levelUp" (centred at (W/2, 200), on the main
// skeleton clock) the first time it joins the stage and then hides.
//
// animateAppear(record), for the level table's record ({type, bonusGold, bridgeStrength}):
//   - the fanfare "levelUp_simple" with the music ducked (OverlayParts.h);
//   - per entry, in the record's order: "bonusGold" a ribbon "bonus gold + N" and
//     "goldCollected" (the table has credited the gold already); "bridgeStrength" a ribbon
//     "bridge strength + N"; nothing for the rest. Ribbon k (from 1) stands at
//     (W/2, 225 + k x the ribbon's height), hidden at alpha 0;
//   - "base", then one of six exclamations on the slot "message1", the alert shown, "appear";
//     when "appear" completes the ribbons drop in one after another (0.5 s each);
//   - 5000 ms after the call, while the alert is on the stage: "disappear", whose end hides the
//     alert, and the call's own ribbons shrink away (0.3 s) and leave it.
// Every call keeps its own timer: a second level-up within 5 s restarts the skeleton with its own
// ribbons, and the first call's timer still ends its showing (and hides the alert) at its time.
// Without the skeleton (logged) the ribbons drop at once and the alert hides at the 5000 ms mark.
#include <string>
#include <vector>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/framework/Params.h"

namespace engine {
class ArmatureDisplay;
class Armature;
}  // namespace engine

class HUD_LevelUp_Ribbon_Normal;
class World1_InfiniteLevel;

class HUD_LevelUp_Alert : public engine::Sprite {
 public:
  static constexpr double kShowMs = 5000;
  static constexpr double kDropMs = 500;
  static constexpr double kShrinkMs = 300;

  explicit HUD_LevelUp_Alert(World1_InfiniteLevel* level);

  void animateAppear(const engine::Params& unlockedStuff);

  // The skeleton, or null without one.
  engine::Armature* skeleton() const;
  // The ribbons shown now, oldest first.
  std::vector<HUD_LevelUp_Ribbon_Normal*> ribbons() const;
  const char* typeName() const override { return "HUD_LevelUp_Alert"; }

 private:
  struct Shown {
    int showing;
    HUD_LevelUp_Ribbon_Normal* ribbon;
  };
  void build();
  void onSkeletonComplete(const engine::Event& e);
  void dropRibbonsOf(int showing);
  void endShowing(int showing);

  World1_InfiniteLevel* level_;
  engine::ArmatureDisplay* skeleton_ = nullptr;
  std::vector<Shown> ribbons_;
  int showing_ = 0;
};
