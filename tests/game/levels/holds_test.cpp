// The level's holds and the end of a run: what a game over holds, banks and asks of the ads,
// how each hold gives the game back by mode (bonus level, tutorial step, new stuff), the equip
// hold's tabs, the sounds an app switch paused during a hold, and a teardown in the frame that
// starts a hold's delayed overlay.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "engine/display/Image.h"
#include "engine/framework/Console.h"
#include "engine/framework/EventTrace.h"
#include "engine/framework/StateObjects.h"
#include "engine/tween/Tween.h"
#include "game/configs/Unlockables.h"
#include "game/core/GameEvents.h"
#include "game/sprites/HUD_Button_Equip.h"
#include "game/states/Screen_Equip.h"
#include "support/PlayRig.h"

namespace {

// Ad requests so far whose call starts with `prefix`.
int adCalls(const PlayRig& rig, const std::string& prefix) {
  const auto& calls = rig.ads.calls();
  return int(std::count_if(calls.begin(), calls.end(),
                           [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
}

bool shownAndTouchable(const engine::DisplayObject* o) {
  return o && o->visible && o->touchable;
}

// The play HUD that every hold hides and a return to play shows.
void expectPlayHud(World1_InfiniteLevel& level, bool shown) {
  EXPECT_EQ(shownAndTouchable(level.pauseBtn), shown);
  EXPECT_EQ(level.hud_topBoard->parent()->visible, shown);
  EXPECT_EQ(level.hud_itemEffectIcons->visible, shown);
  EXPECT_EQ(shownAndTouchable(level.bonusLevelIcons_container_sprite), shown);
  EXPECT_EQ(shownAndTouchable(level.equipBtn_bunntails), shown);
  EXPECT_EQ(shownAndTouchable(level.equipBtn_purrpaws), shown);
}

// A record in normal play with the drawbridge and jeebjeeb bonus levels unlocked.
SaveGame bonusRecord() {
  SaveGame r = normalPlayRecord();
  r.unlocked_bonusLevels.addIfAbsent("drawbridge", Unlockables::ITEM_BONUSLEVEL_DRAWBRIDGE);
  r.unlocked_bonusLevels.addIfAbsent("jeebjeeb", Unlockables::ITEM_BONUSLEVEL_JEEBJEEB);
  return r;
}

Screen_Equip* equipRoot(World1_InfiniteLevel& level) {
  return dynamic_cast<Screen_Equip*>(level.equip_screen->activeScreen());
}

}  // namespace

TEST(LevelGameOver, TheFullScreenAdComesOnTheThirdGameOverOrAfter240PlayTicks) {
  struct Row {
    int before;     // gameOvers_sinceLastAd before the game over
    int playTicks;  // the run's play-clock ticks before it
    bool interstitial;
    int after;
  };
  const Row rows[] = {
      {0, 0, false, 1},   {1, 0, false, 2},  {2, 0, true, 0},   {7, 0, true, 0},
      {0, 239, false, 1}, {0, 240, true, 0}, {1, 300, true, 0},
  };
  PlayRig rig;
  World1_InfiniteLevel* level = rig.enterRun();
  ASSERT_TRUE(level);
  // No creature comes, so no fall ends the run while the clock runs up its ticks.
  GamePlayManager::tutorial_inSession = true;
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.before << " game overs, " << row.playTicks << " ticks");
    while (level->gpm->play_timer.currentCount() < row.playTicks) rig.frames(60);
    ASSERT_EQ(level->gpm->play_timer.currentCount(), row.playTicks);
    rig.record().gameOvers_sinceLastAd = row.before;
    const int banners = adCalls(rig, "banner request");
    const int interstitials = adCalls(rig, "interstitial request");
    level->dispatchEvent(GameEvents::gameOver);
    EXPECT_TRUE(level->isGameOver);
    EXPECT_EQ(adCalls(rig, "banner request"), banners + 1) << "a banner on every game over";
    EXPECT_EQ(adCalls(rig, "interstitial request"), interstitials + (row.interstitial ? 1 : 0));
    EXPECT_EQ(rig.record().gameOvers_sinceLastAd, row.after);
    rig.frames(2);
    // Back to play for the next row (the console's way out of a game over).
    level->resumeGame();
    ASSERT_FALSE(level->isGameOver);
    rig.frames(1);
  }
}

// Two creatures falling out in one frame: the run ends, banks and sounds its trumpet once.
TEST(LevelGameOver, TwoInOneFrameEndTheRunOnceAndHoldTheGame) {
  PlayRig rig(bonusRecord());
  World1_InfiniteLevel* level = rig.enterRun();
  ASSERT_TRUE(level);
  rig.frames(70);
  SaveGame& r = rig.record();
  r.currentPlinkGoals = 4;
  r.currentLevel = 3;
  r.goldEarned = 100;
  r.currentFill_drawbridge = 5;
  r.currentFill_jeebjeeb = 2;
  r.currentFill_bossjeeb = 6;  // locked: not one of the icons that lose their fill
  const int flushes = rig.backend.flushCount();
  engine::SoundManager& sounds = level->engine()->sounds();
  level->dispatchEvent(GameEvents::gameOver);
  level->dispatchEvent(GameEvents::gameOver);
  // What plays from here on is the shields' entrance, 10 ms later: one trumpet.
  sounds.stopAll();
  EXPECT_FALSE(sounds.isPlaying("gameOver_trumpet"));
  rig.frames(2);
  EXPECT_TRUE(sounds.isPlaying("gameOver_trumpet"));
  EXPECT_EQ(sounds.activeCount(), 1u);
  EXPECT_EQ(r.goldEarned, 112);
  EXPECT_EQ(r.currentHighScore, 12);
  EXPECT_EQ(rig.backend.flushCount(), flushes + 1) << "banked, and so flushed, once";
  EXPECT_EQ(r.gameOvers_sinceLastAd, 1);
  EXPECT_EQ(adCalls(rig, "banner request"), 1);
  EXPECT_EQ(r.currentFill_drawbridge, 0);
  EXPECT_EQ(r.currentFill_jeebjeeb, 0);
  EXPECT_EQ(r.currentFill_bossjeeb, 6);
  // The game is held under the game-over screen, drawn 40 px up for the banner.
  EXPECT_TRUE(level->isPaused);
  EXPECT_FALSE(level->engine()->playing());
  EXPECT_FALSE(level->gpm->play_timer.running());
  EXPECT_TRUE(shownAndTouchable(level->gameOver_screen));
  EXPECT_FLOAT_EQ(level->gameOver_screen->y, -40);
  expectPlayHud(*level, false);
  const int ticks = level->gpm->play_timer.currentCount();
  rig.frames(120);
  EXPECT_EQ(level->gpm->play_timer.currentCount(), ticks);
  EXPECT_EQ(rig.backend.flushCount(), flushes + 1);
}

TEST(LevelGameOver, NoneDuringABonusLevel) {
  PlayRig rig;
  World1_InfiniteLevel* level = rig.enterRun();
  ASSERT_TRUE(level);
  rig.record().currentSession = "bonusLevel_jeebjeeb";
  rig.record().currentPlinkGoals = 4;
  const int flushes = rig.backend.flushCount();
  level->dispatchEvent(GameEvents::gameOver);
  level->callGameOver();
  EXPECT_FALSE(level->isGameOver);
  EXPECT_FALSE(level->isPaused);
  EXPECT_TRUE(level->engine()->playing());
  EXPECT_FALSE(level->gameOver_screen->visible);
  EXPECT_EQ(rig.record().currentPlinkGoals, 4);
  EXPECT_EQ(rig.record().gameOvers_sinceLastAd, 0);
  EXPECT_EQ(rig.backend.flushCount(), flushes);
  EXPECT_EQ(adCalls(rig, "banner request"), 0);
}

TEST(LevelHolds, APauseInABonusLevelHoldsOnlyTheBonusClock) {
  PlayRig rig;
  World1_InfiniteLevel* level = rig.enterRun();
  ASSERT_TRUE(level);
  GamePlayManager& g = *level->gpm;
  // A bonus level runs on its own clock; the play clock waits.
  rig.record().currentSession = "bonusLevel_drawbridge";
  GamePlayManager::bonusLevel_inSession = true;
  g.pausePlayTime();
  g.resumeBonusPlayTime();
  level->pauseGame();
  EXPECT_TRUE(level->isPaused);
  EXPECT_FALSE(g.bonusLevel_timer.running());
  EXPECT_FALSE(g.play_timer.running());
  EXPECT_TRUE(shownAndTouchable(level->pause_screen));
  expectPlayHud(*level, false);
  level->resumeGame();
  EXPECT_FALSE(level->isPaused);
  EXPECT_TRUE(level->engine()->playing());
  EXPECT_TRUE(g.bonusLevel_timer.running());
  EXPECT_FALSE(g.play_timer.running());
  EXPECT_EQ(rig.record().currentSession, "bonusLevel_drawbridge");
  EXPECT_FALSE(level->pause_screen->visible);
  EXPECT_TRUE(shownAndTouchable(level->pauseBtn));
  EXPECT_TRUE(level->hud_topBoard->parent()->visible);
  // The rest of the bonus level runs without them.
  EXPECT_FALSE(level->hud_itemEffectIcons->visible);
  EXPECT_FALSE(level->bonusLevelIcons_container_sprite->visible);
  EXPECT_FALSE(level->equipBtn_bunntails->visible);
  EXPECT_FALSE(level->equipBtn_purrpaws->visible);
}

// How the game comes back from the pause, by the mode it was paused in.
TEST(LevelHolds, ResumeGivesBackTheModeItWasPausedIn) {
  struct Row {
    const char* mode;
    bool levelUpFirst;  // the level-up screen held the game (it sets "newStuff" itself)
    const char* after;
    bool hud;  // the effect icons, the strip and the equip buttons come back
    bool aCreatureAtOnce;
  };
  const Row rows[] = {
      {"normal", false, "resume", true, false},
      {"resume", false, "resume", true, false},
      {"tut_bunntail", false, "tut_bunntail", false, false},
      {"tut_purrpaw", false, "tut_purrpaw", false, false},
      // The new-stuff mode: a creature at once, then normal play.
      {"newStuff", true, "normal", true, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.mode);
    PlayRig rig;
    World1_InfiniteLevel* level = rig.enterRun();
    ASSERT_TRUE(level);
    GamePlayManager& g = *level->gpm;
    rig.record().currentSession = row.mode;
    if (row.levelUpFirst) {
      level->showLevelUpScreen(engine::Params{{"type", "screen"}});
      rig.frames(2);  // the screen comes and the field is emptied
      rig.record().currentSession = row.mode;
    } else {
      level->pauseGame();
    }
    EXPECT_FALSE(g.play_timer.running());
    EXPECT_FALSE(level->engine()->playing());
    const size_t creatures = level->plinkplink_pool->inUseCount();
    level->resumeGame();
    EXPECT_EQ(rig.record().currentSession, row.after);
    EXPECT_TRUE(g.play_timer.running());
    EXPECT_TRUE(level->engine()->playing());
    EXPECT_TRUE(level->hud_topBoard->parent()->visible);
    EXPECT_EQ(level->hud_itemEffectIcons->visible, row.hud);
    EXPECT_EQ(shownAndTouchable(level->bonusLevelIcons_container_sprite), row.hud);
    EXPECT_EQ(shownAndTouchable(level->equipBtn_purrpaws), row.hud);
    EXPECT_EQ(level->plinkplink_pool->inUseCount(), creatures + (row.aCreatureAtOnce ? 1 : 0));
  }
}

TEST(LevelHolds, TheEquipHoldShowsItsTabAndClosesIntoResumeOrNewStuff) {
  struct Row {
    const char* activeTab;
    const char* type;
    const char* shownTab;
    const char* mode;
    const char* modeAfter;
    bool aCreatureAtOnce;
  };
  const Row rows[] = {
      // A given type ends on its own tab, shown afresh; none ends on the other tab.
      {"tab_bunntails", "bunntails", "tab_bunntails", "normal", "resume", false},
      {"tab_purrpaws", "bunntails", "tab_bunntails", "resume", "resume", false},
      {"tab_bunntails", "purrpaws", "tab_purrpaws", "normal", "resume", false},
      {"tab_purrpaws", "", "tab_bunntails", "normal", "resume", false},
      {"tab_bunntails", "", "tab_purrpaws", "normal", "resume", false},
      // Closed in the new-stuff mode the mode stays for its starter: a creature, then normal.
      {"tab_purrpaws", "purrpaws", "tab_purrpaws", "newStuff", "normal", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.activeTab << " + '" << row.type << "' in " << row.mode);
    PlayRig rig;
    World1_InfiniteLevel* level = rig.enterRun();
    ASSERT_TRUE(level);
    Screen_Equip* root = equipRoot(*level);
    ASSERT_TRUE(root);
    ASSERT_TRUE(root->tabNavigator);
    root->tabNavigator->showTab(row.activeTab);
    rig.record().currentSession = row.mode;
    level->showEquipScreen(row.type);
    EXPECT_TRUE(level->equip_screen->visible);
    EXPECT_EQ(root->tabNavigator->activeTabId(), row.shownTab);
    EXPECT_TRUE(level->isPaused);
    EXPECT_FALSE(level->gpm->play_timer.running());
    expectPlayHud(*level, false);
    rig.frames(3);
    const size_t creatures = level->plinkplink_pool->inUseCount();
    level->hideEquipScreen();
    EXPECT_FALSE(level->equip_screen->visible);
    EXPECT_NE(root->tabNavigator->activeTabId(), row.shownTab);
    EXPECT_FALSE(level->isPaused);
    EXPECT_EQ(rig.record().currentSession, row.modeAfter);
    EXPECT_TRUE(level->gpm->play_timer.running());
    EXPECT_TRUE(level->engine()->playing());
    expectPlayHud(*level, true);
    EXPECT_EQ(level->plinkplink_pool->inUseCount(), creatures + (row.aCreatureAtOnce ? 1 : 0));
  }
}

// The end of a hold brings the equip buttons back, and a new-stuff tag that shows bounces again
// to be seen; a hidden one stays hidden and still.
TEST(LevelHolds, AShowingNewStuffTagBouncesAgainWhenTheButtonsComeBack) {
  PlayRig rig;
  World1_InfiniteLevel* level = rig.enterRun();
  ASSERT_TRUE(level);
  engine::TweenManager& tweens = rig.engine.tweens();
  engine::Image* shown = level->equipBtn_bunntails->copy_newStuff;
  engine::Image* hidden = level->equipBtn_purrpaws->copy_newStuff;
  ASSERT_TRUE(shown && hidden);
  shown->visible = true;
  hidden->visible = false;
  level->pauseGame();
  rig.frames(5);
  tweens.removeTweens(shown);
  tweens.removeTweens(hidden);
  level->resumeGame();
  ASSERT_TRUE(rig.runUntil([&] { return tweens.isTweening(shown); }, 60));
  EXPECT_TRUE(shown->visible);
  EXPECT_FALSE(hidden->visible);
  EXPECT_FALSE(tweens.isTweening(hidden));
  expectPlayHud(*level, true);
}

// An app switch during a hold pauses every sound, and coming back to the hold leaves them
// paused; the end of the hold plays them again.
TEST(LevelHolds, SoundsPausedByAnAppSwitchDuringAHoldPlayAtItsEnd) {
  for (const bool equip : {false, true}) {
    SCOPED_TRACE(equip ? "equip hold" : "pause");
    PlayRig rig;
    World1_InfiniteLevel* level = rig.enterRun();
    ASSERT_TRUE(level);
    engine::Engine& e = *level->engine();
    auto music = e.sounds().playSound("bgMusic1");
    ASSERT_TRUE(music->isPlaying());
    if (equip)
      level->showEquipScreen("bunntails");
    else
      level->pauseGame();
    e.queueLifecycle(engine::Lifecycle::Deactivate);
    rig.frames(2);
    EXPECT_TRUE(music->isPaused());
    e.queueLifecycle(engine::Lifecycle::Activate);
    rig.frames(2);
    EXPECT_TRUE(music->isPaused()) << "the hold's overlay has the screen";
    EXPECT_FALSE(e.playing());
    if (equip)
      level->hideEquipScreen();
    else
      level->resumeGame();
    EXPECT_TRUE(music->isPlaying());
    // The next app switch outside a hold pauses and resumes them as before.
    e.queueLifecycle(engine::Lifecycle::Deactivate);
    rig.frames(2);
    EXPECT_TRUE(music->isPaused());
    e.queueLifecycle(engine::Lifecycle::Activate);
    rig.frames(2);
    EXPECT_TRUE(music->isPlaying());
  }
}

// A hold begun and the level torn down in the same frame (both from the console): the delayed
// overlay (the game over's shields and their trumpet) and the XP refresh never reach the
// torn-down level.
TEST(LevelHolds, ATeardownInTheFrameThatBeginsAHoldStopsItsDelayedSteps) {
  struct Row {
    const char* command;
    bool pausedBefore;
  };
  const Row rows[] = {
      {"pauseGame", false}, {"levelUp", false}, {"callGameOver", false}, {"resumeGame", true}};
  for (const Row& row : rows) {
    for (const bool teardown : {false, true}) {
      SCOPED_TRACE(testing::Message() << row.command << (teardown ? ", torn down" : ""));
      PlayRig rig;
      auto* events = new std::ostringstream;
      rig.engine.eventTrace().setSink(std::unique_ptr<std::ostream>(events));
      World1_InfiniteLevel* level = rig.enterRun();
      ASSERT_TRUE(level);
      rig.frames(10);  // past the build's own XP refresh
      if (row.pausedBefore) level->pauseGame();
      const size_t from = events->str().size();
      engine::Lifetime testCommands;
      rig.engine.console().registerCommand(
          "teardown", [level](const std::string&) { level->disposeShit(); }, testCommands.watch(),
          nullptr);
      rig.engine.queueConsoleLine(row.command);
      if (teardown) rig.engine.queueConsoleLine("teardown");
      rig.frames(3);  // the commands, then the 10 ms
      const bool shields = std::string(row.command) == "callGameOver" && !teardown;
      EXPECT_EQ(rig.engine.sounds().isPlaying("gameOver_trumpet"), shields);
      rig.frames(27);
      ASSERT_EQ(rig.level(), level);
      EXPECT_EQ(level->isDisposing(), teardown);
      if (!teardown) {
        EXPECT_EQ(level->isPaused, !row.pausedBefore) << "the command was heard";
      }
      const bool refreshed =
          events->str().find("\"event\":\"xpEarned\"", from) != std::string::npos;
      EXPECT_EQ(refreshed, row.pausedBefore && !teardown);
    }
  }
}
