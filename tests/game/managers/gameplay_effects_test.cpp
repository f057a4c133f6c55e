// The rules manager's smaller duties in a built level: the screen shake, the trail dots behind
// flying creatures, the XP labels and the bonus-icon fill step of every XP event, the effect
// events' one-shots and sounds, and the knights' way home.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "engine/framework/Pool.h"
#include "engine/render/StageSize.h"
#include "engine/tween/Tween.h"
#include "game/configs/Unlockables.h"
#include "game/configs/Utils.h"
#include "game/core/GameEvents.h"
#include "game/elements/Jeebjeeb_Basic.h"
#include "game/elements/Plinkplink_Basic.h"
#include "game/sprites/HUD_BonusLevel_Icon.h"
#include "game/sprites/HUD_XP.h"
#include "game/sprites/Row_Bunntails.h"
#include "game/sprites/Row_Purrpaws.h"
#include "support/PlayRig.h"

namespace {

constexpr double W = engine::kStageWidth;

// A level of normal play with its play clock held, so nothing spawns and no knight returns
// unless a test asks.
struct EffectsRig {
  // Declared first, the rig is built before the pointers are set. They own nothing and are good
  // only while it lives.
  PlayRig rig;
  World1_InfiniteLevel* level = nullptr;
  GamePlayManager* gpm = nullptr;

  // `atTitle` changes the record once the title has had its say (it empties the unlocked
  // bonus levels' fills), before the run is built.
  explicit EffectsRig(const SaveGame& record = normalPlayRecord(),
                      const std::function<void(SaveGame&)>& atTitle = {})
      : rig(record) {
    if (atTitle) atTitle(rig.record());
    level = rig.enterRun();
    // A failed run leaves both pointers null, which is why each test asserts the level before
    // anything else.
    if (!level) return;
    gpm = level->gpm.get();
    gpm->pausePlayTime();
  }
  engine::PoolBase& pool(const char* name) const {
    for (const auto& p : level->objects().pools())
      if (p->name() == name) return *p;
    // The function returns a reference and so has no null to give. A wrong name is recorded as a
    // failure and the first pool stands in, letting the test end with a report instead of a crash.
    ADD_FAILURE() << "no pool " << name;
    return *level->objects().pools().front();
  }
  void send(const char* event, engine::EventData data = {}) { level->dispatchEvent(event, data); }
  void sendSpot(const char* event, double x, double y) {
    send(event,
         engine::EventData::record(std::make_shared<GameEvents::Spot>(GameEvents::Spot{x, y})));
  }
  // The source is either a tower spot's name or a pointer to the object that earned the XP; the
  // label's place and direction follow from which one it is.
  void sendXp(int amount, GameEvents::XpSource source) {
    send(GameEvents::xpEarned, engine::EventData::record(std::make_shared<GameEvents::XpEarned>(
                                   GameEvents::XpEarned{amount, std::move(source)})));
  }
};

// The objects a pool handed out since the last look (a reused object counts anew).
struct HandOuts {
  const engine::PoolBase& pool;
  std::set<std::pair<const engine::GameObject*, uint32_t>> seen;
  // The first look is thrown away: it marks everything already in use, so the next call returns
  // only what came after construction.
  explicit HandOuts(const engine::PoolBase& p) : pool(p) { fresh(); }
  std::vector<const engine::GameObject*> fresh() {
    std::vector<const engine::GameObject*> out;
    // An object is known by its address together with its generation, since a pool may hand out
    // the same address again. Only objects in use are scanned, so one that came and went between
    // two looks is missed.
    for (const engine::GameObject* o : pool.inUse())
      if (seen.insert({o, o->generation()}).second) out.push_back(o);
    return out;
  }
};

}  // namespace

