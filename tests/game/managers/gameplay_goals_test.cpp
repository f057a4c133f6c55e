// The rules manager's goals and gold on a built level: the streak and its achievements, what a
// goal collects or wastes, where "goldReward" lays its coins and when it lays none, the tower
// offer after a spawn, what a goal pays in each mode, the level-up, and gold per hit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/Log.h"
#include "engine/framework/Engine.h"
#include "game/configs/Unlockables.h"
#include "game/core/GameEvents.h"
#include "game/elements/GoldCoin.h"
#include "game/elements/Jeebjeeb_Basic.h"
#include "game/elements/Plinkplink_Basic.h"
#include "game/elements/StormCloud_Basic.h"
#include "game/elements/TowerGoalSensor.h"
#include "game/sprites/HUD_BonusLevel_Icon.h"
#include "game/sprites/HUD_MultiplierAlert.h"
#include "game/sprites/Row_Bunntails.h"
#include "game/sprites/Row_Purrpaws.h"
#include "support/GameFakes.h"
#include "support/PlayRig.h"

namespace {

using Point = GamePlayManager::Point;
// These are the names the level's sensors are looked up by. The sixth character, L or R, tells the
// tower, and one test below picks its coin map by it.
const char* const kSpots[] = {"towerL_roof", "towerL_window", "towerR_roof", "towerR_window"};

// A run in normal play whose clock spawns nothing by itself, with every event on the level
// heard (a "goldReward" with its location) and the achievement reports kept.
struct GoalRig : PlayRig {
  // When the level or its manager is missing the constructor stops early and g stays null, so a
  // test must assert ready() before it touches the rig. The huge interval, with the counter at
  // zero, keeps the next timed creature out of a test's reach.
  explicit GoalRig(const SaveGame& record = normalPlayRecord()) : PlayRig(record) {
    lvl = enterRun();
    if (!lvl || !lvl->gpm) return;
    g = lvl->gpm.get();
    g->nextPlinkplink = 1e9;
    g->plinkplink_timeCounter = 0;
    // Each event becomes one line of text, and a gold reward gets a space and its location added,
    // as in "goldReward towerR_window". Tests can then check what was sent as well as what it did.
    lvl->setDispatchObserver([this](std::string_view type, const engine::EventData& d) {
      std::string line(type);
      if (auto r = d.record<GameEvents::GoldReward>()) line += " " + r->location;
      heard.push_back(line);
    });
    // The reporter is a static pointer shared by the whole program, so the one in place is kept
    // for the destructor to put back. The swap comes after the run is entered, so reports made on
    // entry do not land in this list.
    appReporter = PlinkPlink::achievementReporter;
    PlinkPlink::achievementReporter = &achievements;
  }
  // The observer holds this rig's address, and the static reporter points at a member of it. Both
  // are let go here, before the members and then the base rig are destroyed, so nothing sent
  // during teardown reaches a dead object.
  ~GoalRig() {
    if (lvl) lvl->setDispatchObserver({});
    PlinkPlink::achievementReporter = appReporter;
  }

