// What survives a level's teardown and a pooled object's return: the display groups, the views
// of the scene's objects and the work tied to one use of a pooled object.
#include <gtest/gtest.h>

#include <memory>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Quad.h"
#include "engine/framework/Engine.h"
#include "engine/framework/Pool.h"
#include "engine/framework/State.h"
#include "engine/framework/StateObjects.h"
#include "engine/render/NullRenderer.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {

struct Coin : GameObject {
  int updates = 0;
  void update(double) override { ++updates; }
};

struct Level : State {
  Pool<Coin>* coins = nullptr;
  Coin* tower = nullptr;
  void initialize() override {
    coins = objects().makePool<Pool<Coin>>(Params{{"name", "goldcoin"}, {"group", 3}}, [] {
      auto c = std::make_unique<Coin>();
      c->setView(std::make_unique<Quad>(10, 10));
      return c;
    });
    coins->premake(3);
    coins->get(Params{{"x", 100}, {"y", 100}});
    coins->get(Params{{"x", 200}, {"y", 100}});
    auto t = std::make_unique<Coin>();
    t->setName("tower");
    t->setView(std::make_unique<Quad>(50, 50));
    tower = objects().add(std::move(t));
    addChild(std::make_unique<Quad>(20, 20))->name = "hud";
  }
};

struct Run : ::testing::Test {
  NullRenderer renderer;
  Engine engine{renderer};
  Level* level = nullptr;
  void SetUp() override {
    auto l = std::make_unique<Level>();
    level = l.get();
    engine.makeCurrent(std::move(l));
    engine.runFrame(false);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.runFrame(false);
  }
};

}  // namespace

// The level's teardown kills every scene object, removes every display child and takes the
// level off its parent; the torn-down level stays current and keeps being updated, and a late
// hand-out still comes. Nothing of it may touch a destroyed display object.
TEST_F(Run, TeardownThenALateHandOutAndSixtyUpdates) {
  auto* first = static_cast<Coin*>(level->coins->inUse().front());
  // A view taken off by hand a frame before: its object must not be left holding a dead one.
  level->tower->view()->removeFromParent();
  frames(1);
  level->objects().killAll();
  level->removeChildren();
  level->removeFromParent();
  frames(1);  // the removed children are destroyed at the end of this frame
  EXPECT_EQ(level->coins->inUseCount(), 0u);
  EXPECT_EQ(level->numChildren(), 0);
  EXPECT_EQ(level->objects().getObjectByName("tower"), nullptr);

  Coin* late = level->coins->get(Params{{"x", 700}, {"y", 200}});
  ASSERT_NE(late, nullptr);
  ASSERT_NE(late->view(), nullptr);
  EXPECT_EQ(late->view()->parent(), &level->objects().layer(3));
  EXPECT_FLOAT_EQ(late->view()->x, 700);
  frames(60);
  EXPECT_EQ(late->updates, 60);
  late->kill = true;
  first->kill = true;  // free already: nothing happens
  frames(1);
  EXPECT_EQ(level->coins->inUseCount(), 0u);
  EXPECT_EQ(late->view()->parent(), nullptr);  // back with its object
  ASSERT_NE(first->view(), nullptr);
  EXPECT_EQ(level->coins->get()->view(), first->view());
}

// A pop-up fades out in 500 ms and kills itself when the fade ends. Returned to its pool by
// the rules after 200 ms and handed out again, its next use must not be faded nor killed by
// the fade of the use before.
TEST_F(Run, PooledViewTweenEndsWithTheUse) {
  Pool<Coin>* pool = level->coins;
  level->objects().killAll();
  frames(1);
  Coin* popup = pool->get(Params{{"x", 50}});
  DisplayObject* view = popup->view();
  engine.tweens().tween(view, 500).to("alpha", 0).onComplete([popup] { popup->kill = true; });
  frames(12);  // 200 ms
  EXPECT_LT(view->alpha, 1);
  popup->kill = true;
  frames(1);
  ASSERT_FALSE(pool->isInUse(popup));
  view->alpha = 1;
  // The pool hands out the object returned longest ago first; take them all until it comes.
  Coin* again = nullptr;
  while (again != popup) again = pool->get(Params{{"x", 60}});
  EXPECT_EQ(again->view(), view);
  frames(30);  // 500 ms after the fade began, and on
  EXPECT_TRUE(pool->isInUse(again));
  EXPECT_FLOAT_EQ(view->alpha, 1);
  EXPECT_FALSE(engine.tweens().isTweening(view));
  // A tween started for this use runs.
  engine.tweens().tween(view, 100).to("alpha", 0.5);
  frames(6);
  EXPECT_FLOAT_EQ(view->alpha, 0.5);
}
