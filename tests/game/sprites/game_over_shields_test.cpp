// The game-over shields over a real level: the three ways out (what each leaves in the record
// and where it leads), a press during the entrance, a second touch after a press, the end of the
// game over's advertising, and a widget whose skeleton is missing.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/display/Touch.h"
#include "engine/services/AdsStandIn.h"
#include "engine/skeleton/Armature.h"
#include "game/sprites/HUD_GameOverShields.h"
#include "game/sprites/HUD_GameOver_BonusGold.h"
#include "game/states/StoreState.h"
#include "support/GameFakes.h"
#include "support/MenuRig.h"

namespace {

using engine::TouchPhase;

struct GameOverRig : MenuRig {
  World1_InfiniteLevel* level = nullptr;
  HUD_GameOverShields* shields = nullptr;
  int restarts = 0;

  // A run in `session` that has saved five creatures and holds 40 gold (banked already).
  explicit GameOverRig(const char* session) {
    level = enterRun();
    if (!level) return;
    shields = level->gameOver_shields;
    menu = shields;
    level->restartLevel.connect([this] { ++restarts; });
    frames(30);  // the level's fade-in is over
    record().currentSession = session;
    record().currentPlinkGoals = 5;
    record().goldEarned = 40;
  }
  // What the level's game over leaves for the shields: its screen up, the game held; then the
  // shields' entrance to its end.
  void openGameOver() {
    level->gameOver_screen->visible = true;
    level->gameOver_screen->touchable = true;
    engine.setPlaying(false);
    shields->animateAppear();
    frames(framesOfEntrance() + 1);
  }
  // The shields act on the record first: a press has acted once the goals are cleared.
  bool acted() { return record().currentPlinkGoals == 0; }
  // The animation the shield started last ("" without its skeleton).
  std::string lastOf(const char* quad) const {
    const engine::Armature* a = shields->shield(quad);
    return a ? a->lastAnimationName() : "";
  }
  int framesOfUp(const char* quad) const { return framesOf(shields->shield(quad), "up"); }
  int framesOfEntrance() const { return framesOf(shields->banner(), "appear"); }
};

}  // namespace

TEST(GameOverShields, EachShieldLeavesTheRecordAndTheRunItsOwnWay) {
  struct Case {
    const char* quad;
    const char* lift;  // where the finger comes up (null: where it went down)
    const char* sessionBefore;
    const char* sessionAfter;
    const char* leadsTo;
  } cases[] = {
      {"shield_exit", nullptr, "resume", "normal", "title"},
      {"shield_tryAgain", nullptr, "tut_bunntail", "tut_bunntail", "new run"},
      // Lifted over another shield: the one where the touch began is pressed.
      {"shield_store", "shield_exit", "resume", "resume", "store"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.quad);
    GameOverRig rig(c.sessionBefore);
    ASSERT_TRUE(rig.level);
    // The game-over line stands centred under the shields.
    const engine::Rect line = rig.level->gameOver_bonusGold->getBounds(nullptr);
    EXPECT_NEAR(line.x + line.width / 2, engine::kStageWidth / 2.0, 1e-3);
    EXPECT_NEAR(line.y + line.height / 2, engine::kStageHeight / 2.0 + 250, 1e-3);

    rig.openGameOver();
    ASSERT_TRUE(rig.shields->touchable);
    static_cast<engine::AdState&>(rig.ads.interstitial()).setLoaded(true);
    PlinkPlink::setBannerVisible(true);
    const int flushes = rig.backend.flushCount();

    rig.press(c.quad, rig.centreOf(c.lift ? c.lift : c.quad));
    EXPECT_FALSE(rig.shields->touchable);
    ASSERT_TRUE(rig.runUntil([&] { return rig.acted(); }, rig.framesOfUp(c.quad) + 1));
    // The moment it acts: the record as the shield leaves it, the advertising over.
    EXPECT_EQ(rig.record().currentSession, c.sessionAfter);
    EXPECT_EQ(rig.record().goldEarned, 40);  // the game over banked; no shield does
    EXPECT_FALSE(rig.ads.interstitialState().isLoaded());
    EXPECT_FALSE(rig.ads.bannerState().visible());
    const std::string leadsTo = c.leadsTo;
    if (leadsTo != "new run") {
      EXPECT_EQ(rig.backend.flushCount(), flushes + 1);
      rig.expectLastSaveBanked(40, c.sessionAfter);
    }
    const bool reached = rig.runUntil(
        [&] {
          if (leadsTo == "title") return rig.current<MainMenuState>() != nullptr;
          if (leadsTo == "store") return rig.current<StoreState>() != nullptr;
          return rig.restarts == 1;
        },
        60);
    EXPECT_TRUE(reached) << leadsTo;
    if (leadsTo == "new run") {
      // The restart carries the goals and the kept tutorial step, and flushes them.
      EXPECT_EQ(rig.backend.flushCount(), flushes + 1);
      rig.expectLastSaveBanked(40, "tut_bunntail");
    }
  }
}

