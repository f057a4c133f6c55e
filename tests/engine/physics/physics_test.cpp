/*
 * Builds small physics worlds from boxes and circles and checks when they step, which bodies meet,
 * when contacts are reported and what point queries find. Contact tests hang recorders on bodies
 * and compare the shared trace they write, so the order of calls across handlers is checked as
 * well as their number. Changes made to bodies take effect around a step, so these tests make a
 * change, step the world and then read the trace. The last test hashes a longer run to pin the
 * simulation's exact result.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/Physics.h"

using namespace engine;

namespace {

FixtureDef box(double w, double h, uint16_t cat = 1, uint16_t mask = 0xFFFF, bool sensor = false) {
  FixtureDef f;
  f.shape = FixtureDef::Shape::Box;
  f.width = w;
  f.height = h;
  f.category = cat;
  f.mask = mask;
  f.sensor = sensor;
  return f;
}

BodyDef bodyAt(BodyType t, double x, double y, FixtureDef f) {
  BodyDef d;
  d.type = t;
  d.position = {x, y};
  d.fixtures.push_back(f);
  return d;
}

// Records what it hears; optional actions run inside the callbacks.
struct Recorder : ContactHandler {
  // Borrowed from the test and used without a null check, so it must be set before the first step.
  // Two recorders may share one trace, which then shows their relative order.
  std::vector<std::string>* trace = nullptr;
  std::string name;
  std::function<void(PhysicsContact&)> onBegin;
  void handleBeginContact(PhysicsContact& c) override {
    // The entry is written before the action runs, so whatever the action adds to the trace comes
    // after it.
    trace->push_back(name + ":begin");
    if (onBegin) onBegin(c);
  }
  void handleEndContact(PhysicsContact& c) override {
    trace->push_back(name + (c.otherFixture ? ":end" : ":end(gone)"));
  }
};

}  // namespace

// Zero gravity leaves the applied forces as the only source of velocity.
TEST(Physics, StepsOnEverySecondPlayedFrameAndForcesLastOneStep) {
  PhysicsSettings s;
  s.gravity = {0, 0};
  PhysicsWorld w(s);
  auto b = w.createBody(bodyAt(BodyType::Dynamic, 0, 0, box(30, 30)), nullptr);
  const double m = b->mass();
  ASSERT_NEAR(m, 1.0, 1e-6);  // 1 m x 1 m at density 1
  for (int f = 0; f < 6; ++f) w.onPlayedFrame();
  EXPECT_EQ(w.stepCount(), 3u);  // frames 0, 2, 4

  // Forces given on the two frames between steps add up and then are cleared.
  w.onPlayedFrame();  // frame 6: steps
  // Frame 6 has already stepped, so both forces wait for frame 8 and act there as one 60 N force
  // over 1/30 s, giving 2 m/s.
  b->applyForce({30, 0});
  b->applyForce({30, 0});
  w.onPlayedFrame();  // frame 7: no step
  w.onPlayedFrame();  // frame 8: steps with 60 N
  const double v1 = b->linearVelocity().x;
  EXPECT_NEAR(v1, 60.0 / 30.0, 1e-4);  // dv = F dt / m = 60 * (1/30) / 1
  // A force that was not cleared would add another 2 m/s here.
  w.step();
  EXPECT_NEAR(b->linearVelocity().x, v1, 1e-6);
}

// Two fixtures meet when catA & maskB and catB & maskA are both nonzero. For 128/6412 against
// 8/7616 both hold, as 6412 contains 8 and 7616 contains 128. With category 16 in place of 8 the
// first mask no longer matches, and one failed side is enough to keep them apart.
TEST(Physics, FilterRuleMeetsOnlyWhenEachMaskHoldsTheOther) {
  struct Case {
    uint16_t catA, maskA, catB, maskB;
    bool meet;
  } cases[] = {
      {1, 0xFFFF, 2, 0xFFFF, true}, {4, 256, 256, 15837, true},  {4, 256, 256, 8, false},
      {2, 512, 256, 15837, false},  {128, 6412, 8, 7616, true},  {128, 6412, 16, 7616, false},
      {1024, 12, 4, 7616, true},    {64, 6412, 512, 512, false},
  };
  for (const Case& c : cases) {
    PhysicsSettings s;
    s.gravity = {0, 0};
    PhysicsWorld w(s);
    std::vector<std::string> trace;
    Recorder ra;
    ra.trace = &trace;
    ra.name = "a";
    auto a = w.createBody(bodyAt(BodyType::Dynamic, 0, 0, box(30, 30, c.catA, c.maskA)), &ra);
    // The boxes are 30 wide and 10 apart, so they overlap from the start and only the filter
    // decides whether a begin is recorded.
    auto b =
        w.createBody(bodyAt(BodyType::Static, 10, 0, box(30, 30, c.catB, c.maskB, true)), nullptr);
    w.step();
    EXPECT_EQ(!trace.empty(), c.meet)
        << c.catA << "/" << c.maskA << " vs " << c.catB << "/" << c.maskB;
  }
}

TEST(Physics, ChangesInsideACallbackWaitForTheStepAndEndsComeAfter) {
  PhysicsSettings s;
  s.gravity = {0, 0};
  PhysicsWorld w(s);
  std::vector<std::string> trace;
  Recorder mover, sensor;
  mover.trace = sensor.trace = &trace;
  mover.name = "mover";
  sensor.name = "sensor";
  auto m = w.createBody(bodyAt(BodyType::Dynamic, 0, 0, box(30, 30)), &mover);
  auto sens = w.createBody(bodyAt(BodyType::Static, 10, 0, box(30, 30, 1, 0xFFFF, true)), &sensor);

  // Owned outside the handler, so the body is still held when the step ends and the queued
  // creation and move are carried out.
  std::unique_ptr<PhysicsBody> spawned;
  // Starts as true so that a handler that never ran fails the check below.
  bool existedInCallback = true;
  sensor.onBegin = [&](PhysicsContact& c) {
    // Spawn a body and move it; both wait until the step is over.
    spawned = w.createBody(bodyAt(BodyType::Dynamic, 500, 500, box(10, 10)), nullptr);
    spawned->setTransform({600, 600}, 0);
    existedInCallback = spawned->exists();
    // Disable the other body: its end contact is reported after the step.
    c.otherBody()->setEnabled(false);
    // Marks the handler's end in the trace; the end contacts must come after it, not from within
    // setEnabled.
    trace.push_back("sensor:handler-done");
  };
  w.step();
  EXPECT_FALSE(existedInCallback);
  ASSERT_TRUE(spawned && spawned->exists());
  EXPECT_NEAR(spawned->position().x, 600, 1e-3);
  EXPECT_EQ(trace, (std::vector<std::string>{"mover:begin", "sensor:begin", "sensor:handler-done",
                                             "mover:end", "sensor:end"}));

  // Outside a step, a disabled body's end contact waits for the next step.
  trace.clear();
  // Without this the next begin would spawn another body and switch the mover off again.
  sensor.onBegin = nullptr;
  m->setEnabled(true);
  w.step();
  EXPECT_EQ(trace, (std::vector<std::string>{"mover:begin", "sensor:begin"}));
  trace.clear();
  m->setEnabled(false);
  EXPECT_TRUE(trace.empty());
  w.step();
  EXPECT_EQ(trace, (std::vector<std::string>{"mover:end", "sensor:end"}));

  // Destroying a body reports the survivor's end with no fixture for the one that is gone.
  trace.clear();
  // Destroying can only end a contact that exists, so the pair is made to touch again and its
  // begins are dropped from the trace.
  m->setEnabled(true);
  w.step();
  trace.clear();
  // The destroyed body's own recorder hears nothing; only the sensor's entry is expected.
  m.reset();
  w.step();
  EXPECT_EQ(trace, (std::vector<std::string>{"sensor:end(gone)"}));
}

TEST(Physics, BeginWhileSwitchedOffIsNeverReportedLaterAndSameTypeIsANoop) {
  PhysicsSettings s;
  s.gravity = {0, 0};
  PhysicsWorld w(s);
  std::vector<std::string> trace;
  Recorder r;
  r.trace = &trace;
  r.name = "r";
  // Switched off before the first step, because the overlapping boxes begin their contact in that
  // step. Switching it on later must not bring the missed begin back.
  r.beginContactEnabled = false;
  auto a = w.createBody(bodyAt(BodyType::Dynamic, 0, 0, box(30, 30)), &r);
  auto b = w.createBody(bodyAt(BodyType::Static, 10, 0, box(30, 30)), nullptr);
  w.step();
  r.beginContactEnabled = true;
  for (int i = 0; i < 5; ++i) w.step();
  EXPECT_TRUE(trace.empty());
  b->setType(BodyType::Static);
  EXPECT_EQ(b->type(), BodyType::Static);
}

// The box covers x 70 to 130 and y 85 to 115, so its corner (70, 115) is a hit and (130.01, 100) a
// miss. The circle reaches x 315, so 315.1 misses. No step is needed before a query.
TEST(Physics, PointQueriesCountEdgesAsInside) {
  PhysicsWorld w;
  auto b = w.createBody(bodyAt(BodyType::Static, 100, 100, box(60, 30)), nullptr);
  FixtureDef circle;
  circle.shape = FixtureDef::Shape::Circle;
  circle.radius = 15;
  auto c = w.createBody(bodyAt(BodyType::Static, 300, 100, circle), nullptr);
  struct Case {
    Vec2 p;
    bool hit;
  } cases[] = {{{100, 100}, true},   {{130, 100}, true}, {{70, 115}, true}, {{130.01, 100}, false},
               {{100, 84.9}, false}, {{315, 100}, true}, {{300, 85}, true}, {{315.1, 100}, false}};
  for (const Case& k : cases)
    EXPECT_EQ(w.firstFixtureAt(k.p) != nullptr, k.hit) << k.p.x << "," << k.p.y;
  EXPECT_EQ(w.queryPoint({130, 100}).size(), 1u);
}

TEST(Physics, AFixedSceneStepsToTheSameState) {
  // Boxes and balls dropped on a floor; the hash of every body's final state is kept here, so
  // a change in the layer's defaults or conversions shows up.
  PhysicsWorld w;
  std::vector<std::unique_ptr<PhysicsBody>> bodies;
  FixtureDef floor = box(1334, 20);
  floor.restitution = 0.3;
  bodies.push_back(w.createBody(bodyAt(BodyType::Static, 667, 460, floor), nullptr));
  // Even numbers are boxes and odd ones circles, each placed 37 to the right of and 13 above the
  // one before, with sideways speeds cycling through -1, 0 and 1.
  for (int i = 0; i < 12; ++i) {
    FixtureDef f;
    if (i % 2) {
      f.shape = FixtureDef::Shape::Circle;
      f.radius = 12;
    } else {
      f = box(20, 20);
    }
    f.restitution = 0.5;
    f.friction = 0.1;
    bodies.push_back(
        w.createBody(bodyAt(BodyType::Dynamic, 300 + i * 37, 100 - i * 13, f), nullptr));
    bodies.back()->setLinearVelocity({(i % 3) - 1.0, 0});
  }
  // One step for every two frames makes 300 steps of 1/30 s, or 10 s of simulated time.
  for (int i = 0; i < 600; ++i) w.onPlayedFrame();
  // Each value is mixed in by xor and then a multiplication that wraps at 64 bits, so the order of
  // bodies and values counts too.
  uint64_t h = 1469598103934665603ull;
  for (auto& b : bodies) {
    const float vals[] = {float(b->position().x), float(b->position().y), float(b->angle()),
                          float(b->linearVelocity().x), float(b->linearVelocity().y)};
    for (float v : vals) {
      uint32_t bits;
      // Copies the float's bits, so the comparison has no tolerance: a change in the last bit of
      // one value alters the hash.
      std::memcpy(&bits, &v, 4);
      h = (h ^ bits) * 1099511628211ull;
    }
  }
  EXPECT_EQ(h, 16831080027831024068ull) << "hash " << h;
}