  bool ready() const { return g != nullptr; }
  void goal(const std::string& spot) {
    lvl->dispatchEvent(GameEvents::plinkplinkReachedATower, spot);
  }
  // The coordinates matter for "onSpot", which lays its coin where they say. The tower locations
  // take their points from the manager, so callers leave x and y at zero.
  void reward(const std::string& location, double x = 0, double y = 0) {
    auto r = std::make_shared<GameEvents::GoldReward>();
    r->location = location;
    r->spotX = x;
    r->spotY = y;
    lvl->dispatchEvent(GameEvents::goldReward, engine::EventData::record(r));
  }
  // A creature in use in mid-arena, so that coins may be laid.
  void creature() { lvl->place_a_plinkplink(667, 400); }
  size_t coins() const { return lvl->goldcoin_pool->inUseCount(); }
  // Positions are compared exactly, with no tolerance, so pass the manager's own points or the
  // very numbers a coin was laid with. The coins still belong to the pool.
  std::vector<GoldCoin*> coinsAt(Point p) const {
    std::vector<GoldCoin*> out;
    lvl->goldcoin_pool->forEachInUse([&](GoldCoin& c) {
      if (c.x() == p.x && c.y() == p.y) out.push_back(&c);
    });
    return out;
  }
  // Gives null when the named object is not a goal sensor.
  TowerGoalSensor* sensor(const std::string& name) const {
    return dynamic_cast<TowerGoalSensor*>(lvl->objects().getObjectByName(name));
  }
  // Past the coins' settling time, with no creature left to touch them.
  void settle() {
    // The creatures go first, because the frames that follow would let them move into the coins.
    // At sixty frames a second, 62 frames are a little over one second.
    lvl->plinkplink_pool->disposeAll();
    frames(62);
  }
  // Matches the whole line, so a gold reward is found only together with its location. Use
  // rewards() to count them whatever the location.
  size_t count(const std::string& line) const {
    return std::count(heard.begin(), heard.end(), line);
  }
  size_t rewards() const {
    return std::count_if(heard.begin(), heard.end(), [](const std::string& line) {
      // rfind with position 0 can match only at the start of the line, which makes it a prefix
      // test that ignores the location.
      return line.rfind(GameEvents::goldReward, 0) == 0;
    });
  }
  // Keeps the order of the reports and drops achievements of other kinds, so a test can compare
  // the whole list.
  std::vector<std::string> multiplierReports() const {
    std::vector<std::string> out;
    for (const std::string& a : achievements.reported)
      if (a.find("MULTIPLIER") != std::string::npos) out.push_back(a);
    return out;
  }
  engine::SoundManager& sounds() { return lvl->engine()->sounds(); }

  World1_InfiniteLevel* lvl = nullptr;
  // Owned by the level's smart pointer, so it is good only as long as lvl is.
  GamePlayManager* g = nullptr;
  std::vector<std::string> heard;
  FakeAchievements achievements;
  AchievementReporter* appReporter = nullptr;
};

}  // namespace

