// Physics objects changed from inside contact callbacks: what the rules read back inside the
// step, and where the bodies are once it is over.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/framework/Pool.h"
#include "engine/framework/StateObjects.h"
#include "engine/physics/PhysicsObject.h"

using namespace engine;

namespace {

BodyDef boxBody(BodyType type, double x, double y, double size, bool enabled = true) {
  BodyDef d;
  d.type = type;
  d.position = {x, y};
  d.enabled = enabled;
  FixtureDef f;
  f.width = f.height = size;
  d.fixtures.push_back(f);
  return d;
}

// A body whose callbacks run the case's change once.
struct Coin;

struct Trigger : PhysicsObject {
  std::function<void()> onBegin, onEnd, onPreSolve;
  Trigger* other = nullptr;  // the other side of the last begin, when a Trigger
  Coin* otherCoin = nullptr;
  static void once(std::function<void()>& fn) {
    if (!fn) return;
    auto f = std::move(fn);
    fn = nullptr;
    f();
  }
  void handleBeginContact(PhysicsContact& c) override {
    other = c.otherObject<Trigger>();
    otherCoin = c.otherObject<Coin>();
    once(onBegin);
  }
  void handleEndContact(PhysicsContact&) override { once(onEnd); }
  void handlePreSolve(PhysicsContact&) override { once(onPreSolve); }
};

struct Coin : PhysicsObject {};

// What a case reads of the coin.
struct Seen {
  double x = 0, y = 0;
  bool enabled = false;
  BodyType type = BodyType::Static;
  bool operator==(const Seen&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Seen& s) {
  return os << "(" << s.x << ", " << s.y << ") " << (s.enabled ? "on" : "off") << " type "
            << int(s.type);
}

struct Arena {
  DisplayObjectContainer root;
  StateObjects scene{root};
  PhysicsSettings settings;
  std::unique_ptr<PhysicsWorld> world;
  Trigger* trigger = nullptr;
  Trigger* ball = nullptr;
  Pool<Coin>* coins = nullptr;
  Coin* coin = nullptr;  // a coin in use, enabled, dynamic, at (40, 40)

