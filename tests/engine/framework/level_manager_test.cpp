#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/framework/LevelManager.h"

namespace {

struct Level : engine::Object {
  int number = 0;
  int serial = 0;
};

struct Loader : engine::Object {
  std::vector<std::unique_ptr<Level>> got;
  void take(std::unique_ptr<Level> l) { got.push_back(std::move(l)); }
};

}  // namespace

TEST(LevelManager, MakesNewInstancesReportsThemAndRemembersTheLast) {
  int serial = 0;
  engine::LevelManager<Level> lm({[&] {
    auto l = std::make_unique<Level>();
    l->number = 1;
    l->serial = ++serial;
    return l;
  }});
  EXPECT_EQ(lm.currentIndex(), -1);
  EXPECT_EQ(lm.currentLevel(), nullptr);

  Loader first, second;
  lm.onLevelChanged([&](std::unique_ptr<Level> l) { first.take(std::move(l)); },
                    first.lifetime().watch());
  lm.gotoLevel(1);
  ASSERT_EQ(first.got.size(), 1u);
  EXPECT_EQ(lm.currentLevel(), first.got[0].get());
  EXPECT_EQ(lm.currentIndex(), 0);

  // A later subscriber replaces the earlier one; every request makes a new instance.
  lm.onLevelChanged([&](std::unique_ptr<Level> l) { second.take(std::move(l)); },
                    second.lifetime().watch());
  lm.gotoLevel(lm.currentIndex() + 1);
  EXPECT_EQ(first.got.size(), 1u);
  ASSERT_EQ(second.got.size(), 1u);
  EXPECT_EQ(second.got[0]->serial, 2);

  // Once the level made last is gone the manager answers null, but knows one was made.
  second.got.clear();
  EXPECT_EQ(lm.currentLevel(), nullptr);
  EXPECT_EQ(lm.currentIndex(), 0);

  engine::LogCapture cap;
  lm.nextLevel();
  EXPECT_TRUE(cap.contains("levels: no level 2 (1 known)"));
  EXPECT_EQ(lm.currentIndex(), 0);
}
