// The rules manager's set-up and modes: the spots it derives from the arena, the mode table of
// determine_session, its clock's hooks, and the delivery rules of the level's events that its
// hearers rely on.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/framework/Engine.h"
#include "game/core/GameEvents.h"
#include "game/sprites/Row_Bunntails.h"
#include "game/sprites/Row_Purrpaws.h"
#include "support/PlayRig.h"

namespace {
using Point = GamePlayManager::Point;
}

// The wanted values are plain numbers, so a changed arena layout shows up here. The two towers
// mirror each other: 85 + 1249 and 56 + 1278 both give 1334. A tower's coin 1 sits 29 px outside
// its jump spot and 10 px above it (85, 85 gives 56, 75), and coin 2 is 37 px above coin 1.
TEST(GamePlayManager, SpotsComeFromTheArenaPieces) {
  PlayRig rig;
  World1_InfiniteLevel* level = rig.enterRun();
  ASSERT_TRUE(level && level->gpm);
  const GamePlayManager& g = *level->gpm;
  struct Row {
    const char* what;
    Point got, want;
  };
  const Row rows[] = {
      {"left roof spot", g.jumpSpot_leftTower_roof, {85, 85}},
      {"left window spot", g.jumpSpot_leftTower_window, {85, 325}},
      {"right roof spot", g.jumpSpot_rightTower_roof, {1249, 85}},
      {"right window spot", g.jumpSpot_rightTower_window, {1249, 325}},
      {"left roof coin 1", g.goldcoin_leftTower_roof1, {56, 75}},
      {"left roof coin 2", g.goldcoin_leftTower_roof2, {56, 38}},
      {"left window coin 1", g.goldcoin_leftTower_window1, {56, 315}},
      {"left window coin 2", g.goldcoin_leftTower_window2, {56, 278}},
      {"right roof coin 1", g.goldcoin_rightTower_roof1, {1278, 75}},
      {"right window coin 2", g.goldcoin_rightTower_window2, {1278, 278}},
      {"bridge coin 1", g.goldcoin_drawBridge_section[0], {156.7, 370}},
      {"bridge coin 10", g.goldcoin_drawBridge_section[9], {156.7 + 9 * 113.4, 370}},
  };
  // The bridge coins are 113.4 apart, so the tenth is wanted at 156.7 + 1020.6 = 1177.3; sums of
  // such fractions need the small tolerance rather than exact equality.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    EXPECT_NEAR(r.got.x, r.want.x, 1e-9);
    EXPECT_NEAR(r.got.y, r.want.y, 1e-9);
  }
  // The named maps have to agree with the separate fields. Since g is const, at() does the lookup,
  // and a missing name throws instead of adding an empty spot.
  EXPECT_EQ(g.jumpSpots.at("towerR_window"), g.jumpSpot_rightTower_window);
  EXPECT_EQ(g.towerL_goldCoinSpots.at("towerL_window2"), g.goldcoin_leftTower_window2);
  // Addresses are compared: the manager must point at the row's own array, not hold a copy of it.
  EXPECT_EQ(g.bunntails, &level->bunntailsRow()->bunntails_array_ALL);
  EXPECT_TRUE(g.physics);
}

TEST(GamePlayManager, DetermineSessionStartsTheModeTheRecordNames) {
  PlayRig rig;
  World1_InfiniteLevel* level = rig.enterRun();
  ASSERT_TRUE(level);
  // The level already has a manager of its own; it is stopped first so that its clock and hearers
  // don't mix with those of the managers built below on the same level.
  level->gpm->stopPlayTime();
  struct Row {
    const char* session;
    int tutorialSessions;
    int knightsPerRow;  // -1: the rows were not filled
    bool tutorial;
    bool clock;
  };
  // With "normal", counts 1 and 2 start neither tutorial nor clock and leave the rows alone, while
  // 0 gives the tutorial and -1, 3 and 4 give full play. The "tut_mechanics" row has count 3,
  // which would mean full play under "normal", so there the session name decides.
  const Row rows[] = {
      {"normal", -1, 4, false, true},       {"normal", 0, 1, true, false},
      {"normal", 1, -1, false, false},      {"normal", 2, -1, false, false},
      {"normal", 3, 4, false, true},        {"normal", 4, 4, false, true},
      {"tut_mechanics", 3, 1, true, false}, {"somethingElse", 0, -1, false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.session << " " << r.tutorialSessions);
    resetRunWideFields();
    rig.record().currentSession = r.session;
    rig.record().tutorialSessions = r.tutorialSessions;
    // Both requests go back to -1 before each start; otherwise the 4 of an earlier row would still
    // stand where no filling is expected.
    level->bunntailsRow()->bunntailsRequested = -1;
    level->purrpawsRow()->purrpawsRequested = -1;
    GamePlayManager g(level);
    g.start();
    EXPECT_EQ(level->bunntailsRow()->bunntailsRequested, r.knightsPerRow);
    EXPECT_EQ(level->purrpawsRow()->purrpawsRequested, r.knightsPerRow);
    EXPECT_EQ(GamePlayManager::tutorial_inSession, r.tutorial);
    EXPECT_EQ(g.play_timer.running(), r.clock);
    // Stopped while g still exists, since g leaves scope at the end of each pass but the level and
    // its listener lists live on.
    g.stopPlayTime();
  }
}

