// The play clock's spawning on a built level: what one tick spawns by the creature and enemy
// counters and the level, the spawn-spot search over the four tower spots, the chest drops, the
// creature and enemy a creature's flight away calls, the tutorial's own creature and its gold,
// and the bonus clock through an app switch.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/Log.h"
#include "engine/framework/Engine.h"
#include "game/configs/Unlockables.h"
#include "game/core/GameEvents.h"
#include "game/elements/Bunntail_Basic.h"
#include "game/elements/ItemChest.h"
#include "game/elements/Jeebjeeb_Basic.h"
#include "game/elements/Plinkplink_Basic.h"
#include "game/elements/Purrpaw_Basic.h"
#include "game/elements/TowerGoalSensor.h"
#include "support/PlayRig.h"

namespace {

using Point = GamePlayManager::Point;
// These names serve twice: as keys into the manager's jumpSpots and as object names of the tower
// sensors. Lookups use at(), so a key missing from jumpSpots throws instead of being skipped.
const char* const kSpots[] = {"towerL_roof", "towerL_window", "towerR_roof", "towerR_window"};

// A normal run at `level`, with the enemy and the chest unlocked as asked; every "goldReward"
// sent on the level is kept by its location.
struct ClockRig : PlayRig {
  // The base rig takes its record in the initializer list, before any member here exists, which is
  // why recordFor has to be static.
  explicit ClockRig(int level = 1, bool enemy = false, bool chest = false)
      : PlayRig(recordFor(level, enemy, chest)) {
    // If the run or its manager is missing, g stays null and no observer is set. Tests must
    // therefore assert ready() before they use lvl or g.
    lvl = enterRun();
    if (!lvl || !lvl->gpm) return;
    g = lvl->gpm.get();
    // The observer keeps a reward only when both the payload and the event name match, so another
    // event carrying the same record type does not count.
    lvl->setDispatchObserver([this](std::string_view type, const engine::EventData& d) {
      if (auto r = d.record<GameEvents::GoldReward>(); r && type == GameEvents::goldReward)
        rewards.push_back(r->location);
    });
  }
  // The observer holds `this`. It is detached in the destructor's body, which runs before the
  // rewards vector and the base rig are destroyed, so no event sent during teardown can reach a
  // dead vector.
  ~ClockRig() {
    if (lvl) lvl->setDispatchObserver({});
  }
  static SaveGame recordFor(int level, bool enemy, bool chest) {
    SaveGame r = normalPlayRecord();
    r.currentLevel = level;
    if (enemy) r.unlocked_gameElements.addIfAbsent("jeebjeeb", Unlockables::JEEBJEEB_BASIC);
    if (chest)
      r.unlocked_gameElements.addIfAbsent("itemChest", GameElement(Unlockables::ITEMCHEST));
    return r;
  }

  bool ready() const { return g != nullptr; }
  // Frames until the play clock has ticked once more.
  bool tick() {
    // Waiting on the clock's own count, not a fixed number of frames, makes a test resume right
    // after the tick wherever it started within the second. The limit of 70 frames leaves ten to
    // spare over a 60-frame second.
    const int before = g->play_timer.currentCount();
    return runUntil([&] { return g->play_timer.currentCount() > before; }, 70);
  }
  size_t creatures() const { return lvl->plinkplink_pool->inUseCount(); }
  size_t enemies() const { return lvl->jeebjeeb_pool->inUseCount(); }
  // The result is null when the name is unknown or belongs to another type. The tests dereference
  // it directly, so only names of real tower sensors may be passed.
  TowerGoalSensor* sensor(const std::string& name) const {
    return dynamic_cast<TowerGoalSensor*>(lvl->objects().getObjectByName(name));
  }

  World1_InfiniteLevel* lvl = nullptr;
  GamePlayManager* g = nullptr;
  std::vector<std::string> rewards;
};

// The names of the jump spots at which objects of `pool` stand.
template <class T>
std::set<std::string> spotsTaken(const GamePlayManager& g, engine::Pool<T>* pool) {
  // Positions are compared exactly, so this only finds objects that have not moved since they were
  // placed; call it before any frame runs. Two objects on one spot give a single name, so a set as
  // large as the number placed shows that no spot was shared.
  std::set<std::string> out;
  pool->forEachInUse([&](T& o) {
    for (const char* s : kSpots)
      if (g.jumpSpots.at(s) == Point{o.x(), o.y()}) out.insert(s);
  });
  return out;
}

}  // namespace