TEST(GamePlayEffects, AQuakeReplacesWhatIsLeftAndShakesWithinTenPixels) {
  EffectsRig t;
  ASSERT_TRUE(t.level);
  struct Case {
    // With 25 then 5, three frames leave 22 and the second quake sets 5, which rules out both the
    // larger value and the sum of 27. With 5 then 25, the 2 left are replaced by 25.
    int first, second;
  } cases[] = {{25, 5}, {5, 25}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << " then " << c.second);
    t.send(GameEvents::quake, c.first);
    t.rig.frames(3);
    EXPECT_EQ(t.gpm->screenShake_duration, c.first - 3);
    t.send(GameEvents::quake, c.second);
    EXPECT_EQ(t.gpm->screenShake_duration, c.second);
    bool moved = false;
    for (int f = 0; f < c.second; ++f) {
      t.rig.frames(1);
      EXPECT_LE(std::abs(t.level->x), 10.f);
      EXPECT_LE(std::abs(t.level->y), 10.f);
      // Movement is gathered over the whole shake, so one frame at rest does not fail the test.
      moved = moved || t.level->x != 0 || t.level->y != 0;
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(t.gpm->screenShake_duration, 0);
    // The count reaches 0 on the last shaken frame, and it takes one frame more to put the level
    // back at its origin.
    t.rig.frames(1);
    EXPECT_EQ(t.level->x, 0.f);
    EXPECT_EQ(t.level->y, 0.f);
  }
}

TEST(GamePlayEffects, AHoldKeepsTheShakeForLaterAndTheDisplayAtRest) {
  EffectsRig t;
  ASSERT_TRUE(t.level);
  t.send(GameEvents::quake, 10);
  t.level->isPaused = true;
  t.rig.frames(5);
  EXPECT_EQ(t.level->x, 0.f);
  EXPECT_EQ(t.level->y, 0.f);
  // Five held frames take nothing off the 10, and the first free one brings it to 9, so the hold
  // delays the shake and does not shorten it.
  EXPECT_EQ(t.gpm->screenShake_duration, 10);
  t.level->isPaused = false;
  t.rig.frames(1);
  EXPECT_EQ(t.gpm->screenShake_duration, 9);
}

TEST(GamePlayEffects, FlyingCreaturesLeaveADotEveryTenFramesOfTheirKnightsKind) {
  EffectsRig t;
  ASSERT_TRUE(t.level);
  struct Case {
    const char* what;
    const char* facing;
    bool jumped, atGoal;
    // An expression does not stop the trail by itself: "justJumped" keeps it, while "gotHurt" and
    // "wrongWay" end it.
    const char* expression;
    const char* dot;  // the trail pool, or null: no dots
  } cases[] = {
      {"right-bound", "right", true, false, "", "plinktrail_bunntail"},
      {"left-bound", "left", true, false, "justJumped", "plinktrail_purrpaw"},
      {"at its goal", "right", true, true, "", nullptr},
      {"hurt", "left", true, false, "gotHurt", nullptr},
      {"turned back", "right", true, false, "wrongWay", nullptr},
      {"not yet jumped", "left", false, false, "", nullptr},
  };
  std::vector<Plinkplink_Basic*> creatures;
  double x = 300;
  for (const Case& c : cases) {
    auto* p = static_cast<Plinkplink_Basic*>(t.level->plinkplink_pool->get({{"x", x}, {"y", 200}}));
    // Held where it is: its walk-in (and the take-off that follows it) cut short.
    t.rig.engine.tweens().removeTweens(p->plinkplink_db_image);
    p->setX(x);
    p->setY(200);
    // Which knight's dots appear is decided by the facing alone: right leaves the bunntail's, left
    // the purrpaw's. The flags are written by hand so that each row differs in the one condition
    // it names.
    p->directionToFace = c.facing;
    p->hasJumped = c.jumped;
    p->hasReachedGoal = c.atGoal;
    p->newExpression = c.expression;
    creatures.push_back(p);
    x += 100;
  }
  t.rig.frames(1);  // the expressions take effect
  // Both watchers are made after the settling frame, so a dot left during it is already marked as
  // seen.
  HandOuts bunntailDots(t.pool("plinktrail_bunntail")), purrpawDots(t.pool("plinktrail_purrpaw"));
  // Starting the count from 0 puts the dots on frames 10, 20 and 30 of the loop.
  t.gpm->plinktrail_timeCounter = 0;
  for (int frame = 1; frame <= 30; ++frame) {
    t.rig.frames(1);
    const auto b = bunntailDots.fresh(), p = purrpawDots.fresh();
    SCOPED_TRACE(frame);
    if (frame % 10 != 0) {
      EXPECT_TRUE(b.empty() && p.empty());
      continue;
    }
    // Two of the six creatures qualify, one for each pool. Exactly one new dot in each therefore
    // also proves that the other four left none.
    ASSERT_EQ(b.size(), 1u);
    ASSERT_EQ(p.size(), 1u);
    for (size_t i = 0; i < creatures.size(); ++i) {
      if (!cases[i].dot) continue;
      const engine::GameObject* dot =
          std::string(cases[i].dot) == "plinktrail_bunntail" ? b[0] : p[0];
      SCOPED_TRACE(cases[i].what);
      EXPECT_EQ(dot->x(), creatures[i]->x());
      EXPECT_EQ(dot->y(), creatures[i]->y());
    }
  }
}

