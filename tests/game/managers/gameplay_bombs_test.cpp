// Bombs in a run: from the level that unlocks them (20) the play clock drops one at its first
// tick and then one every 5 to 10 ticks, never without the unlock and never in a tutorial; and
// the storm cloud the level builds answers the console's "startStorm" and "endStorm".
#include <gtest/gtest.h>

#include "engine/framework/Console.h"
#include "game/configs/Unlockables.h"
#include "game/elements/Jeebomb.h"
#include "game/elements/StormCloud_Basic.h"
#include "support/PlayRig.h"

namespace {

constexpr int kTick = 60;  // frames a play-clock second

// A player past the tutorial at `level`, with the bomb unlocked when `bombs`.
SaveGame bombRecord(int level, bool bombs) {
  SaveGame r = normalPlayRecord();
  r.currentLevel = level;
  if (bombs)
    r.unlocked_gameElements.addIfAbsent("jeebomb", GameElement(Unlockables::JEEBOMB_BASIC));
  return r;
}

}  // namespace

TEST(GamePlayBombs, TheClockDropsABombAtOnceThenEveryFiveToTenSeconds) {
  struct Case {
    const char* what;
    int level;
    bool unlocked;
    bool tutorialAfter;  // the tutorial flag raised after the first bomb
    bool drops;
  } cases[] = {
      {"level 20, unlocked", 20, true, false, true},
      {"unlocked, then a tutorial", 20, true, true, true},
      {"level 19, not unlocked", 19, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayRig rig(bombRecord(c.level, c.unlocked));
    World1_InfiniteLevel* level = rig.enterRun();
    ASSERT_TRUE(level && level->jeebomb_pool);
    std::vector<int> drops;
    int frame = 0;
    auto handOut = level->jeebomb_pool->onRecycle;
    level->jeebomb_pool->onRecycle = [&](Jeebomb& b, const engine::Params& p) {
      drops.push_back(frame);
      handOut(b, p);
    };
    for (; frame < 60 * kTick; ++frame) {
      // No creature lives to fall out and end the run.
      if (frame % kTick == 0) level->plinkplink_pool->killAll();
      rig.frames(1);
      if (c.tutorialAfter && drops.size() == 1) GamePlayManager::tutorial_inSession = true;
    }
    if (!c.drops) {
      EXPECT_TRUE(drops.empty());
      continue;
    }
    ASSERT_FALSE(drops.empty());
    EXPECT_LE(drops.front(), kTick + 1) << "the counter starts at ten";
    if (c.tutorialAfter) {
      EXPECT_EQ(drops.size(), 1u);
      continue;
    }
    ASSERT_GE(drops.size(), 6u);
    for (size_t i = 1; i < drops.size(); ++i) {
      const int gap = drops[i] - drops[i - 1];
      EXPECT_GE(gap, 5 * kTick - 1) << i;
      EXPECT_LE(gap, 10 * kTick + 1) << i;
    }
    // Each bomb chose its own start and sank from it.
    level->jeebomb_pool->forEachInUse([](Jeebomb& b) {
      EXPECT_GE(b.x(), 180);
      EXPECT_LE(b.x(), 1334 - 180);
      EXPECT_EQ(b.group(), 3);
      EXPECT_TRUE(b.drawBridge) << "the bomb found the level's bridge";
    });
  }
}

TEST(GamePlayBombs, TheConsoleStartsAndEndsTheLevelsStorm) {
  PlayRig rig;
  World1_InfiniteLevel* level = rig.enterRun();
  ASSERT_TRUE(level && level->stormCloud);
  StormCloud_Basic& cloud = *level->stormCloud;
  const engine::GameObject* tint = level->objects().getObjectByName("stormAtmosphere");
  ASSERT_TRUE(tint && tint->view());
  EXPECT_EQ(cloud.stormAtmosphere, tint->view());
  EXPECT_FALSE(cloud.inProgress());
  rig.engine.console().execute("startStorm");
  rig.frames(1);
  EXPECT_TRUE(cloud.inProgress());
  EXPECT_EQ(cloud.step(), -1) << "from the right edge";
  rig.frames(19);
  EXPECT_FLOAT_EQ(tint->view()->alpha, 0.75f);
  rig.engine.console().execute("endStorm");
  rig.frames(20);
  EXPECT_FLOAT_EQ(tint->view()->alpha, 0);
  EXPECT_FALSE(cloud.inProgress());
}
