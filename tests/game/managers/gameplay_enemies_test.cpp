// The rules manager's enemies and storms in a built level: critical strikes, escapes (lightning,
// the sky tint, the storm at the third), the called storm and the called pack of enemies, and
// the enemy's one "jeebjeebKilled" a life in a real pool.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Log.h"
#include "engine/framework/Pool.h"
#include "engine/render/StageSize.h"
#include "game/core/GameEvents.h"
#include "game/elements/Jeebjeeb_Basic.h"
#include "game/elements/StormCloud_Basic.h"
#include "game/elements/TowerGoalSensor.h"
#include "game/sprites/HUD_BonusLevel_Icon.h"
#include "support/GameFakes.h"
#include "support/PlayRig.h"

namespace {

constexpr double W = engine::kStageWidth;

enum class Clock { Play, Bonus, None };

// A level of normal play; the play clock runs (or the bonus clock, or none) as a case asks.
struct EnemyRig {
  PlayRig rig;
  World1_InfiniteLevel* level = nullptr;
  GamePlayManager* gpm = nullptr;
  RecordingState heard;

  explicit EnemyRig(Clock clock = Clock::Play) {
    level = rig.enterRun();
    if (!level) return;
    gpm = level->gpm.get();
    for (const char* e : {GameEvents::xpEarned, GameEvents::quake, GameEvents::goldReward,
                          GameEvents::jeebjeebKilled})
      level->addEventListener(e, &heard, &RecordingState::record);
    if (clock != Clock::Play) gpm->pausePlayTime();
    if (clock == Clock::Bonus) gpm->resumeBonusPlayTime();
  }
  engine::PoolBase& pool(const char* name) const {
    for (const auto& p : level->objects().pools())
      if (p->name() == name) return *p;
    ADD_FAILURE() << "no pool " << name;
    return *level->objects().pools().front();
  }
  // An enemy from the pool, its walk-in cut short, standing at (x, y).
  Jeebjeeb_Basic* enemy(double x, double y, const std::string& facing = "right") {
    auto* j = static_cast<Jeebjeeb_Basic*>(level->jeebjeeb_pool->get({{"x", 85}, {"y", 325}}));
    rig.engine.tweens().removeTweens(j->jeebjeeb_db_image);
    j->setX(x);
    j->setY(y);
    j->directionToFace = facing;
    return j;
  }
  // The enemy's "jeebjeebKilled", as it sends it when it leaves the stage (its kill flag up).
  void escape(Jeebjeeb_Basic* j) {
    j->kill = true;
    level->dispatchEvent(GameEvents::jeebjeebKilled, engine::EventData::actor(j));
  }
  double tint() const { return level->objects().getObjectByName("stormAtmosphere")->view()->alpha; }
  size_t count(const char* type) const {
    size_t n = 0;
    for (const engine::Event& e : heard.events) n += e.type == type;
    return n;
  }
  TowerGoalSensor* sensor(const char* name) const {
    return dynamic_cast<TowerGoalSensor*>(level->objects().getObjectByName(name));
  }
};

// The lightning strikes handed out since the last look, as (x, y).
struct Strikes {
  const engine::PoolBase& pool;
  std::set<std::pair<const engine::GameObject*, uint32_t>> seen;
  explicit Strikes(const engine::PoolBase& p) : pool(p) { fresh(); }
  std::vector<std::pair<double, double>> fresh() {
    std::vector<std::pair<double, double>> out;
    for (const engine::GameObject* o : pool.inUse())
      if (seen.insert({o, o->generation()}).second) out.push_back({o->x(), o->y()});
    return out;
  }
};

using XY = std::vector<std::pair<double, double>>;

}  // namespace