TEST(GamePlayEffects, XpLabelsStandBySourceAndEveryXpEventFillsTheUnlockedIcons) {
  SaveGame record = normalPlayRecord();
  record.unlocked_bonusLevels.addIfAbsent("drawbridge", Unlockables::ITEM_BONUSLEVEL_DRAWBRIDGE);
  record.unlocked_bonusLevels.addIfAbsent("jeebjeeb", Unlockables::ITEM_BONUSLEVEL_JEEBJEEB);
  EffectsRig t(record, [](SaveGame& r) { r.currentFill_drawbridge = 10; });
  ASSERT_TRUE(t.level);
  t.rig.frames(10);  // past the level's own zero refresh
  auto sensor = [&](const char* name) { return t.level->objects().getObjectByName(name); };
  auto* enemy = static_cast<Jeebjeeb_Basic*>(t.level->jeebjeeb_pool->get({{"x", 500}, {"y", 300}}));
  auto* creature =
      static_cast<Plinkplink_Basic*>(t.level->plinkplink_pool->get({{"x", 640}, {"y", 260}}));
  // Without its tweens the creature stays put, so the position copied into the table below is
  // still right when its case is sent.
  t.rig.engine.tweens().removeTweens(creature->plinkplink_db_image);
  creature->setX(640);
  creature->setY(260);
  struct Case {
    const char* what;
    GameEvents::XpSource source;
    bool label;
    // Tower labels stand 100 pixels from the sensor towards the middle of the stage, so the sign
    // changes with the side. Roof labels use a fixed height of 50, window labels the sensor's own,
    // and those of creatures and enemies stand 100 above them.
    double x, y;
    const char* direction;
  } cases[] = {
      {"left roof", std::string("towerL_roof"), true, sensor("towerL_roof")->x() + 100, 50,
       "right"},
      {"left window", std::string("towerL_window"), true, sensor("towerL_window")->x() + 100,
       sensor("towerL_window")->y(), "right"},
      {"right roof", std::string("towerR_roof"), true, sensor("towerR_roof")->x() - 100, 50,
       "left"},
      {"right window", std::string("towerR_window"), true, sensor("towerR_window")->x() - 100,
       sensor("towerR_window")->y(), "left"},
      {"zero refresh", std::string("bonusLevel"), false, 0, 0, ""},
      {"enemy", static_cast<engine::Object*>(enemy), true, enemy->x(), enemy->y() - 100, "up"},
      {"creature", static_cast<engine::Object*>(creature), true, creature->x(), creature->y() - 100,
       "up"},
  };
  HandOuts labels(t.pool("hud_xp"));
  HUD_BonusLevel_Icon* drawbridge = t.level->bonusLevelIcon("drawbridge");
  ASSERT_TRUE(drawbridge);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All cases share one level and each event adds to the fills, so every case compares with the
    // values just before it and not with fixed totals.
    const int fillBefore = t.rig.record().currentFill_drawbridge;
    const int jeebBefore = t.rig.record().currentFill_jeebjeeb;
    const int bunntailBefore = t.rig.record().currentFill_bunntail;
    const bool firstKillBefore = t.rig.record().firstJeebjeebKilled;
    // The zero refresh sends an amount of 0 and must still move the gauges by the same 2, which
    // shows that the step does not depend on the XP.
    t.sendXp(c.label ? 2 : 0, c.source);
    const auto placed = labels.fresh();
    // One fill step (2) for every unlocked icon, whatever the amount; none for the others.
    EXPECT_EQ(t.rig.record().currentFill_drawbridge, fillBefore + 2);
    EXPECT_EQ(drawbridge->fill, fillBefore + 2);
    EXPECT_EQ(t.rig.record().currentFill_jeebjeeb, jeebBefore + 2);
    EXPECT_EQ(t.rig.record().currentFill_bunntail, bunntailBefore);
    // The flag is raised by the enemy case and stays up, so the creature case after it must still
    // find it true. The name is wrapped in a string because comparing two char pointers would
    // compare addresses.
    EXPECT_EQ(t.rig.record().firstJeebjeebKilled,
              firstKillBefore || std::string(c.what) == "enemy");
    if (!c.label) {
      EXPECT_TRUE(placed.empty());
      continue;
    }
    ASSERT_EQ(placed.size(), 1u);
    auto* label = static_cast<const HUD_XP*>(placed[0]);
    EXPECT_DOUBLE_EQ(label->x(), c.x);
    EXPECT_DOUBLE_EQ(label->y(), c.y);
    EXPECT_EQ(label->amount, 2);
    EXPECT_EQ(label->direction, c.direction);
  }
}