TEST(GameOverShields, APressDuringTheEntranceActsWhenUpEndsAndTheEntranceEndReopens) {
  GameOverRig rig("normal");
  ASSERT_TRUE(rig.level);
  ASSERT_TRUE(rig.shields->banner() && rig.shields->shield("shield_store"))
      << "the game-over skeleton with its shields is part of the bundle";
  const int up = rig.framesOfUp("shield_store");
  const int entrance = rig.framesOfEntrance();
  ASSERT_LT(up + 4, entrance) << "a press must fit inside the entrance";
  // The console's "gameOver" opens the entrance.
  rig.level->gameOver_screen->visible = true;
  rig.level->gameOver_screen->touchable = true;
  rig.engine.setPlaying(false);
  rig.engine.queueConsoleLine("gameOver");
  rig.frames(1);
  EXPECT_EQ(rig.shields->banner()->lastAnimationName(), "appear");
  EXPECT_TRUE(rig.shields->banner()->isPlaying());

  // Pressed late in the entrance, so that the shield's "up" outlasts it.
  rig.frames(entrance - up / 2 - 3);
  rig.press("shield_store", rig.centreOf("shield_store"));
  ASSERT_TRUE(rig.shields->banner()->isPlaying());
  EXPECT_EQ(rig.lastOf("shield_store"), "up");
  EXPECT_FALSE(rig.shields->touchable);
  int entranceEnded = -1, acted = -1;
  for (int f = 1; f <= up + 1 && acted < 0; ++f) {
    rig.frames(1);
    if (entranceEnded < 0 && !rig.shields->banner()->isPlaying()) {
      entranceEnded = f;
      EXPECT_TRUE(rig.shields->touchable) << "the entrance's end reopens the shields";
    }
    if (rig.acted()) acted = f;
  }
  EXPECT_GT(entranceEnded, 0);
  EXPECT_GT(acted, entranceEnded);
  // The action follows the end of "up" (the press's last frame played one frame of it).
  EXPECT_GE(acted, up - 2);
  EXPECT_TRUE(rig.runUntil([&] { return rig.current<StoreState>() != nullptr; }, 60));
  // The command went with the level's run.
  engine::LogCapture log;
  rig.engine.queueConsoleLine("gameOver");
  rig.frames(1);
  EXPECT_TRUE(log.contains("console: unknown command 'gameOver'"));
}

TEST(GameOverShields, NoSecondPressAfterAPress) {
  for (const bool heldDown : {false, true}) {
    SCOPED_TRACE(heldDown ? "a second finger already down" : "a later touch");
    GameOverRig rig("normal");
    ASSERT_TRUE(rig.level);
    rig.openGameOver();
    if (heldDown) rig.touch(TouchPhase::Began, rig.centreOf("shield_store"), 1);
    rig.press("shield_exit", rig.centreOf("shield_exit"));
    if (heldDown) {
      rig.touch(TouchPhase::Ended, rig.centreOf("shield_store"), 1);
    } else {
      rig.press("shield_tryAgain", rig.centreOf("shield_tryAgain"));
      EXPECT_NE(rig.lastOf("shield_tryAgain"), "down");
    }
    EXPECT_NE(rig.lastOf("shield_store"), "up");
    EXPECT_TRUE(rig.runUntil([&] { return rig.current<MainMenuState>() != nullptr; }, 60));
    EXPECT_EQ(rig.restarts, 0);
  }
}

TEST(GameOverShields, WithoutItsSkeletonTheShieldsActAtOnce) {
  engine::LogCapture log;
  GameSeams seams;
  seams.save().currentPlinkGoals = 3;
  engine::Sprite stage;
  stage.setIsStage(true);
  auto* shields = stage.addChild(std::make_unique<HUD_GameOverShields>(nullptr));
  EXPECT_EQ(log.count("game over shields: missing "), 1u);
  shields->animateAppear();
  EXPECT_TRUE(shields->touchable);
  // Began on the store shield, lifted far away: it acts as the touch ends.
  engine::TouchProcessor touches;
  const engine::Rect store = shields->getChildByName("shield_store")->getBounds(nullptr);
  touches.process(stage, 0, TouchPhase::Began, store.x + 1, store.y + 1);
  EXPECT_EQ(seams.save().currentPlinkGoals, 3);
  touches.process(stage, 0, TouchPhase::Ended, -500, -500);
  EXPECT_EQ(seams.save().currentPlinkGoals, 0);
  EXPECT_EQ(seams.backend.flushCount(), 1);
  EXPECT_FALSE(shields->touchable);
  EXPECT_EQ(log.count("game over shields: missing "), 1u);
}