TEST(GamePlayEnemies, ACriticalStrikePaysByTheClockThatRunsAndAlwaysDestroys) {
  struct Case {
    const char* what;
    Clock clock;
    size_t coins, xp;
    int fill;
  } cases[] = {{"normal play", Clock::Play, 1, 1, 5},
               {"bonus level", Clock::Bonus, 1, 0, 0},
               {"no clock", Clock::None, 0, 0, 0}};
  for (const Case& c : cases) {
    EnemyRig t(c.clock);
    ASSERT_TRUE(t.level);
    SCOPED_TRACE(c.what);
    Jeebjeeb_Basic* j = t.enemy(500, 300);
    const int fillBefore = t.level->bonusLvl_icon_jeebjeeb->fill;
    auto data = std::make_shared<GameEvents::JeebjeebAttacked>();
    data->jeebjeeb = j;
    data->spotX = 490;  // where the knight met it: the coin goes to the enemy itself
    data->spotY = 310;
    t.level->dispatchEvent(GameEvents::jeebjeebAttacked, engine::EventData::record(data));
    EXPECT_TRUE(j->isDestroyed);
    ASSERT_EQ(t.count(GameEvents::goldReward), c.coins);
    if (c.coins) {
      auto reward = t.heard.events.front().data.record<GameEvents::GoldReward>();
      ASSERT_TRUE(reward);
      EXPECT_EQ(reward->location, "onSpot");
      EXPECT_EQ(reward->spotX, 500);
      EXPECT_EQ(reward->spotY, 300);
      EXPECT_EQ(t.pool("goldcoin").inUseCount(), 1u);
    }
    ASSERT_EQ(t.count(GameEvents::xpEarned), c.xp);
    for (const engine::Event& e : t.heard.events) {
      if (e.type != GameEvents::xpEarned) continue;
      auto xp = e.data.record<GameEvents::XpEarned>();
      EXPECT_EQ(xp->amount, 2);
      EXPECT_EQ(std::get<engine::Object*>(xp->source), j);
    }
    EXPECT_EQ(t.level->bonusLvl_icon_jeebjeeb->fill - fillBefore,
              c.fill * t.level->bonusLvl_icon_jeebjeeb->fill_multiplier);
  }
}

TEST(GamePlayEnemies, EscapesStrikeLightningAtTheEdgeAndDarkenTheSkyTwiceBeforeTheStorm) {
  EnemyRig t;
  ASSERT_TRUE(t.level);
  Strikes strikes(t.pool("lightning"));
  struct Step {
    double x;
    const char* facing;
    double strikeX;
    double tint;
    int counter;
  } steps[] = {{-36, "left", 110, 0.25, 1},
               {W + 26, "right", W - 110, 0.5, 2},
               {600, "left", 600, 0.5, 0}};  // the third: the storm, whose tint is its own
  for (const Step& s : steps) {
    SCOPED_TRACE(s.x);
    t.escape(t.enemy(s.x, 700, s.facing));
    EXPECT_EQ(strikes.fresh(), (XY{{s.strikeX, 0}}));
    EXPECT_EQ(t.gpm->lightningStrikes_counter, s.counter);
    // Only the third brings the cloud, in from the side that enemy came from (it faced left:
    // it came from the right tower) and drifting its way.
    EXPECT_EQ(t.level->stormCloud->inProgress(), s.counter == 0);
    t.rig.frames(9);
    if (s.counter) {
      EXPECT_GT(t.tint(), s.tint - 0.25) << "tweening";
      EXPECT_LT(t.tint(), s.tint);
    }
    t.rig.frames(12);  // 0.3 s and more
    if (s.counter) {
      EXPECT_DOUBLE_EQ(t.tint(), s.tint);
    }
  }
  EXPECT_NEAR(t.tint(), 0.75, 1e-9) << "the storm's own tint";
  EXPECT_GT(t.level->stormCloud->x(), W) << "from the right";
  EXPECT_LT(t.level->stormCloud->body()->linearVelocity().x, 0) << "moving left";
}