TEST(GamePlayEffects, AnXpEventThatCompletesALevelHasItsLevelUpDoneBeforeItsLabelShows) {
  SaveGame record = normalPlayRecord();
  record.currentXP = 3;  // level 2 needs 4
  EffectsRig t(record);
  ASSERT_TRUE(t.level);
  t.rig.frames(10);  // past the level's own zero refresh
  const engine::PoolBase& labels = t.pool("hud_xp");
  const size_t before = labels.inUseCount();
  // The labels standing when each event of the level-up goes out.
  std::vector<std::pair<std::string, size_t>> seen;
  // Noting the label count at every event turns the order of work inside one call into something
  // that can be checked afterwards.
  t.level->setDispatchObserver([&](std::string_view type, const engine::EventData&) {
    seen.emplace_back(type, labels.inUseCount());
  });
  t.sendXp(2, std::string("towerR_roof"));
  // The observer refers to this test's locals, so it is taken off as soon as the event has been
  // handled.
  t.level->setDispatchObserver({});
  EXPECT_EQ(t.rig.record().currentLevel, 2);
  EXPECT_EQ(labels.inUseCount(), before + 1) << "its label came after all";
  for (const char* step : {GameEvents::levelUp, GameEvents::bridgeStrengthened}) {
    auto it =
        std::find_if(seen.begin(), seen.end(), [&](const auto& e) { return e.first == step; });
    ASSERT_NE(it, seen.end()) << step;
    // A count equal to the starting one means that the label was not yet placed when this step
    // went out; had it come first, the count would be one higher.
    EXPECT_EQ(it->second, before) << step << " went out before the label was placed";
  }
}

TEST(GamePlayEffects, AVisibleIconStopsAtAFullGaugeAndAHiddenOneGoesOnCounting) {
  SaveGame record = normalPlayRecord();
  record.unlocked_bonusLevels.addIfAbsent("drawbridge", Unlockables::ITEM_BONUSLEVEL_DRAWBRIDGE);
  // The fills are set at this point because the title would have emptied the unlocked one if it
  // had been in the starting record.
  EffectsRig t(record, [](SaveGame& r) {
    r.currentFill_drawbridge = 98;
    r.currentFill_bunntail = 98;
  });
  ASSERT_TRUE(t.level);
  HUD_BonusLevel_Icon* shown = t.level->bonusLevelIcon("drawbridge");
  HUD_BonusLevel_Icon* hidden = t.level->bonusLevelIcon("bunntail");
  ASSERT_TRUE(shown && hidden && shown->visible && !hidden->visible);
  // This is read before the test runs a frame, so the level's own zero refresh has not yet added
  // its step to the 98.
  EXPECT_EQ(shown->fill, 98);
  shown->updateFill(1);
  shown->updateFill(3);
  hidden->updateFill(1);
  hidden->updateFill(3);
  // Each unit is worth 2. The first update takes the visible icon from 98 to 100 and the second
  // can't take it further. Its record stays at 98, so the step that fills the gauge is not saved.
  EXPECT_EQ(shown->fill, 100);
  EXPECT_EQ(t.rig.record().currentFill_drawbridge, 98);
  // The hidden icon has no ceiling: 98 + 1 * 2 + 3 * 2 = 106, and the record follows it.
  EXPECT_EQ(hidden->fill, 106);
  EXPECT_EQ(t.rig.record().currentFill_bunntail, 106);
}

