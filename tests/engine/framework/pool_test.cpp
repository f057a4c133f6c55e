/*
 * Follows pooled objects through their whole round: made ahead, handed out, updated by the scene,
 * marked with kill, returned at the next update and handed out again. The coin's own hooks and the
 * pool's handlers write into one log, which gives the order of the steps between pool, object and
 * scene. Timers and tweens tied to one use are checked against the next use of the same object.
 * The last test covers scene objects without a pool: their layers, update order and removal.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Timers.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/framework/Pool.h"
#include "engine/framework/StateObjects.h"
#include "engine/tween/Tween.h"

using engine::GameObject;
using engine::Params;
using engine::Pool;
using engine::StateObjects;

namespace {

// Null outside a running fixture, and trace() then writes nothing. TearDown clears it before the
// log it points to is destroyed.
std::vector<std::string>* gTrace = nullptr;
void trace(const std::string& s) {
  if (gTrace) gTrace->push_back(s);
}

struct Coin : GameObject {
  int id = 0;
  bool getCollectedImmediately = false;
  bool onStateAtInit = false;
  int updates = 0;
  bool setProperty(std::string_view n, const engine::ParamValue& v) override {
    if (n == "getCollectedImmediately") {
      getCollectedImmediately = v.flag();
      return true;
    }
    // Names not known here go on to the base class, whose answer decides whether the property
    // counts as unknown.
    return GameObject::setProperty(n, v);
  }
  void onHandOut() override { trace("handOut " + std::to_string(id)); }
  void onReturn() override { trace("return " + std::to_string(id)); }
  void initialize(const Params& p) override {
    // Taken down at this moment so that the test can tell the coin had joined the scene before
    // initialize ran.
    onStateAtInit = onState();
    trace("initialize " + std::to_string(id) + " x=" + std::to_string(int(x())) +
          " name=" + name());
  }
  void update(double) override {
    ++updates;
    trace("update " + std::to_string(id));
  }
};

struct PoolFixture : ::testing::Test {
  engine::DisplayObjectContainer root;
  StateObjects scene{root};
  std::vector<std::string> log;
  int made = 0;
  Pool<Coin>* pool = nullptr;

  void SetUp() override {
    gTrace = &log;
    pool = scene.makePool<Pool<Coin>>(Params{{"name", "goldcoin"}, {"group", 5}}, [this] {
      auto c = std::make_unique<Coin>();
      // Numbers follow the order of making, so a log entry tells which object was reused and which
      // is new.
      c->id = ++made;
      c->setView(std::make_unique<engine::DisplayObjectContainer>());
      return c;
    });
    pool->onCreate = [this](Coin& c) { log.push_back("create " + std::to_string(c.id)); };
    pool->onRecycle = [this](Coin& c, const Params& p) {
      log.push_back("recycle " + std::to_string(c.id) +
                    (p.flag("getCollectedImmediately") ? " now" : ""));
    };
    pool->onDispose = [this](Coin& c) {
      log.push_back("dispose " + std::to_string(c.id) + (c.onState() ? " on" : " off"));
    };
    // Comes after the handlers are set, otherwise the two "create" entries would be missing from
    // the log.
    pool->premake(2);
  }
  void TearDown() override { gTrace = nullptr; }
};

}  // namespace

TEST_F(PoolFixture, HandOutStepsOrderAndGrowth) {
  EXPECT_EQ(log, (std::vector<std::string>{"create 1", "create 2"}));
  log.clear();
  Coin* a = pool->get({{"x", 85}, {"y", 325}, {"getCollectedImmediately", true}});
  EXPECT_EQ(a->id, 1);
  // The parameters are applied before initialize, which already sees x=85 and the pool's name;
  // onRecycle comes last and receives the same parameters.
  EXPECT_EQ(log, (std::vector<std::string>{"handOut 1", "initialize 1 x=85 name=goldcoin",
                                           "recycle 1 now"}));
  EXPECT_TRUE(a->onStateAtInit);
  EXPECT_TRUE(a->getCollectedImmediately);
  EXPECT_FLOAT_EQ(a->view()->y, 325);
  EXPECT_EQ(a->view()->parent(), &scene.layer(5));
  Coin* b = pool->get({{"x", 1}});
  Coin* c = pool->get({{"x", 2}});  // none free: a third is made
  EXPECT_EQ(b->id, 2);
  EXPECT_EQ(c->id, 3);
  EXPECT_EQ(pool->size(), 3u);
  EXPECT_FALSE(c->getCollectedImmediately);
  // Free objects: the one returned longest ago first.
  b->kill = true;
  scene.update(1.0 / 60);
  a->kill = true;
  scene.update(1.0 / 60);
  EXPECT_EQ(pool->inUseCount(), 1u);
  EXPECT_EQ(pool->peakInUse(), 3u) << "the most in use at once stays";
  EXPECT_EQ(pool->get()->id, 2);
  EXPECT_EQ(pool->get()->id, 1);
  EXPECT_EQ(pool->size(), 3u);
  EXPECT_EQ(pool->peakInUse(), 3u);
}

TEST_F(PoolFixture, KilledObjectsReturnAtTheNextUpdateOnly) {
  Coin* a = pool->get({{"x", 5}});
  Coin* b = pool->get({{"x", 6}});
  log.clear();
  a->kill = true;
  EXPECT_TRUE(pool->isInUse(a));
  // Both coins bear the pool's name; the lookup gives the one that joined first, even though it is
  // already marked.
  EXPECT_EQ(scene.getObjectByName("goldcoin"), a);
  scene.update(1.0 / 60);
  // Dispose handler while still on the state, then off it; the killed one does not update.
  EXPECT_EQ(log, (std::vector<std::string>{"dispose 1 on", "return 1", "update 2"}));
  EXPECT_FALSE(a->onState());
  EXPECT_EQ(a->view()->parent(), nullptr);
  EXPECT_EQ(scene.getObjectByName("goldcoin"), b);
  EXPECT_EQ(scene.getObjectsByName("goldcoin").size(), 1u);
  // The mark is cleared on return; left set, it would end the object's next use at the first
  // update.
  EXPECT_FALSE(a->kill);

  // killAll marks, disposeAll returns at once.
  pool->get();
  // Two are in use, b and the one just taken. The count stays at 2 here because marking alone
  // returns nothing.
  pool->killAll();
  EXPECT_EQ(pool->inUseCount(), 2u);
  log.clear();
  pool->disposeAll();
  EXPECT_EQ(pool->inUseCount(), 0u);
  EXPECT_EQ(scene.size(), 0u);
  // rfind with position 0 matches only at the start of the entry, so the "return" entries are not
  // counted.
  EXPECT_EQ(std::count_if(log.begin(), log.end(),
                          [](const std::string& s) { return s.rfind("dispose", 0) == 0; }),
            2);
}

// A timer or tween started for one use of a pooled object does nothing in the next.
TEST_F(PoolFixture, GenerationRule) {
  engine::TimerService timers;
  engine::TweenManager tweens;
  Coin* a = pool->get({{"x", 0}});
  pool->get();  // the other pre-made one, so that `a` is the only free object later
  EXPECT_EQ(a->generation(), 0u);
  int fired = 0;
  // The watch belongs to the current use of the coin. Returning it ends that use, and with it this
  // timer and the tween below.
  timers.setTimeout(
      100, [&] { ++fired; }, a->lifetime().watch());
  tweens.tweenOf(a, 100).to(a->view(), &engine::DisplayObject::alpha, 0);
  a->kill = true;
  scene.update(1.0 / 60);
  // Both pre-made coins were in use, so the returned one is the only free object and must come
  // back.
  Coin* again = pool->get({{"x", 0}});
  ASSERT_EQ(again, a);
  EXPECT_EQ(a->generation(), 1u);
  timers.setTimeout(
      100, [&] { fired += 10; }, a->lifetime().watch());
  // By now both timers are past their 100 ms. Only the one from the second use may fire: 10 is
  // right, 11 would mean that the old one ran too.
  timers.fireDue(200);
  tweens.advance(200);
  EXPECT_EQ(fired, 10);
  EXPECT_FLOAT_EQ(a->view()->alpha, 1);
}

TEST_F(PoolFixture, UnknownPropertyIsLogged) {
  engine::LogCapture cap;
  Coin* a = pool->get({{"chestType", "golden"}});
  // An unknown property is reported but does not stop the hand-out.
  EXPECT_NE(a, nullptr);
  EXPECT_TRUE(cap.contains("pool 'goldcoin': object has no property 'chestType'"));
}

namespace {
struct Actor : GameObject {
  using GameObject::GameObject;
  std::function<void()> onUpdate;
  int updates = 0;
  void update(double) override {
    ++updates;
    if (onUpdate) onUpdate();
  }
};
}  // namespace

TEST(StateObjects, LayersOrderUpdatesAndRemoval) {
  engine::DisplayObjectContainer root;
  StateObjects scene(root);
  auto widget = root.addChild(std::make_unique<engine::DisplayObjectContainer>());
  auto make = [](const char* name, int group) {
    auto a = std::make_unique<Actor>(name);
    a->setGroup(group);
    a->setView(std::make_unique<engine::DisplayObjectContainer>());
    return a;
  };
  Actor* back = scene.add(make("towerL_body", 2));
  Actor* front = scene.add(make("towerL_roof_image", 4));
  Actor* later = scene.add(make("towerR_image", 2), Params{{"x", 1284}});
  // Ten layers at the bottom, the widget over them; later objects over earlier in a group.
  EXPECT_EQ(root.getChildIndex(&scene.layer(9)), 9);
  EXPECT_EQ(root.getChildIndex(widget), 10);
  EXPECT_EQ(scene.layer(2).getChildIndex(back->view()), 0);
  EXPECT_EQ(scene.layer(2).getChildIndex(later->view()), 1);
  EXPECT_EQ(front->view()->parent(), &scene.layer(4));
  EXPECT_FLOAT_EQ(later->view()->x, 1284);
  // Changing the group of an object already in the scene moves its view to the other layer at
  // once.
  front->setGroup(1);
  EXPECT_EQ(front->view()->parent(), &scene.layer(1));

  // Update in joining order; switched-off updates skipped; an object added during the pass
  // waits for the next frame; a killed direct object leaves at the next update.
  front->updateCallEnabled = false;
  Actor* added = nullptr;
  back->onUpdate = [&] {
    // Adds to the scene while it is being updated; the check keeps the second pass from adding
    // another.
    if (!added) added = scene.add(make("stub", 5));
  };
  scene.update(1.0 / 60);
  EXPECT_EQ(back->updates, 1);
  EXPECT_EQ(front->updates, 0);
  EXPECT_EQ(later->updates, 1);
  EXPECT_EQ(added->updates, 0);
  scene.update(1.0 / 60);
  EXPECT_EQ(added->updates, 1);
  std::vector<std::string> names;
  for (GameObject* o : scene.objects()) names.push_back(o->name());
  // The list keeps the order of joining: the roof stays second although its view has moved to
  // another layer.
  EXPECT_EQ(names,
            (std::vector<std::string>{"towerL_body", "towerL_roof_image", "towerR_image", "stub"}));
  later->kill = true;
  scene.update(1.0 / 60);
  EXPECT_EQ(scene.getObjectByName("towerR_image"), nullptr);
  // The view left together with its object, so the layer holds just the view of the first actor.
  EXPECT_EQ(scene.layer(2).numChildren(), 1);
  scene.killAll();
  scene.update(1.0 / 60);
  EXPECT_EQ(scene.size(), 0u);
}