TEST(GamePlayEnemies, StruckDownBonusOrStormEscapesCountLessAndSpawnByTheirOwnRule) {
  struct Case {
    const char* what;
    Clock clock;
    bool destroyed, storm;
    double creatureCounter;
    bool creatureInUse;
    size_t strikes, creatures;
    int counter;
  } cases[] = {
      {"struck down: no lightning, no count", Clock::Play, true, false, 0, true, 0, 1, 0},
      {"in a bonus level nothing happens", Clock::Bonus, false, false, 9, false, 0, 0, 0},
      {"during a storm: the strike and the count only", Clock::Play, false, true, 0, true, 1, 1, 1},
      {"a creature when its counter is at 5 and none flies", Clock::Play, true, false, 5, false, 0,
       1, 0},
      {"none below 5", Clock::Play, true, false, 4, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    EnemyRig t(c.clock);
    ASSERT_TRUE(t.level);
    SCOPED_TRACE(c.what);
    Strikes strikes(t.pool("lightning"));
    if (c.creatureInUse) t.level->place_a_plinkplink(85, 325);
    t.gpm->plinkplink_timeCounter = c.creatureCounter;
    if (c.storm) t.level->stormCloud->body()->setEnabled(true);
    Jeebjeeb_Basic* j = t.enemy(600, 800);
    j->isDestroyed = c.destroyed;
    t.escape(j);
    EXPECT_EQ(strikes.fresh().size(), c.strikes);
    EXPECT_EQ(t.gpm->lightningStrikes_counter, c.counter);
    EXPECT_EQ(t.level->plinkplink_pool->inUseCount(), c.creatures);
    t.rig.frames(30);
    EXPECT_EQ(t.tint(), 0) << "no tint step";
  }
}

TEST(GamePlayEnemies, ACalledStormDuringAStormStrikesOnceAndTheNextEscapeBringsTheStorm) {
  EnemyRig t;
  ASSERT_TRUE(t.level);
  Strikes strikes(t.pool("lightning"));
  t.level->stormCloud->body()->setEnabled(true);
  t.level->dispatchEvent(GameEvents::callStorm, 500.0);
  EXPECT_EQ(strikes.fresh(), (XY{{500, 0}}));
  EXPECT_EQ(t.gpm->lightningStrikes_counter, 3) << "waits for the storm's end";
  t.rig.frames(30);
  EXPECT_EQ(t.tint(), 0);
  // The storm over, the first escape starts the next one at once.
  t.level->stormCloud->body()->setEnabled(false);
  t.escape(t.enemy(-40, 300, "right"));
  EXPECT_EQ(strikes.fresh(), (XY{{110, 0}}));
  EXPECT_EQ(t.gpm->lightningStrikes_counter, 0);
  t.rig.frames(30);
  EXPECT_NE(t.tint(), 0.25) << "the storm's tint, not an escape's step";
}

TEST(GamePlayEnemies, ACalledStormOutOfAStormStrikesAndStartsItWhateverTheClock) {
  for (Clock clock : {Clock::Play, Clock::None}) {
    EnemyRig u(clock);
    Strikes s(u.pool("lightning"));
    u.gpm->lightningStrikes_counter = 1;
    u.level->dispatchEvent(GameEvents::callStorm, 321.0);
    EXPECT_EQ(s.fresh(), (XY{{321, 0}}));
    EXPECT_EQ(u.gpm->lightningStrikes_counter, 0);
  }
}

TEST(GamePlayEnemies, SummonedEnemiesShakeAndTakeEveryFreeSpotLoggingTheRest) {
  struct Case {
    std::vector<const char*> takenByCreature, takenByEnemy;
    size_t placed, logged;
  } cases[] = {
      {{"towerL_roof"}, {"towerR_window"}, 2, 2},
      {{}, {}, 4, 0},
      {{"towerL_roof", "towerL_window"}, {"towerR_roof", "towerR_window"}, 0, 4},
  };
  for (const Case& c : cases) {
    EnemyRig t(Clock::None);
    ASSERT_TRUE(t.level);
    for (const char* s : c.takenByCreature) t.sensor(s)->hasJumpingPlinkPlink = true;
    for (const char* s : c.takenByEnemy) t.sensor(s)->hasJumpingJeebjeeb = true;
    engine::LogCapture log;
    t.level->dispatchEvent(GameEvents::summonJeebjeebs);
    SCOPED_TRACE(c.placed);
    EXPECT_EQ(log.count("NO SPOT AVAILABLE"), c.logged);
    EXPECT_EQ(t.level->jeebjeeb_pool->inUseCount(), c.placed);
    ASSERT_EQ(t.count(GameEvents::quake), 1u);
    EXPECT_EQ(t.heard.events.front().data.number(), 20);
    // Each on a spot of its own, every spot now taken.
    std::set<std::pair<double, double>> at;
    t.level->jeebjeeb_pool->forEachInUse([&](Jeebjeeb_Basic& j) { at.insert({j.x(), j.y()}); });
    EXPECT_EQ(at.size(), c.placed);
    for (const char* s : {"towerL_roof", "towerL_window", "towerR_roof", "towerR_window"})
      EXPECT_TRUE(t.sensor(s)->hasJumpingPlinkPlink || t.sensor(s)->hasJumpingJeebjeeb) << s;
  }
}

TEST(GamePlayEnemies, AnEnemyLeavingTheStageIsKilledOnceAndAClearedFieldKillsNone) {
  EnemyRig t(Clock::None);
  ASSERT_TRUE(t.level);
  Jeebjeeb_Basic* gone = t.enemy(300, 300);
  Jeebjeeb_Basic* stays = t.enemy(700, 300);
  gone->setX(-60);  // out to the left, resting there until the pool takes it back
  t.rig.frames(5);
  ASSERT_EQ(t.count(GameEvents::jeebjeebKilled), 1u);
  for (const engine::Event& e : t.heard.events)
    if (e.type == GameEvents::jeebjeebKilled) {
      EXPECT_EQ(e.data.actor<Jeebjeeb_Basic>(), gone);
    }
  EXPECT_TRUE(gone->isDisposed) << "back in its pool";
  EXPECT_FALSE(stays->isDisposed);
  // Clearing the field returns the rest without a word.
  t.gpm->prepSession();
  t.rig.frames(5);
  EXPECT_EQ(t.count(GameEvents::jeebjeebKilled), 1u);
  EXPECT_EQ(t.level->jeebjeeb_pool->inUseCount(), 0u);
}