TEST(GamePlayEffects, EffectEventsPlaceTheirOneShotsAndPanTheirSounds) {
  EffectsRig t;
  ASSERT_TRUE(t.level);
  struct Case {
    const char* event;
    const char* pool;
    const char* sound;  // or null
  } cases[] = {
      {GameEvents::swordsClashed, "swordClash", "loud_sword_clash"},
      {GameEvents::stubbed, "stub", "bridge_stub"},
      {GameEvents::poofed, "puffCloud", nullptr},
      {GameEvents::itemCorrupted, "jeebBlob", nullptr},
      {GameEvents::plinkCaughtInStorm, "stormWaterDrop", nullptr},
  };
  engine::SoundManager& sounds = t.rig.engine.sounds();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    HandOuts effects(t.pool(c.pool));
    // Silencing everything first means that a sound found playing below was started by this event
    // and not by an earlier case.
    sounds.stopAll();
    t.sendSpot(c.event, 400, 321);
    const auto placed = effects.fresh();
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0]->x(), 400);
    EXPECT_EQ(placed[0]->y(), 321);
    if (c.sound) EXPECT_TRUE(sounds.isPlaying(c.sound));
  }
  // The volume can still be read after later cases have stopped all sounds, so it is checked once
  // here.
  EXPECT_DOUBLE_EQ(sounds.volume("loud_sword_clash"), 0.1);

  EXPECT_DOUBLE_EQ(Utils::soundPan(0), -1);
  EXPECT_DOUBLE_EQ(Utils::soundPan(W / 2), 0);
  EXPECT_DOUBLE_EQ(Utils::soundPan(W), 1);
  // Pan runs in a straight line from -1 at the left edge to 1 at the right: a quarter of the width
  // gives 2 * 0.25 - 1 = -0.5.
  EXPECT_DOUBLE_EQ(Utils::soundPan(W / 4), -0.5);
}

namespace {

// One launch row and its twin operations on the manager.
struct Side {
  // The two rows hold different knight types, so the access is wrapped in functions that speak of
  // the common base. One test body can then run for both sides.
  const char* what;
  std::function<std::vector<Knight_Basic*>(World1_InfiniteLevel&)> all;
  std::function<std::vector<Knight_Basic*>(World1_InfiniteLevel&)> standing;
  std::function<void(World1_InfiniteLevel&, Knight_Basic*)> launch;
  // These are member pointers, called on a manager as (gpm.*returnSome)(n). An argument of 0 asks
  // for one timed step, a positive one for that many knights at once.
  void (GamePlayManager::*returnSome)(int);
  void (GamePlayManager::*returnAll)();
  int GamePlayManager::*ammo;
};

template <class K>
Side sideOf(const char* what, LaunchRow<K>* (*row)(World1_InfiniteLevel&),
            void (GamePlayManager::*returnSome)(int), void (GamePlayManager::*returnAll)(),
            int GamePlayManager::*ammo) {
  // A vector of derived pointers does not convert to a vector of base pointers, so the elements
  // are copied. The result is a snapshot: later launches don't change it, and the standing list
  // has to be asked for again.
  auto knights = [](const std::vector<K*>& v) {
    return std::vector<Knight_Basic*>(v.begin(), v.end());
  };
  // The functions outlive this call, so they capture the row accessor and the helper by value.
  return {what, [=](World1_InfiniteLevel& l) { return knights(row(l)->all); },
          [=](World1_InfiniteLevel& l) { return knights(row(l)->standing); },
          // What the row does on a release: the launch, and the knight leaves the standing list.
          [=](World1_InfiniteLevel& l, Knight_Basic* k) {
            LaunchRow<K>* r = row(l);
            k->jump(1, k->inRow_sprite()->x, r->referenceY());
            // The cast back to K is only valid for a knight of this same row, so callers must take
            // it from the side's own list. Without the removal the knight would be away and still
            // be counted as standing.
            std::erase(r->standing, static_cast<K*>(k));
          },
          returnSome, returnAll, ammo};
}

// The knight type is spelled out because it can't be deduced from a lambda. The lambdas capture
// nothing, so they convert to the plain function pointer that sideOf takes.
const Side kSides[] = {
    sideOf<Bunntail_Basic>(
        "bunntails",
        [](World1_InfiniteLevel& l) -> LaunchRow<Bunntail_Basic>* { return l.bunntailsRow(); },
        &GamePlayManager::returnBunntails, &GamePlayManager::returnAllBunntails,
        &GamePlayManager::bunntails_ammo),
    sideOf<Purrpaw_Basic>(
        "purrpaws",
        [](World1_InfiniteLevel& l) -> LaunchRow<Purrpaw_Basic>* { return l.purrpawsRow(); },
        &GamePlayManager::returnPurrpaws, &GamePlayManager::returnAllPurrpaws,
        &GamePlayManager::purrpaws_ammo),
};

}  // namespace