// Thirteen gold goals in a row are played twice, with the record's achievement flags clear and
// then set. Sound, alert and tier must come out the same both times; only the reports depend on
// the flags. The twelfth goal leaves the tier at 4 and turns on the S class instead.
TEST(GamePlayManagerGoals, StreakRaisesTheTierEveryThirdGoldGoalAndReportsEachTierOnce) {
  struct Step {
    int goal;
    const char* suffixAchievement;  // null: nothing new shows
    int tier;
    bool sClass;
  };
  const Step steps[] = {
      {3, "ACHIEVEMENT_X2MULTIPLIER", 2, false},
      {4, nullptr, 2, false},
      {5, nullptr, 2, false},
      {6, "ACHIEVEMENT_X3MULTIPLIER", 3, false},
      {9, "ACHIEVEMENT_X4MULTIPLIER", 4, false},
      {12, "ACHIEVEMENT_SMULTIPLIER", 4, true},
      {13, nullptr, 4, true},
  };
  for (bool flagsSet : {false, true}) {
    SCOPED_TRACE(flagsSet ? "achievements already in the record" : "first time ever");
    SaveGame record = normalPlayRecord();
    record.hasAchieved_x2Multiplier = record.hasAchieved_x3Multiplier =
        record.hasAchieved_x4Multiplier = record.hasAchieved_SMultiplier = flagsSet;
    GoalRig rig(record);
    ASSERT_TRUE(rig.ready());
    rig.creature();
    // The pair still appears: each goal on the spot finds it and counts as a gold goal.
    rig.reward("towerL_roof");
    // A tower spot takes a pair of coins. No frame runs in the loop below, so the same pair serves
    // all thirteen goals.
    ASSERT_EQ(rig.coins(), 2u);
    const StaticPlatform* roof = rig.sensor("towerL_roof");
    // Points at the first row not yet reached. After goal 6 it waits on the row for 9, so goals 7
    // and 8 must show nothing new. It passes the end of the table only after goal 13, when the
    // loop is over.
    const Step* next = steps;
    std::vector<std::string> expectedReports;
    for (int n = 1; n <= 13; ++n) {
      SCOPED_TRACE(n);
      // Silenced before each goal, so that a sound found playing afterwards was started by this
      // goal and not by an earlier one.
      rig.sounds().stopSound("multiplier_up");
      // Alerts from earlier tiers may still be on the stage, so the check is on the growth in
      // their number, and the newest is taken from the back of the list.
      const size_t alerts = rig.lvl->objects().getObjectsByName("multiplier_copy").size();
      rig.goal("towerL_roof");
      EXPECT_EQ(rig.g->goldGoals_counter, n);
      const bool listed = n == next->goal;
      const bool shows = listed && next->suffixAchievement;
      EXPECT_EQ(rig.sounds().isPlaying("multiplier_up"), shows);
      const auto shown = rig.lvl->objects().getObjectsByName("multiplier_copy");
      EXPECT_EQ(shown.size(), alerts + (shows ? 1 : 0));
      if (shows) {
        auto* alert = dynamic_cast<HUD_MultiplierAlert*>(shown.back());
        ASSERT_TRUE(alert);
        EXPECT_DOUBLE_EQ(alert->x(), roof->centreX() + 75);
        EXPECT_DOUBLE_EQ(alert->y(), 125);
        EXPECT_EQ(alert->direction, "right");
        if (!flagsSet) expectedReports.push_back(next->suffixAchievement);
      }
      // The whole list is compared after every goal, so a tier reported twice, late or out of
      // order fails at the goal where it happens.
      EXPECT_EQ(rig.multiplierReports(), expectedReports);
      if (listed) {
        EXPECT_EQ(HUD_TopBoard::multiplier_tier, next->tier);
        EXPECT_EQ(HUD_TopBoard::multiplier_sClass, next->sClass);
        ++next;
      }
    }
    EXPECT_TRUE(rig.record().hasAchieved_x2Multiplier && rig.record().hasAchieved_x3Multiplier &&
                rig.record().hasAchieved_x4Multiplier && rig.record().hasAchieved_SMultiplier);
  }
}

// A goal on a spot without coins wastes those on the same tower's other spot, clears the streak
// and drops the tier to 1, but the falling sound needs a streak to lose. A goal on the coins' own
// spot pays two coins times tier 2, which is 4, and moves the streak from 4 to 5.
TEST(GamePlayManagerGoals, AGoalCollectsItsSpotsCoinsOrWastesTheOtherSpotsAndBreaksTheStreak) {
  struct Row {
    const char* name;
    const char* reached;
    const char* coinsOn;
    int streakBefore;
    const char* animation;  // what the laid coins play
    int goldPaid;           // at tier 2
    bool down;
    int streakAfter;
  };
  const Row rows[] = {
      {"coinless roof, no streak", "towerL_roof", "towerL_window", 0, "disappear", 0, false, 0},
      {"coinless roof, a streak", "towerL_roof", "towerL_window", 4, "disappear", 0, true, 0},
      {"coinless window, a streak", "towerR_window", "towerR_roof", 4, "disappear", 0, true, 0},
      {"the spot's own coins", "towerR_roof", "towerR_roof", 4, "flip", 4, false, 5},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    GoalRig rig;
    ASSERT_TRUE(rig.ready());
    rig.creature();
    rig.reward(r.coinsOn);
    rig.settle();
    rig.g->goldGoals_counter = r.streakBefore;
    // The streak above is written straight into the counter, which raises no tier, so the tier is
    // set to 2 by hand.
    rig.lvl->hud_topBoard->updateMultiplierIcons("x2");
    const std::map<std::string, Point>& tower =
        r.coinsOn[5] == 'L' ? rig.g->towerL_goldCoinSpots : rig.g->towerR_goldCoinSpots;
    std::vector<GoldCoin*> laid;
    // The map's keys are the spot's name with 1 or 2 added, such as "towerL_window1". The coins
    // are held by pointer because their animation is read after the goal.
    for (int k : {1, 2})
      for (GoldCoin* c : rig.coinsAt(tower.at(r.coinsOn + std::to_string(k)))) laid.push_back(c);
    ASSERT_EQ(laid.size(), 2u);
    const int gold = rig.record().goldEarned;
    rig.sounds().stopSound("multiplier_down");
    rig.goal(r.reached);
    for (GoldCoin* c : laid) {
      ASSERT_TRUE(c->skeleton());
      EXPECT_EQ(c->skeleton()->armature().lastAnimationName(), r.animation);
    }
    EXPECT_EQ(rig.record().goldEarned, gold + r.goldPaid);
    EXPECT_EQ(rig.sounds().isPlaying("multiplier_down"), r.down);
    EXPECT_EQ(rig.g->goldGoals_counter, r.streakAfter);
    EXPECT_EQ(HUD_TopBoard::multiplier_tier, r.streakAfter > 0 ? 2 : 1);
  }
}