TEST(GamePlayManager, PlayClockHooksOnceAndStopPlayTimeUnhooksEverything) {
  PlayRig rig;
  World1_InfiniteLevel* level = rig.enterRun();
  ASSERT_TRUE(level);
  GamePlayManager& g = *level->gpm;
  engine::Engine& e = *level->engine();
  ASSERT_TRUE(g.play_timer.running());
  // The clock is already running, so the count is taken as a base. Two further starts must neither
  // add application hearers nor disturb the ticking: 120 frames at 60 a tick add exactly 2.
  const int ticks = g.play_timer.currentCount();
  g.startPlayTime();
  g.startPlayTime();
  for (const char* ev : {engine::app_events::kActivate, engine::app_events::kDeactivate,
                         engine::app_events::kExiting})
    EXPECT_EQ(e.listenerCount(ev), 1u) << ev;
  rig.frames(120);
  EXPECT_EQ(g.play_timer.currentCount(), ticks + 2);
  // 22 hearers of the manager's on the level; all of them go with stopPlayTime.
  EXPECT_EQ(level->listenerCount(GameEvents::plinkplinkReachedATower), 1u);
  EXPECT_EQ(level->listenerCount(GameEvents::xpEarned), 2u);  // the top board's and its own
  // Set by hand, so that the false read afterwards can come from stopPlayTime alone.
  GamePlayManager::bonusLevel_inSession = true;
  g.stopPlayTime();
  EXPECT_FALSE(GamePlayManager::bonusLevel_inSession);
  EXPECT_FALSE(g.play_timer.running());
  EXPECT_EQ(level->listenerCount(GameEvents::plinkplinkReachedATower), 0u);
  EXPECT_EQ(level->listenerCount(GameEvents::xpEarned), 1u);
  for (const char* ev : {engine::app_events::kActivate, engine::app_events::kDeactivate,
                         engine::app_events::kExiting})
    EXPECT_EQ(e.listenerCount(ev), 0u) << ev;
}

// Hearers of the level's events: an event sent from a hearer is delivered whole before the
// outer one goes on; a hearer that removes itself, or a later one, during a dispatch is not
// called afterwards.
TEST(GamePlayManager, LevelEventsNestAndHearersLeaveDuringADispatch) {
  PlayRig rig;
  World1_InfiniteLevel* level = rig.enterRun();
  ASSERT_TRUE(level);
  // Only the probe's hearers: the manager's own level-up would add a bridge of its own.
  level->gpm->stopPlayTime();
  // Each hearer writes its line before it dispatches or removes anything, so the order of the
  // lines shows how the deliveries nest.
  struct Probe : engine::Object {
    World1_InfiniteLevel* level;
    std::vector<std::string> heard;
    void first() {
      heard.push_back("xp: first");
      level->dispatchEvent(GameEvents::levelUp);
    }
    void onLevelUp() {
      heard.push_back("levelUp");
      level->dispatchEvent(GameEvents::bridgeStrengthened, 1);
    }
    void onBridge() { heard.push_back("bridge"); }
    // Runs after first() and before last() in the order of adding, so it takes out both itself and
    // a hearer whose turn is still to come in the same dispatch.
    void leaving() {
      heard.push_back("xp: leaving");
      level->removeEventListener(GameEvents::xpEarned, this, &Probe::leaving);
      level->removeEventListener(GameEvents::xpEarned, this, &Probe::last);
    }
    void last() { heard.push_back("xp: last"); }
  } probe;
  probe.level = level;
  level->addEventListener(GameEvents::xpEarned, &probe, &Probe::first);
  level->addEventListener(GameEvents::levelUp, &probe, &Probe::onLevelUp);
  level->addEventListener(GameEvents::bridgeStrengthened, &probe, &Probe::onBridge);
  level->addEventListener(GameEvents::xpEarned, &probe, &Probe::leaving);
  level->addEventListener(GameEvents::xpEarned, &probe, &Probe::last);
  level->addEventListener(GameEvents::xpEarned, &probe, &Probe::first);  // a second time: ignored
  // The first dispatch gives four lines, with levelUp and bridge falling between "xp: first" and
  // "xp: leaving". The second gives three, because first() is the one xpEarned hearer of the probe
  // still there. "xp: last" is never heard.
  level->dispatchEvent(GameEvents::xpEarned);
  level->dispatchEvent(GameEvents::xpEarned);
  EXPECT_EQ(probe.heard, (std::vector<std::string>{"xp: first", "levelUp", "bridge", "xp: leaving",
                                                   "xp: first", "levelUp", "bridge"}));
}
