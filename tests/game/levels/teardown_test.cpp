// A level's teardown and restart: a disposal releases what the level built once and leaves a
// level that is still current harmless; timers the level started die with its run; restarts
// travel through the one loader of the run; a second run from the title is built 1000 ms after
// its loader starts and only that loader reacts.
#include <gtest/gtest.h>

#include <sstream>
#include "engine/core/Log.h"

#include "engine/framework/Engine.h"
#include "engine/framework/EventTrace.h"
#include "engine/framework/StateObjects.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "support/PlayRig.h"

TEST(LevelTeardown, DisposalInsideTheFadersDelayStopsEveryTimerOfTheLevel) {
  for (const bool dispose : {false, true}) {
    SCOPED_TRACE(dispose ? "torn down at once" : "left alone");
    PlayRig rig;
    auto* events = new std::ostringstream;
    rig.engine.eventTrace().setSink(std::unique_ptr<std::ostream>(events));
    World1_InfiniteLevel* level = rig.enterRun();
    ASSERT_TRUE(level);
    EXPECT_FLOAT_EQ(level->screen_fader->alpha, 1);
    if (dispose) level->disposeShit();
    rig.frames(40);
    ASSERT_EQ(rig.level(), level);
    // Torn down inside the 100 ms, neither the fade-in nor the XP refresh reaches the level.
    EXPECT_FLOAT_EQ(level->screen_fader->alpha, dispose ? 1 : 0);
    EXPECT_EQ(events->str().find("\"event\":\"xpEarned\"") != std::string::npos, !dispose);
  }
}

TEST(LevelTeardown, TwiceReleasesOnceAndTheTornDownLevelIdles) {
  PlayRig rig;
  World1_InfiniteLevel* level = rig.enterRun();
  ASSERT_TRUE(level);
  rig.frames(70);  // the play clock has ticked: a creature stands on a spot
  EXPECT_GE(level->plinkplink_pool->inUseCount(), 1u);
  level->disposeShit();
  EXPECT_TRUE(level->isDisposing());
  EXPECT_EQ(level->plinkplink_pool->inUseCount(), 0u);
  EXPECT_EQ(level->objects().size(), 0u);
  EXPECT_EQ(level->listenerCount("xpEarned"), 0u);
  EXPECT_FALSE(level->engine()->hasEventListener(engine::app_events::kDeactivate));
  // Only the fader is left.
  EXPECT_EQ(level->numChildren(), 1);
  EXPECT_EQ(level->getChildAt(0), level->screen_fader);
  level->disposeShit();
  EXPECT_EQ(level->numChildren(), 1);
  // Still current and updated for a while: nothing happens, its commands are gone.
  engine::LogCapture log;
  level->engine()->queueConsoleLine("restartGame");
  rig.frames(120);
  EXPECT_EQ(rig.level(), level);
  EXPECT_EQ(level->objects().size(), 0u);
  EXPECT_EQ(level->plinkplink_pool->inUseCount(), 0u);
  EXPECT_TRUE(log.contains("console: unknown command 'restartGame'"));
  // A late hand-out on the torn-down level finds its layer and leaves again.
  level->place_a_goldcoin(156.7, 370);
  EXPECT_EQ(level->goldcoin_pool->inUseCount(), 1u);
  level->goldcoin_pool->disposeAll();
  rig.frames(60);
}

TEST(LevelTeardown, RestartsBuildOneLevelEachThroughTheOneLoader) {
  PlayRig rig;
  World1_InfiniteLevel* first = rig.enterRun();
  ASSERT_TRUE(first);
  const auto loader = rig.lastLoader;
  ASSERT_EQ(loader->levelsHandedOver, 1);
  World1_InfiniteLevel* level = first;
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    rig.record().currentSession = n == 2 ? "tut_bunntail" : "resume";
    level->restartGame();
    EXPECT_EQ(rig.record().currentSession, n == 2 ? "tut_bunntail" : "normal");
    rig.frames(19);  // the fade to opaque: 0.3 s, then restartLevel
    EXPECT_TRUE(level->isDisposing());
    EXPECT_FLOAT_EQ(level->screen_fader->alpha, 1);
    rig.frames(59);
    EXPECT_EQ(rig.level(), level) << "the new level comes 1000 ms after the teardown";
    rig.frames(3);
    World1_InfiniteLevel* next = rig.level();
    ASSERT_TRUE(next);
    ASSERT_NE(next, level);
    EXPECT_FALSE(next->isDisposing());
    EXPECT_EQ(next->restartLevel.size(), 1u);
    EXPECT_EQ(loader->levelsHandedOver, n + 1);
    level = next;
    rig.record().currentSession = "normal";
  }
}

TEST(LevelTeardown, ASecondRunFromTheTitleComesOneSecondAfterItsLoaderStarts) {
  PlayRig rig;
  World1_InfiniteLevel* first = rig.enterRun();
  ASSERT_TRUE(first);
  const auto firstLoader = rig.lastLoader;
  rig.app->changeState(std::make_unique<MainMenuState>());
  ASSERT_TRUE(rig.runUntilTitle(100));
  EXPECT_EQ(firstLoader->levelsHandedOver, 1);
  auto loader = std::make_unique<LoadPlayState>(1);
  const auto secondLoader = loader->loader();
  rig.app->changeState(std::move(loader));
  ASSERT_TRUE(rig.runUntil([&] { return rig.current<LoadPlayState>() != nullptr; }, 100));
  rig.frames(59);
  EXPECT_TRUE(rig.current<LoadPlayState>()) << "the level comes 1000 ms after the loader";
  rig.frames(3);
  World1_InfiniteLevel* second = rig.level();
  ASSERT_TRUE(second);
  EXPECT_EQ(secondLoader->levelsHandedOver, 1);
  EXPECT_EQ(firstLoader->levelsHandedOver, 1);
  EXPECT_EQ(second->restartLevel.size(), 1u);
  // A restart in that run builds exactly one new level, through the new loader.
  second->restartGame();
  rig.frames(19 + 62);
  ASSERT_TRUE(rig.level());
  EXPECT_NE(rig.level(), second);
  EXPECT_EQ(secondLoader->levelsHandedOver, 2);
  EXPECT_EQ(firstLoader->levelsHandedOver, 1);
}

// The title's own teardown empties the skeleton factory too, so every level registers the data
// and the atlases afresh when it finds them absent.
TEST(LevelTeardown, EveryLevelRegistersTheSkeletonDataItsTeardownEmpties) {
  PlayRig rig;
  ASSERT_TRUE(rig.titleReached);
  engine::SkeletonFactory& factory = *PlinkPlink::dbFactory;
  World1_InfiniteLevel* level = rig.enterRun();
  ASSERT_TRUE(level);
  const auto fromFirst = factory.skeletonData("elements");
  ASSERT_TRUE(fromFirst);
  EXPECT_TRUE(factory.hasTextureAtlas("elements"));
  level->restartGame();
  rig.frames(19);
  EXPECT_FALSE(factory.hasSkeletonData("elements")) << "the teardown empties the factory";
  EXPECT_FALSE(factory.hasTextureAtlas("elements"));
  rig.frames(62);
  ASSERT_NE(rig.level(), level);
  EXPECT_TRUE(factory.hasSkeletonData("elements"));
  EXPECT_TRUE(factory.hasTextureAtlas("elements"));
  EXPECT_NE(factory.skeletonData("elements"), fromFirst);
}