// A plain spot name lays a pair, raises that sensor's flag and pays nothing until a goal. A
// "_bonus" location lays one coin, 50 from the spot's first point, to the right on the left tower
// and to the left on the right one, and pays at once. "onSpot" also pays at once, and an unknown
// location does nothing.
TEST(GamePlayManagerGoals, GoldRewardLaysCoinsByLocationOnlyWhileAnActorIsInUse) {
  GoalRig rig;
  ASSERT_TRUE(rig.ready());
  GamePlayManager& g = *rig.g;
  struct Row {
    const char* location;
    double x, y;
    std::vector<Point> at;  // where the coins stand
    std::vector<const char*> flags;
    int paid;  // coins paid at once
  };
  const Point leftRoof1 = g.goldcoin_leftTower_roof1, rightWindow1 = g.goldcoin_rightTower_window1;
  const Row rows[] = {
      {"towerR_window", 0, 0, {rightWindow1, g.goldcoin_rightTower_window2}, {"towerR_window"}, 0},
      {"towerL_roof_bonus", 0, 0, {{leftRoof1.x + 50, leftRoof1.y}}, {}, 1},
      {"towerR_window_bonus", 0, 0, {{rightWindow1.x - 50, rightWindow1.y}}, {}, 1},
      {"onSpot", 300.25, 200.5, {{300.25, 200.5}}, {}, 1},
      {"somewhereElse", 300, 200, {}, {}, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.location);
    // The rows share one level, so coins, creatures and sensor flags must be cleared between them;
    // a flag left up by "towerR_window" would fail the next row.
    g.prepSession();
    rig.frames(1);
    ASSERT_EQ(rig.coins(), 0u);
    rig.creature();
    const int gold = rig.record().goldEarned;
    rig.reward(r.location, r.x, r.y);
    EXPECT_EQ(rig.coins(), r.at.size());
    // With the total already checked, one coin on each listed point also means there is none
    // anywhere else.
    for (const Point& p : r.at) EXPECT_EQ(rig.coinsAt(p).size(), 1u) << p.x << ", " << p.y;
    for (const char* s : kSpots) {
      const bool set = std::find_if(r.flags.begin(), r.flags.end(), [&](const char* f) {
                         return std::string(f) == s;
                       }) != r.flags.end();
      EXPECT_EQ(rig.sensor(s)->hasGoldCoins, set) << s;
    }
    EXPECT_EQ(rig.record().goldEarned, gold + r.paid);
  }

  // With no creature and no enemy in use nothing is laid; an enemy alone is enough.
  for (bool enemy : {false, true}) {
    SCOPED_TRACE(enemy ? "an enemy in use" : "nothing in use");
    g.prepSession();
    rig.frames(1);
    if (enemy) rig.lvl->place_a_jeebjeeb(667, 400);
    rig.reward("all");
    // The 18 coins are the pairs on the four tower spots, eight in all, and the rest along the
    // drawbridge. The pass with the enemy must come last, because the checks after the loop use
    // its coins and still need an actor in use.
    EXPECT_EQ(rig.coins(), enemy ? 18u : 0u);
    for (const char* s : kSpots) EXPECT_EQ(rig.sensor(s)->hasGoldCoins, enemy) << s;
  }
  for (const Point& p : g.goldcoin_drawBridge_section) EXPECT_EQ(rig.coinsAt(p).size(), 1u);

  // A second "all" finds a coin on every point and lays none.
  engine::LogCapture log;
  rig.reward("all");
  EXPECT_EQ(rig.coins(), 18u);
  // One line is logged for each coin refused, not one for the whole reward.
  EXPECT_EQ(log.count("COIN ALREADY IN PLACE"), 18u);
  // The check compares the stored numbers exactly, fractions included.
  rig.lvl->place_a_goldcoin(156.7, 600.3);
  // Rounding either the stored or the asked position would make the two differ, and a second coin
  // would be laid on the first.
  rig.lvl->place_a_goldcoin(156.7, 600.3);
  EXPECT_EQ(rig.coins(), 19u);
  EXPECT_EQ(rig.coinsAt({156.7, 600.3}).size(), 1u);
}