  Arena() {
    settings.gravity = {0, 0};
    world = std::make_unique<PhysicsWorld>(settings);
    auto t = std::make_unique<Trigger>();
    t->createBody(*world, boxBody(BodyType::Static, 300, 300, 60));
    trigger = scene.add(std::move(t));
    auto b = std::make_unique<Trigger>();
    b->createBody(*world, boxBody(BodyType::Dynamic, 300, 300, 20));
    ball = scene.add(std::move(b));
    coins = scene.makePool<Pool<Coin>>(Params{{"name", "goldcoin"}}, [this] {
      auto c = std::make_unique<Coin>();
      c->setView(std::make_unique<DisplayObjectContainer>());
      c->createBody(*world, boxBody(BodyType::Dynamic, 0, 0, 10, false));
      return c;
    });
    coins->premake(2);
    coin = coins->get(Params{{"x", 40}, {"y", 40}});
  }
  Seen seen(Coin* c) const { return {c->x(), c->y(), c->body()->isEnabled(), c->body()->type()}; }
  // True when the world itself finds the coin's fixture at `p` (the body is really there).
  bool worldFinds(Coin* c, Vec2 p) const {
    for (PhysicsFixture* f : world->queryPoint(p))
      if (&f->body() == c->body()) return true;
    return false;
  }
  // Two played frames: one physics step.
  void step() {
    stepPhysics(*world, scene);
    stepPhysics(*world, scene);
  }
};

}  // namespace

// Every change a contact rule makes (move, enable, disable, type change, hand-out, kill), from
// each of the three callbacks: read back at once inside the step, and applied as one change
// after it.
TEST(PhysicsCallbacks, ChangesReadBackInsideTheStepAndHoldAfterIt) {
  enum class Where { Begin, End, PreSolve };
  struct Case {
    const char* name;
    std::function<Coin*(Arena&)> change;  // returns the coin it changed
    Seen inside, after;
    Vec2 foundAt;  // where the world finds the coin's body after the step
  };
  const std::vector<Case> cases = {
      {"move",
       [](Arena& a) {
         a.coin->setX(500);
         a.coin->setY(300);
         return a.coin;
       },
       {500, 300, true, BodyType::Dynamic},
       {500, 300, true, BodyType::Dynamic},
       {500, 300}},
      {"disable then move",
       [](Arena& a) {
         a.coin->body()->setEnabled(false);
         a.coin->setY(120.25);
         a.coin->setX(80.5);
         return a.coin;
       },
       {80.5, 120.25, false, BodyType::Dynamic},
       {80.5, 120.25, false, BodyType::Dynamic},
       {-1000, -1000}},
      {"disable, enable again",
       [](Arena& a) {
         a.coin->body()->setEnabled(false);
         a.coin->body()->setEnabled(true);
         return a.coin;
       },
       {40, 40, true, BodyType::Dynamic},
       {40, 40, true, BodyType::Dynamic},
       {40, 40}},
      {"type change and move",
       [](Arena& a) {
         a.coin->body()->setType(BodyType::Static);
         a.coin->setX(156.7);
         return a.coin;
       },
       {156.7, 40, true, BodyType::Static},
       {156.7, 40, true, BodyType::Static},
       {156.7, 40}},
      {"hand-out",
       [](Arena& a) {
         return a.coins->get(Params{{"x", 700}, {"y", 200}});
       },
       {700, 200, true, BodyType::Dynamic},
       {700, 200, true, BodyType::Dynamic},
       {700, 200}},
      {"kill",
       [](Arena& a) {
         a.coin->kill = true;
         return a.coin;
       },
       {40, 40, true, BodyType::Dynamic},
       {40, 40, false, BodyType::Dynamic},
       {-1000, -1000}},
  };
  for (Where where : {Where::Begin, Where::End, Where::PreSolve}) {
    for (const Case& c : cases) {
      const std::string label = std::string(c.name) + " in " +
                                (where == Where::Begin ? "begin"
                                 : where == Where::End ? "end"
                                                       : "pre-solve");
      SCOPED_TRACE(label);
      Arena a;
      Coin* changed = nullptr;
      Seen inside;
      bool ran = false;
      std::function<void()> run = [&] {
        ASSERT_TRUE(a.world->isLocked());
        changed = c.change(a);
        ASSERT_NE(changed, nullptr);
        inside = a.seen(changed);
        ran = true;
      };
      if (where == Where::End) {
        a.step();  // the ball and the trigger touch
        a.ball->setX(900);
        a.trigger->onEnd = run;
      } else if (where == Where::Begin) {
        a.trigger->onBegin = run;
      } else {
        a.trigger->onPreSolve = run;
      }
      a.step();
      ASSERT_TRUE(ran);
      EXPECT_EQ(inside, c.inside);
      a.scene.update(1.0 / 60);  // a killed coin goes back to its pool here
      EXPECT_EQ(a.seen(changed), c.after);
      if (c.foundAt.x > -1000) {
        EXPECT_TRUE(a.worldFinds(changed, c.foundAt));
      }
      // Nothing stays queued: another step leaves a still body where it is.
      changed->body()->setLinearVelocity({0, 0});
      a.step();
      EXPECT_EQ(a.seen(changed), c.after);
    }
  }
}

// The other side of a contact comes as its own class, or null when it is another one; a pool
// can hand a body out still switched off.
TEST(PhysicsCallbacks, OtherObjectIsTypedAndAHandOutCanKeepTheBodyOff) {
  Arena a;
  a.step();
  EXPECT_EQ(a.trigger->other, a.ball);
  EXPECT_EQ(a.ball->other, a.trigger);
  EXPECT_EQ(a.trigger->otherCoin, nullptr);
  Coin* walker = a.coins->get(Params{{"x", 300}, {"y", 300}});
  walker->kill = true;
  a.scene.update(1.0 / 60);
  walker->enableBodyOnHandOut = false;
  ASSERT_EQ(a.coins->get(Params{{"x", 300}, {"y", 300}}), walker);
  EXPECT_FALSE(walker->body()->isEnabled());
  a.step();
  EXPECT_EQ(a.trigger->otherCoin, nullptr);  // off: never touched
  walker->body()->setEnabled(true);
  a.step();
  EXPECT_EQ(a.trigger->otherCoin, walker);
}

// A coin placed at a fraction of a pixel reads back exactly, through the body too, until the
// body itself moves it.
TEST(PhysicsCallbacks, PlacedPositionReadsBackExactly) {
  Arena a;
  a.coin->setX(156.7);
  a.coin->setY(333.3);
  EXPECT_EQ(a.coin->x(), 156.7);
  EXPECT_EQ(a.coin->y(), 333.3);
  EXPECT_EQ(a.coin->body()->position(), (Vec2{156.7, 333.3}));
  for (int i = 0; i < 4; ++i) a.step();
  EXPECT_EQ(a.coin->x(), 156.7);
  EXPECT_EQ(a.coin->y(), 333.3);
  EXPECT_FLOAT_EQ(a.coin->view()->x, 156.7f);
  // Pushed, it goes where the body goes.
  a.coin->body()->setLinearVelocity({3, 0});
  a.step();
  EXPECT_NEAR(a.coin->x(), 156.7 + 3, 1e-3);
  // A plain game object keeps the double it was given.
  GameObject plain;
  plain.setX(156.7);
  EXPECT_EQ(plain.x(), 156.7);
}

// Switching a contact off in its begin callback holds for that step only: the ball overlapping
// the block is not pushed out on that step, and is on the next.
TEST(PhysicsCallbacks, ContactSwitchedOffInBeginHoldsForThatStep) {
  PhysicsSettings s;
  s.gravity = {0, 0};
  PhysicsWorld w(s);
  struct Off : ContactHandler {
    int begins = 0;
    void handleBeginContact(PhysicsContact& c) override {
      ++begins;
      c.setEnabled(false);
    }
  } off;
  auto block = w.createBody(boxBody(BodyType::Static, 100, 100, 60), nullptr);
  auto ball = w.createBody(boxBody(BodyType::Dynamic, 120, 100, 20), &off);
  w.step();
  EXPECT_EQ(off.begins, 1);
  EXPECT_NEAR(ball->position().x, 120, 1e-4);
  w.step();
  EXPECT_EQ(off.begins, 1);
  EXPECT_GT(ball->position().x, 120.5);  // pushed out now
}