TEST(GamePlayEffects, AnAwayKnightComesHomeAfterItsTimedSteps) {
  for (const Side& s : kSides) {
    for (double rate : {1.0, 0.75}) {
      SCOPED_TRACE(testing::Message() << s.what << " at " << rate);
      EffectsRig t;
      ASSERT_TRUE(t.level);
      Knight_Basic* k = s.all(*t.level)[0];
      k->spawnRate = rate;
      s.launch(*t.level, k);
      ASSERT_TRUE(k->isAway);
      // A knight is home once its counter reaches 7. At rate 1 that is step 7; at 0.75 nine steps
      // give 6.75, which is short, and the tenth gives 7.5.
      const int homeOn = rate == 1.0 ? 7 : 10;
      for (int step = 1; step < homeOn; ++step) (t.gpm->*s.returnSome)(0);
      EXPECT_TRUE(k->isAway);
      // One step before the return the counter stands at 6 or at 6.75, and the knight is still
      // away.
      EXPECT_DOUBLE_EQ(k->returnTime_counter, rate * (homeOn - 1));
      (t.gpm->*s.returnSome)(0);
      EXPECT_FALSE(k->isAway);
      EXPECT_EQ(k->returnTime_counter, 0);
      EXPECT_EQ(s.standing(*t.level).size(), 4u);
    }
  }
}

TEST(GamePlayEffects, KnightsSentHomeAtOnceGoFirstCreatedFirst) {
  for (const Side& s : kSides) {
    SCOPED_TRACE(s.what);
    EffectsRig t;
    ASSERT_TRUE(t.level);
    GamePlayManager& g = *t.gpm;
    // The copy keeps the order of creation and is not touched by launches, so its indexes name the
    // same knights throughout.
    const std::vector<Knight_Basic*> all = s.all(*t.level);
    ASSERT_EQ(all.size(), 4u);
    ASSERT_EQ(g.*s.ammo, 4);

    // Nobody away: a count or a timed step changes nothing.
    (g.*s.returnSome)(1);
    (g.*s.returnSome)(0);
    // With nobody away neither kind of call may leave time on a counter, or the next launched
    // knight would come home early.
    for (Knight_Basic* k : all) EXPECT_EQ(k->returnTime_counter, 0);
    EXPECT_EQ(s.standing(*t.level).size(), 4u);

    // Three away (the last three launched first): two go home, the earliest created.
    for (int i : {3, 2, 1}) s.launch(*t.level, all[size_t(i)]);
    (g.*s.returnSome)(2);
    EXPECT_FALSE(all[1]->isAway);
    EXPECT_FALSE(all[2]->isAway);
    // The launch order was 3, 2, 1, so going by launch would have sent 3 and 2 home. Finding 3
    // still away shows that creation order decides.
    EXPECT_TRUE(all[3]->isAway);

    // All four away with an ammo of 4: every one home at once.
    for (Knight_Basic* k : all)
      if (!k->isAway) s.launch(*t.level, k);
    // With an empty row and an ammo of 4 the row lacks all four, so the call below has the whole
    // row to bring back.
    ASSERT_TRUE(s.standing(*t.level).empty());
    (g.*s.returnAll)();
    for (Knight_Basic* k : all) EXPECT_FALSE(k->isAway);
    EXPECT_EQ(s.standing(*t.level).size(), 4u);

    // The row lacks none against the ammo: a timed step instead, which only advances.
    g.*s.ammo = 3;
    // One launch leaves three standing, which equals the lowered ammo of 3, so there is no knight
    // to send home at once.
    s.launch(*t.level, all[0]);
    (g.*s.returnAll)();
    EXPECT_TRUE(all[0]->isAway);
    // Exactly one spawnRate on the counter shows that the call fell back to a single timed step.
    EXPECT_EQ(all[0]->returnTime_counter, all[0]->spawnRate);
  }
}