// The offer goes by coins alone: in the first row both right spots are marked as having a jumper,
// and either may still be offered. When both spots of the other tower hold coins the search logs
// that tower's letter and sends nothing. In a bonus level or a storm there is neither an offer nor
// a log line.
TEST(GamePlayManagerGoals, TowerOfferGivesTheOtherTowerAFreeSpotASecondAfterASpawn) {
  struct Row {
    const char* name;
    const char* spawnOn;  // the only free jump spot
    std::vector<const char*> holdingCoins;
    bool bonusLevel, storm;
    std::vector<const char*> offered;  // any one of these
    const char* logLine;
  };
  const Row rows[] = {
      {"left spawn, right tower free",
       "towerL_roof",
       {},
       false,
       false,
       {"towerR_roof", "towerR_window"},
       nullptr},
      {"left spawn, right roof taken",
       "towerL_window",
       {"towerR_roof"},
       false,
       false,
       {"towerR_window"},
       nullptr},
      {"right spawn, left window taken",
       "towerR_roof",
       {"towerL_window"},
       false,
       false,
       {"towerL_roof"},
       nullptr},
      {"left spawn, right tower full",
       "towerL_roof",
       {"towerR_roof", "towerR_window"},
       false,
       false,
       {},
       "NO SPOTS FOUND ON TOWER R"},
      {"right spawn, left tower full",
       "towerR_window",
       {"towerL_roof", "towerL_window"},
       false,
       false,
       {},
       "NO SPOTS FOUND ON TOWER L"},
      {"bonus level", "towerL_roof", {}, true, false, {}, nullptr},
      {"storm", "towerL_roof", {}, false, true, {}, nullptr},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    GoalRig rig;
    ASSERT_TRUE(rig.ready());
    // Marking the other three spots as taken forces the spawn onto the row's own spot, and so
    // fixes which tower the offer must go to.
    for (const char* s : kSpots) rig.sensor(s)->hasJumpingPlinkPlink = std::string(s) != r.spawnOn;
    for (const char* s : r.holdingCoins) rig.sensor(s)->hasGoldCoins = true;
    // This flag is static and outlives the rig, so every row writes it, false included; otherwise
    // the bonus level row would spill into the storm row.
    GamePlayManager::bonusLevel_inSession = r.bonusLevel;
    if (r.storm) rig.lvl->stormCloud->body()->setEnabled(true);
    // The actors hold still: only the clocks run.
    rig.lvl->engine()->setPlaying(false);
    engine::LogCapture log;
    rig.g->prepAPlinkplink();
    ASSERT_EQ(rig.lvl->plinkplink_pool->inUseCount(), 1u);
    // 59 frames are about 983 ms and the two more below make about 1017 ms, so the offer must fall
    // between the two checks.
    rig.frames(59);
    EXPECT_EQ(rig.rewards(), 0u) << "not before 1000 ms";
    rig.frames(2);
    size_t offers = 0;
    for (const char* s : r.offered) {
      const size_t n = rig.count(std::string(GameEvents::goldReward) + " " + s);
      offers += n;
      if (n) {
        EXPECT_TRUE(rig.sensor(s)->hasGoldCoins) << s;
      }
    }
    EXPECT_EQ(offers, r.offered.empty() ? 0u : 1u);
    // Equal totals mean that no reward went to a location outside the row's list.
    EXPECT_EQ(rig.rewards(), offers);
    EXPECT_EQ(log.count("NO SPOTS FOUND ON TOWER"), r.logLine ? 1u : 0u);
    if (r.logLine) {
      EXPECT_EQ(log.count(r.logLine), 1u);
    }
    rig.lvl->engine()->setPlaying(true);
  }
}