TEST(GamePlayClocks, ATickSpawnsByBothCountersAndTheLevel) {
  struct Case {
    const char* what;
    int level;
    bool enemyUnlocked, tutorial;
    // Counters are the values before the tick. In the first row the creature counter goes from 19
    // to 20 and meets its threshold, but an enemy counter of 4 holds the creature back, and both
    // values stay for the next tick. With 5 the creature comes and its counter returns to 0.
    double creatureCounter, enemyCounter, nextCreature;
    size_t creatures, enemies;
    double creatureAfter, enemyAfter;
  } cases[] = {
      {"level 25: the creature waits for an enemy counter of 5", 25, false, false, 19, 4, 20, 0, 0,
       20, 4},
      {"level 25: at 5 it comes", 25, false, false, 19, 5, 20, 1, 0, 0, 5},
      {"level 26: the enemy counter is not looked at", 26, true, false, 19, 0, 20, 1, 0, 0, 1},
      {"before the unlock the enemy counter stands", 9, false, false, 3, 2, 20, 0, 0, 4, 2},
      {"an enemy comes once the creature counter is 6", 12, true, false, 5, 24, 20, 0, 1, 6, 0},
      {"below 6 the enemy waits", 12, true, false, 4, 24, 20, 0, 0, 5, 25},
      {"a creature spawned in the tick holds the enemy back", 12, true, false, 19, 24, 20, 1, 0, 0,
       25},
      {"level 26: both come in one tick", 26, true, false, 19, 24, 20, 1, 1, 0, 0},
      {"a threshold of 19.5 is not met at 19", 12, false, false, 18, 9, 19.5, 0, 0, 19, 9},
      {"a threshold of 19.5 is met at 20", 12, false, false, 19, 9, 19.5, 1, 0, 0, 9},
      {"a tutorial tick counts and spawns nothing", 26, true, true, 19, 24, 20, 0, 0, 19, 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClockRig rig(c.level, c.enemyUnlocked);
    ASSERT_TRUE(rig.ready());
    GamePlayManager& g = *rig.g;
    // Preparing the session empties the field and leaves the play clock stopped, so the clock has
    // to be resumed before tick() can see it advance.
    g.prepSession();
    g.resumePlayTime();
    // The flag is static and outlives the rig, so each case writes it, false included, and does
    // not inherit the value of the case before.
    GamePlayManager::tutorial_inSession = c.tutorial;
    g.nextPlinkplink = c.nextCreature;
    // The enemy threshold is fixed at 25 for the whole table: a counter of 24 meets it in this one
    // tick, and a row that ends at 25 shows an enemy that was due but held back.
    g.nextJeebjeeb = 25;
    g.plinkplink_timeCounter = c.creatureCounter;
    g.jeebjeeb_timeCounter = c.enemyCounter;
    // One knight of each row away: in every mode the tick is one step of their return.
    Bunntail_Basic* b = g.bunntails->front();
    Purrpaw_Basic* p = g.purrpaws->front();
    b->isAway = p->isAway = true;
    b->returnTime_counter = p->returnTime_counter = 0;
    ASSERT_TRUE(rig.tick());
    EXPECT_EQ(rig.creatures(), c.creatures);
    EXPECT_EQ(rig.enemies(), c.enemies);
    EXPECT_EQ(g.plinkplink_timeCounter, c.creatureAfter);
    EXPECT_EQ(g.jeebjeeb_timeCounter, c.enemyAfter);
    // One step adds one spawnRate to a counter that began at 0. The tutorial row checks this too:
    // there the spawn counters stand still while the knights' return goes on.
    EXPECT_EQ(b->returnTime_counter, b->spawnRate);
    EXPECT_EQ(p->returnTime_counter, p->spawnRate);
  }
}

TEST(GamePlayClocks, TheSearchTakesEachFreeSpotOnceThenPlacesNothingAndStillRestartsTheCount) {
  ClockRig rig;
  ASSERT_TRUE(rig.ready());
  GamePlayManager& g = *rig.g;
  // A threshold this high can't be reached by counting, so the only creatures on the field are
  // those the test asks for.
  g.nextPlinkplink = 1e9;
  // Two enemies first: the creatures must leave their spots alone.
  g.prepAJeebjeeb();
  g.prepAJeebjeeb();
  // The rig was built without the enemy unlock, yet two enemies are expected: the direct call does
  // not ask for the unlock, which matters only to the tick.
  const std::set<std::string> enemySpots = spotsTaken(g, rig.lvl->jeebjeeb_pool);
  ASSERT_EQ(enemySpots.size(), 2u);
  for (const std::string& s : enemySpots) {
    // A sensor keeps one flag for each kind, and the search for either kind has to respect both.
    // Here only the enemy's flag may be up.
    EXPECT_TRUE(rig.sensor(s)->hasJumpingJeebjeeb) << s;
    EXPECT_FALSE(rig.sensor(s)->hasJumpingPlinkPlink) << s;
  }
  for (int i = 0; i < 2; ++i) {
    // Any value other than 0 would do; it makes the restart of both counters visible.
    g.plinkplink_timeCounter = g.plinkplink_timeCounter_bonusLevel = 7;
    g.prepAPlinkplink();
    EXPECT_EQ(g.plinkplink_timeCounter, 0);
    EXPECT_EQ(g.plinkplink_timeCounter_bonusLevel, 0);
  }
  const std::set<std::string> creatureSpots = spotsTaken(g, rig.lvl->plinkplink_pool);
  ASSERT_EQ(creatureSpots.size(), 2u);
  for (const std::string& s : creatureSpots) {
    EXPECT_FALSE(enemySpots.count(s)) << s;
    EXPECT_TRUE(rig.sensor(s)->hasJumpingPlinkPlink) << s;
  }
  // All four are taken: one line each, nothing placed, both counters start over.
  engine::LogCapture log;
  g.plinkplink_timeCounter = g.plinkplink_timeCounter_bonusLevel = 7;
  g.jeebjeeb_timeCounter = g.jeebjeeb_timeCounter_bonusLevel = 7;
  g.prepAPlinkplink();
  g.prepAJeebjeeb();
  // Each of the two failed searches logs one line. The counters restart all the same, so a full
  // field does not leave a counter at its threshold to search again on the very next tick.
  EXPECT_EQ(log.count("NO SPOT AVAILABLE"), 2u);
  EXPECT_EQ(rig.creatures(), 2u);
  EXPECT_EQ(rig.enemies(), 2u);
  EXPECT_EQ(g.plinkplink_timeCounter, 0);
  EXPECT_EQ(g.plinkplink_timeCounter_bonusLevel, 0);
  EXPECT_EQ(g.jeebjeeb_timeCounter, 0);
  EXPECT_EQ(g.jeebjeeb_timeCounter_bonusLevel, 0);
  // Emptying the field frees every spot again.
  g.prepSession();
  // Four calls on four spots succeed only if the emptied field cleared the sensors' flags as well
  // as the pools.
  for (int i = 0; i < 4; ++i) g.prepAPlinkplink();
  EXPECT_EQ(spotsTaken(g, rig.lvl->plinkplink_pool).size(), 4u);
}

TEST(GamePlayClocks, ChestsComeOnTheSeventhTickThenEveryFiveToTenAndGoldenInSClass) {
  for (const bool unlocked : {true, false}) {
    SCOPED_TRACE(unlocked ? "chest unlocked" : "no chest yet");
    ClockRig rig(5, false, unlocked);
    ASSERT_TRUE(rig.ready());
    GamePlayManager& g = *rig.g;
    g.nextPlinkplink = 1e9;  // no creature to hold the field
    struct Drop {
      int tick;
      std::string type;
    };
    std::vector<Drop> drops;
    // The original callback is copied before it is replaced, and the wrapper calls it, so chests
    // are still set up as usual while the test takes its notes.
    auto handOut = rig.lvl->itemChest_pool->onRecycle;
    rig.lvl->itemChest_pool->onRecycle = [&](ItemChest& c, const engine::Params& p) {
      // The type is read before the original callback runs, so it has to be settled by the time
      // the pool hands the chest out.
      drops.push_back({g.play_timer.currentCount(), c.chestType()});
      handOut(c, p);
    };
    // The clock may already have ticked while the run was being entered, so ticks are measured
    // from this count and not from zero.
    const int start = g.play_timer.currentCount();
    std::vector<double> countersAfterDrop;
    while (g.play_timer.currentCount() < start + 40) {
      const size_t before = drops.size();
      ASSERT_TRUE(rig.tick());
      // At most one counter value is stored for each tick. This lines up with drops by index
      // because two chests never come in the same tick; the gap check below would catch it if they
      // did.
      if (drops.size() > before) countersAfterDrop.push_back(g.itemChest_timeCounter);
    }
    if (!unlocked) {
      EXPECT_TRUE(drops.empty());
      continue;
    }
    // The slowest run drops at ticks 7, 17, 27 and 37, so 40 ticks hold at least four chests.
    ASSERT_GE(drops.size(), 4u);
    EXPECT_EQ(drops.front().tick, start + 7);
    for (size_t i = 0; i < drops.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(drops[i].type, "normal");
      // A chest drops when the counter reaches 10 and leaves it somewhere from 0 to 5. The next
      // one therefore needs between 10 - 5 = 5 and 10 - 0 = 10 ticks, the range checked below.
      EXPECT_GE(countersAfterDrop[i], 0);
      EXPECT_LE(countersAfterDrop[i], 5);
      if (i == 0) continue;
      EXPECT_GE(drops[i].tick - drops[i - 1].tick, 5);
      EXPECT_LE(drops[i].tick - drops[i - 1].tick, 10);
    }
    // The S-class streak makes the next chest a golden one.
    HUD_TopBoard::multiplier_sClass = true;
    g.itemChest_timeCounter = 9;
    ASSERT_TRUE(rig.tick());
    ASSERT_FALSE(drops.empty());
    EXPECT_EQ(drops.back().type, "golden");
    EXPECT_EQ(drops.back().tick, g.play_timer.currentCount());
  }
}

TEST(GamePlayClocks, AFlightAwayCallsACreatureByItsCountersOrAnEmptyFieldAndFromLevelFiveAnEnemy) {
  struct Case {
    const char* what;
    int level;
    // From level 5 the event first adds one to the enemy counter: 1 becomes 2 and calls an enemy,
    // which resets it to 0, while 0 becomes 1 and calls none. Below level 5 the counter stays as
    // given.
    double creatureCounter, enemyCounter;
    // The creature that flies away is still in use when the event goes out, so a count of 1 stands
    // for a field about to be empty.
    int flying;
    bool clockStopped, tutorial;
    size_t creatures, enemies;
    double enemyAfter;
  } cases[] = {
      {"both counters at 2", 1, 2, 2, 3, false, false, 1, 0, 2},
      {"a short counter with two in the air", 1, 1, 9, 2, false, false, 0, 0, 9},
      {"a short counter with one left", 1, 1, 9, 1, false, false, 1, 0, 9},
      {"level 5: the enemy counter steps and calls an enemy", 5, 1, 1, 3, false, false, 0, 1, 0},
      {"level 5: one step is not enough", 5, 1, 0, 3, false, false, 0, 0, 1},
      {"level 5: the creature just called holds the enemy back", 5, 2, 2, 3, false, false, 1, 0, 3},
      {"the clock stopped", 5, 2, 2, 1, true, false, 0, 0, 2},
      {"a tutorial", 5, 2, 2, 1, false, true, 0, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClockRig rig(c.level);
    ASSERT_TRUE(rig.ready());
    GamePlayManager& g = *rig.g;
    g.prepSession();
    if (!c.clockStopped) g.resumePlayTime();
    GamePlayManager::tutorial_inSession = c.tutorial;
    // The creatures are placed before the counters are written, so the event finds exactly the
    // values of the case.
    for (int i = 0; i < c.flying; ++i) rig.lvl->place_a_plinkplink(400 + 150 * i, 300);
    g.plinkplink_timeCounter = c.creatureCounter;
    g.jeebjeeb_timeCounter = c.enemyCounter;
    rig.lvl->dispatchEvent(GameEvents::plinkplinkFlew);
    // The event is handled within the dispatch, so the result is read without running a frame. It
    // takes no creature off the field, hence those placed are still in the sum.
    EXPECT_EQ(rig.creatures(), size_t(c.flying) + c.creatures);
    EXPECT_EQ(rig.enemies(), c.enemies);
    EXPECT_EQ(g.jeebjeeb_timeCounter, c.enemyAfter);
  }
}

TEST(GamePlayClocks, TheTutorialsCreatureStandsOnItsRoofAndGoldComesToTheFarTowerASecondLater) {
  struct Case {
    const char* character;
    const char* roof;
    // Only the tower is fixed; the gold may come to its roof or its window, so the prefix is
    // completed with both when checked.
    const char* farTower;  // "" when nothing is placed
  } cases[] = {{"bunntail", "towerL_roof", "towerR_"},
               {"purrpaw", "towerR_roof", "towerL_"},
               {"knight", "", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.character);
    ClockRig rig;
    ASSERT_TRUE(rig.ready());
    GamePlayManager& g = *rig.g;
    g.prepSession();
    g.prepTutorialPlinkplink(c.character);
    if (!*c.roof) {
      EXPECT_EQ(rig.creatures(), 0u);
      // 70 frames is past the second after which the other two cases get their gold, so an empty
      // list means that none was scheduled.
      rig.frames(70);
      EXPECT_TRUE(rig.rewards.empty());
      continue;
    }
    EXPECT_EQ(spotsTaken(g, rig.lvl->plinkplink_pool), std::set<std::string>{c.roof});
    EXPECT_FALSE(rig.sensor(c.roof)->hasJumpingPlinkPlink) << "no search, no flag";
    rig.frames(55);
    EXPECT_TRUE(rig.rewards.empty()) << "not before the second is up";
    // 55 frames without gold and 65 with it put the reward around frame 60 without tying the test
    // to the exact frame.
    rig.frames(10);
    ASSERT_EQ(rig.rewards.size(), 1u);
    const std::string& at = rig.rewards.front();
    EXPECT_TRUE(at == std::string(c.farTower) + "roof" || at == std::string(c.farTower) + "window")
        << at;
  }
}

TEST(GamePlayClocks, TheTutorialsGoldIsDroppedWhenTheLevelIsTornDownWithinTheSecond) {
  ClockRig rig;
  ASSERT_TRUE(rig.ready());
  rig.g->prepTutorialPlinkplink("bunntail");
  // The level goes half a second into the wait. The 60 frames after it bring the total to 90, well
  // past the moment the gold was due.
  rig.frames(30);
  rig.lvl->disposeShit();
  rig.frames(60);
  EXPECT_TRUE(rig.rewards.empty());
}

TEST(GamePlayClocks, AnAppSwitchInABonusLevelStopsAndStartsOnlyTheBonusClock) {
  ClockRig rig;
  ASSERT_TRUE(rig.ready());
  GamePlayManager& g = *rig.g;
  rig.frames(30);
  rig.lvl->dispatchEvent(GameEvents::bonusLevelTriggered, std::string("drawbridge"));
  ASSERT_NE(rig.record().currentSession.find("bonusLevel"), std::string::npos);
  // The bonus clock does not start with the event itself, so up to 600 frames are allowed for the
  // change of mode.
  ASSERT_TRUE(rig.runUntil([&] { return g.bonusLevel_timer.running(); }, 600));
  // The play clock must already be stopped here, or finding it stopped after the switch would
  // prove nothing.
  ASSERT_FALSE(g.play_timer.running());
  engine::Engine& e = *rig.lvl->engine();
  // The capture opens only now, so that lines logged while the bonus level was starting are not
  // taken for those of the app switch.
  engine::LogCapture log;
  // Lifecycle changes are queued, not applied at once, so frames must run before their effect can
  // be checked.
  e.queueLifecycle(engine::Lifecycle::Deactivate);
  rig.frames(2);
  EXPECT_TRUE(log.contains("BONUS PLAY STOPPED"));
  EXPECT_FALSE(log.contains("NORMAL PLAY"));
  EXPECT_FALSE(g.bonusLevel_timer.running());
  EXPECT_FALSE(g.play_timer.running());
  e.queueLifecycle(engine::Lifecycle::Activate);
  rig.frames(2);
  EXPECT_TRUE(log.contains("BONUS PLAY STARTED"));
  // The capture still holds the lines from the deactivation, so this covers both halves of the
  // switch.
  EXPECT_FALSE(log.contains("NORMAL PLAY"));
  EXPECT_TRUE(g.bonusLevel_timer.running());
  EXPECT_FALSE(g.play_timer.running()) << "the play clock stays as it was";
}