// The play clock decides whether a goal counts and takes the tower's coins. A tutorial goal brings
// XP at level 1 but not at level 2, and no tutorial goal repairs the bridge or spawns a creature.
// On the bonus clock the goal only sends a bonus coin for its spot.
TEST(GamePlayManagerGoals, WhatAGoalPaysDependsOnTheClockTheTutorialAndTheLevel) {
  struct Row {
    const char* name;
    bool playClock, bonusClock, tutorial;
    int level;
    bool xp, repair, spawn;
    int goalsCounted;
    const char* bonusCoin;  // the goldReward location sent, if any
  };
  const Row rows[] = {
      {"normal play", true, false, false, 1, true, true, true, 1, nullptr},
      {"first tutorial", true, false, true, 1, true, false, false, 1, nullptr},
      {"repeated tutorial", true, false, true, 2, false, false, false, 1, nullptr},
      {"bonus clock", false, true, false, 3, false, false, false, 0, "towerR_window_bonus"},
      {"no clock", false, false, false, 3, false, false, false, 0, nullptr},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    GoalRig rig;
    ASSERT_TRUE(rig.ready());
    GamePlayManager& g = *rig.g;
    rig.record().currentLevel = r.level;
    rig.record().currentXP = 0;
    GamePlayManager::tutorial_inSession = r.tutorial;
    // The play clock already runs when the run is entered, so it is paused first, and the bonus
    // clock is started only after that.
    if (!r.playClock) g.pausePlayTime();
    if (r.bonusClock) g.resumeBonusPlayTime();
    rig.creature();
    rig.reward("towerR_window");
    // The creature in use is the one that scores.
    rig.lvl->plinkplink_pool->forEachInUse([](Plinkplink_Basic& c) { c.hasReachedGoal = true; });
    // Drops the reward sent during the setup, so that only what the goal itself sends is counted.
    rig.heard.clear();
    // This goal's coins make the streak's third: the drawbridge icon grows by the new tier.
    g.goldGoals_counter = 2;
    HUD_BonusLevel_Icon* drawbridge = rig.lvl->bonusLvl_icon_drawbridge;
    HUD_BonusLevel_Icon* bunntail = rig.lvl->bonusLvl_icon_bunntail;
    HUD_BonusLevel_Icon* purrpaw = rig.lvl->bonusLvl_icon_purrpaw;
    ASSERT_TRUE(drawbridge && bunntail && purrpaw);
    const int fills[] = {drawbridge->fill, bunntail->fill, purrpaw->fill};
    const int step = HUD_BonusLevel_Icon::fill_multiplier;
    const int goals = rig.record().currentPlinkGoals;
    const size_t creatures = rig.lvl->plinkplink_pool->inUseCount();
    rig.goal("towerR_window");
    EXPECT_EQ(rig.count(GameEvents::xpEarned), r.xp ? 1u : 0u);
    EXPECT_EQ(rig.record().currentXP, r.xp ? 2 : 0);
    EXPECT_EQ(rig.count(GameEvents::repairBridge), r.repair ? 1u : 0u);
    // The scoring creature is still in use right after the goal, so a spawn shows as one more and
    // not as an unchanged number.
    EXPECT_EQ(rig.lvl->plinkplink_pool->inUseCount(), creatures + (r.spawn ? 1 : 0));
    EXPECT_EQ(rig.record().currentPlinkGoals, goals + r.goalsCounted);
    // The tower's coins are taken on the play clock, tutorials included.
    EXPECT_EQ(g.goldGoals_counter, r.playClock ? 3 : 2);
    // The third gold goal has just made the tier 2, so the growth is 2 plus 2, four steps; at the
    // old tier it would be three. The repeated tutorial reaches the third goal too but earns no
    // XP, and its icon stays as it was.
    EXPECT_EQ(drawbridge->fill - fills[0], r.xp ? step * (2 + 2) : 0);
    EXPECT_EQ(bunntail->fill - fills[1], r.repair ? step * 2 : 0);  // a goal on the right tower
    EXPECT_EQ(purrpaw->fill, fills[2]);
    EXPECT_EQ(rig.count(std::string(GameEvents::goldReward) + " " +
                        (r.bonusCoin ? r.bonusCoin : "towerR_window_bonus")),
              r.bonusCoin ? 1u : 0u);
    g.pauseBonusPlayTime();
  }
}

TEST(GamePlayManagerGoals, LevelUpRaisesTheLevelKeepsTheNewIntervalsAndShowsTheBonusIcons) {
  struct Row {
    int from;
    bool logs;
  };
  for (const Row& r : {Row{1, false}, Row{50, true}}) {
    SCOPED_TRACE(r.from);
    GoalRig rig;
    ASSERT_TRUE(rig.ready());
    rig.record().currentLevel = r.from;
    // The icon comes back only for a bonus level the record holds as unlocked, so one is put there
    // and its icon is hidden before the level-up.
    rig.record().unlocked_bonusLevels.addIfAbsent(
        Unlockables::ITEM_BONUSLEVEL_DRAWBRIDGE.itemSubType(),
        Unlockables::ITEM_BONUSLEVEL_DRAWBRIDGE);
    HUD_BonusLevel_Icon* icon = rig.lvl->bonusLevelIcon("drawbridge");
    ASSERT_TRUE(icon);
    icon->visible = false;
    const size_t saves = rig.backend.saves().size();
    engine::LogCapture log;
    rig.lvl->dispatchEvent(GameEvents::levelUp);
    EXPECT_EQ(rig.record().currentLevel, r.from + 1);
    EXPECT_GT(rig.backend.saves().size(), saves);
    EXPECT_EQ(log.count("STUFF UNLOCKED BUT NO NEED TO SHOW"), r.logs ? 1u : 0u);
    EXPECT_TRUE(icon->visible);
    // Taken as the record holds them, fractions included.
    EXPECT_EQ(rig.g->nextPlinkplink, rig.record().nextPlinkplink);
    EXPECT_EQ(rig.g->nextJeebjeeb, rig.record().nextJeebjeeb);
    // A fractional interval shows that the equality above compares unrounded numbers. This is
    // asked only of the step from level 1 to 2.
    if (r.from == 1) {
      EXPECT_NE(rig.g->nextPlinkplink, std::floor(rig.g->nextPlinkplink));
    }
  }
}

// The rows run in order on one rig, and the power-up's state carries over from row to row. Coins
// stay where they were laid, so the paying rows use different points: a point that holds a coin
// takes no second one.
TEST(GamePlayManagerGoals, GoldPerHitPaysOneCoinPerStrikeWhileThePowerUpRuns) {
  GoalRig rig;
  ASSERT_TRUE(rig.ready());
  rig.creature();
  engine::Object knight;
  // The event names the flag it sets, so switching off "somethingElse" must leave gold per hit
  // running, and the next hit still pays.
  auto powerUp = [&](const char* name, bool on) {
    auto p = std::make_shared<GameEvents::TimeTypePowerUp>();
    p->propertyName = name;
    p->propertyValue = on;
    rig.lvl->dispatchEvent(GameEvents::timeTypePowerUpCollected, engine::EventData::record(p));
  };
  // A zero in either coordinate counts as no place and a null booster as no striker; either one
  // keeps the coin from being laid.
  auto hit = [&](double x, double y, engine::Object* booster) {
    auto b = std::make_shared<GameEvents::PlinkplinkBoosted>();
    b->spotX = x;
    b->spotY = y;
    b->booster = booster;
    rig.lvl->dispatchEvent(GameEvents::plinkplinkBoosted, engine::EventData::record(b));
  };
  struct Row {
    const char* name;
    std::function<void()> before;
    double x, y;
    bool booster;
    int paid;
  };
  const Row rows[] = {
      {"before the power-up", [] {}, 400, 300, true, 0},
      {"power-up collected", [&] { powerUp("earnGoldOnPlinkHit", true); }, 400, 300, true, 1},
      {"a second hit", [] {}, 420, 310, true, 1},
      {"no x", [] {}, 0, 310, true, 0},
      {"no y", [] {}, 420, 0, true, 0},
      {"no booster", [] {}, 420, 310, false, 0},
      {"another flag named", [&] { powerUp("somethingElse", false); }, 440, 320, true, 1},
      {"power-up over", [&] { powerUp("earnGoldOnPlinkHit", false); }, 460, 330, true, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    r.before();
    const int gold = rig.record().goldEarned;
    // Counted afresh for each row, since the coins of earlier hits are still in the pool.
    const size_t coins = rig.coins();
    hit(r.x, r.y, r.booster ? &knight : nullptr);
    EXPECT_EQ(rig.record().goldEarned, gold + r.paid);
    EXPECT_EQ(rig.coins(), coins + size_t(r.paid));
    if (r.paid) {
      EXPECT_EQ(rig.coinsAt({r.x, r.y}).size(), 1u);
    }
  }
}

// A goal on the left tower brings back the purrpaw and one on the right tower the bunntail. The
// left goal comes first and must leave the bunntail away, which shows that the sides are kept
// apart.
TEST(GamePlayManagerGoals, EveryGoalSendsOneKnightOfItsSideHomeWhateverTheClock) {
  // One knight of each row away, as a release leaves it.
  auto launch = [](auto* row) {
    auto* k = row->all.front();
    k->jump(1, k->inRow_sprite()->x, row->referenceY());
    // The knight leaves the standing list but stays in the row's full list, so the row still has
    // it while it is away.
    std::erase(row->standing, k);
    return k;
  };
  for (bool clock : {true, false}) {
    SCOPED_TRACE(clock ? "play clock running" : "no clock");
    GoalRig rig;
    ASSERT_TRUE(rig.ready());
    if (!clock) rig.g->pausePlayTime();
    Knight_Basic* bunntail = launch(rig.lvl->bunntailsRow());
    Knight_Basic* purrpaw = launch(rig.lvl->purrpawsRow());
    ASSERT_TRUE(bunntail->isAway && purrpaw->isAway);
    rig.goal("towerL_window");
    EXPECT_FALSE(purrpaw->isAway);
    EXPECT_TRUE(bunntail->isAway);
    rig.goal("towerR_roof");
    EXPECT_FALSE(bunntail->isAway);
  }
}
