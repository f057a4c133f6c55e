/*
 * Runs whole frames against a NullRenderer and compares what happened with an expected list.
 * States, a frame system, timers and listeners write into a shared trace with the clock frame in
 * front, so a test checks both the order within a frame and the frame itself. New states, touches,
 * lifecycle changes and posted calls are queued, and take effect when a later runFrame starts. Two
 * switches are tried against this order: setPlaying(false) holds the game's own updates, while
 * stopRendering() also holds the clock, the timers and the frame systems.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Timers.h"
#include "engine/display/DisplayEvents.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Quad.h"
#include "engine/display/Touch.h"
#include "engine/framework/Engine.h"
#include "engine/framework/State.h"
#include "engine/framework/StateObjects.h"
#include "engine/particles/ParticleDisplay.h"
#include "engine/physics/PhysicsObject.h"
#include "engine/physics/PhysicsWorldObject.h"
#include "engine/render/NullRenderer.h"
#include "engine/skeleton/SkeletonFactory.h"

using namespace engine;

namespace {

using Trace = std::vector<std::string>;

// A state that writes every step it sees into a trace, tagged with the clock frame.
struct TraceState : State {
  Trace* trace;
  std::string tag;
  std::function<void(TraceState&)> onInit;
  TraceState(Trace* t, std::string tg) : trace(t), tag(std::move(tg)) {}
  ~TraceState() override { add("destroyed"); }
  void add(const std::string& what) {
    // Without an engine the entry is tagged with frame 0. The expected "1 A destroyed" further
    // down needs a replaced state to still have its engine when its destructor runs.
    const uint64_t f = engine() ? engine()->clock().frame() : 0;
    trace->push_back(std::to_string(f) + " " + tag + " " + what);
  }
  void initialize() override {
    add("initialize");
    if (onInit) onInit(*this);
  }
  // The base update is not called, so this step leaves nothing but the trace entry; ClockState
  // below does call it.
  void update(double) override { add("update"); }
  void postUpdate(double) override { add("postUpdate"); }
  void destroy() override { add("destroy"); }
  void onFrame() { add("frame"); }
};

struct TraceSystem : FrameSystem {
  Trace* trace;
  Engine* engine;
  void advance(double dtMs) override {
    // Milliseconds times 1000, cut to a whole number: a 60th of a second is 16.6667 ms and is
    // written as 16666.
    trace->push_back(std::to_string(engine->clock().frame()) + " system " +
                     std::to_string(int(dtMs * 1000)));
  }
};

struct Fixture {
  // Declared before the engine and so destroyed after it: a state that dies with the engine still
  // writes its last entry here.
  Trace trace;
  NullRenderer renderer;
  Engine engine{renderer};
  TraceSystem system;
  Fixture() {
    system.trace = &trace;
    system.engine = &engine;
    engine.addFrameSystem(&system);
  }
  void hear(const char* what) {
    const std::string w = what;
    // The key joins the fixture with the event name, so listeners for different events have
    // different keys. The name is copied into the callback, which needs it whenever the event
    // comes.
    engine.addListener(what, ListenerKey::tagged(this, what), [this, w](const Event&) { add(w); });
  }
  void add(const std::string& what) {
    trace.push_back(std::to_string(engine.clock().frame()) + " " + what);
  }
};

}  // namespace

TEST(EngineFrame, StepsRunInTheDocumentedOrder) {
  Fixture fx;
  auto st = std::make_unique<TraceState>(&fx.trace, "S");
  TraceState* s = st.get();
  st->onInit = [&fx](TraceState& self) {
    // A timeout of 0 set in initialize still fires in the same frame, whereas the call posted two
    // lines below waits for the start of the next one.
    self.engine()->timers().setTimeout(0, [&fx] { fx.add("timer"); });
    self.addEventListener(display_events::kEnterFrame, &self, &TraceState::onFrame);
    fx.engine.post([&fx] { fx.add("posted"); });
  };
  (void)s;
  fx.engine.makeCurrent(std::move(st));
  fx.hear(app_events::kActivate);
  fx.engine.queueLifecycle(Lifecycle::Activate);
  fx.engine.runFrame(false);
  fx.engine.runFrame(false);
  // The clock moves on after postUpdate, so everything from the first runFrame carries 0 and
  // everything from the second carries 1.
  EXPECT_EQ(fx.trace, (Trace{
                          "0 S initialize",
                          "0 activate",
                          "0 timer",
                          "0 S update",
                          "0 system 16666",
                          "0 S frame",
                          "0 S postUpdate",
                          "1 posted",
                          "1 S update",
                          "1 system 16666",
                          "1 S frame",
                          "1 S postUpdate",
                      }));
}

TEST(EngineFrame, PlayingFlagGatesUpdateAndPostUpdateOnly) {
  Fixture fx;
  fx.engine.makeCurrent(std::make_unique<TraceState>(&fx.trace, "S"));
  fx.engine.runFrame(false);
  // The first frame has brought the state in; its entries are dropped so that the comparison
  // covers the held frame alone.
  fx.trace.clear();
  fx.engine.setPlaying(false);
  fx.engine.timers().setTimeout(0, [&fx] { fx.add("timer"); });
  fx.engine.runFrame(false);
  // The missing "frame" entry is no effect of the flag: this state has no onInit, so nothing
  // listens for the frame event.
  EXPECT_EQ(fx.trace, (Trace{"1 timer", "1 system 16666"}));
}

TEST(EngineFrame, StoppedRenderingDeliversOnlyInputAndHoldsTheClock) {
  Fixture fx;
  fx.engine.makeCurrent(std::make_unique<TraceState>(&fx.trace, "S"));
  fx.engine.runFrame(false);
  fx.trace.clear();
  fx.hear(app_events::kDeactivate);
  fx.hear(app_events::kActivate);
  // Already due when rendering stops, yet it must not fire in the two stopped frames; it shows up
  // after the restart.
  fx.engine.timers().setTimeout(0, [&fx] { fx.add("timer"); });
  fx.engine.stopRendering();
  fx.engine.queueLifecycle(Lifecycle::Deactivate);
  fx.engine.post([&fx] { fx.add("answer"); });
  fx.engine.runFrame(true);
  fx.engine.runFrame(true);
  EXPECT_EQ(fx.trace, (Trace{"1 deactivate", "1 answer"}));
  // The two stopped frames did not count, so the frame after the restart is still number 1.
  EXPECT_EQ(fx.engine.clock().frame(), 1u);
  EXPECT_EQ(fx.renderer.lastFrameBatches(), 0);
  fx.trace.clear();
  fx.engine.startRendering();
  fx.engine.queueLifecycle(Lifecycle::Activate);
  fx.engine.runFrame(false);
  EXPECT_EQ(fx.trace,
            (Trace{"1 activate", "1 timer", "1 S update", "1 system 16666", "1 S postUpdate"}));
}

// initialize runs at the start of the next frame; a switch asked from initialize waits for the
// following one; the replaced state is destroyed at the end of the frame that replaced it.
TEST(EngineStates, SwitchesAtFrameStartAndDestroysTheOldStateAtFrameEnd) {
  Fixture fx;
  // Keeps update and postUpdate out of the trace, which leaves the steps of the switch itself and
  // the system's entry.
  fx.engine.setPlaying(false);
  auto a = std::make_unique<TraceState>(&fx.trace, "A");
  a->onInit = [&fx](TraceState&) {
    fx.engine.makeCurrent(std::make_unique<TraceState>(&fx.trace, "B"));
  };
  fx.engine.makeCurrent(std::move(a));
  // makeCurrent only queues the state; there is no current one until a frame starts.
  EXPECT_EQ(fx.engine.currentState(), nullptr);
  fx.engine.runFrame(false);
  fx.engine.runFrame(false);
  // A.destroy() comes before B.initialize(), but the A object itself lives on through the system
  // step. B, asked for during frame 0, arrives in frame 1.
  EXPECT_EQ(fx.trace, (Trace{"0 A initialize", "0 system 16666", "1 A destroy", "1 B initialize",
                             "1 system 16666", "1 A destroyed"}));
  // TraceState does not override typeName(), so the base name comes back.
  EXPECT_EQ(fx.engine.currentState()->typeName(), std::string("State"));
  EXPECT_TRUE(fx.engine.currentState()->onStage());
}

TEST(EngineStates, ObjectRemovedDuringAFrameLivesUntilItsEnd) {
  Fixture fx;
  fx.engine.makeCurrent(std::make_unique<State>());
  fx.engine.runFrame(false);
  State* s = fx.engine.currentState();
  struct Watched : Quad {
    bool* destroyed;
    explicit Watched(bool* d) : Quad(1, 1), destroyed(d) {}
    // Writes through a pointer to a local of the test, so the destruction can be seen without
    // touching the object afterwards.
    ~Watched() override { *destroyed = true; }
  };
  bool destroyed = false;
  Watched* q = s->addChild(std::make_unique<Watched>(&destroyed));
  // Removed from inside its own frame handler: still whole for the rest of the frame.
  struct Remover {
    Watched* q;
    bool* destroyed;
    bool sawWhole = false;
    void onFrame() {
      q->removeFromParent();
      // The flag is tested first: were the quad already destroyed, the short circuit would keep
      // its width from being read.
      sawWhole = !*destroyed && q->quadWidth == 1;
    }
  } remover{q, &destroyed};
  q->addEventListener(display_events::kEnterFrame, &remover, &Remover::onFrame);
  fx.engine.runFrame(false);
  EXPECT_TRUE(remover.sawWhole);
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(s->numChildren(), 0);
}

TEST(EngineInput, TouchesReachTheStateAndTheNativeLayerFirst) {
  Fixture fx;
  fx.engine.makeCurrent(std::make_unique<State>());
  fx.engine.runFrame(false);
  // The point (10, 10) lies in both quads and goes to the one in the native layer; (80, 80) lies
  // outside the 50 by 50 cover and reaches the quad in the state.
  auto* under = fx.engine.currentState()->addChild(std::make_unique<Quad>(100, 100));
  under->name = "under";
  auto* cover = fx.engine.nativeLayer().addChild(std::make_unique<Quad>(50, 50));
  cover->name = "cover";
  std::vector<std::string> hits;
  struct Hear {
    std::vector<std::string>* hits;
    void onTouch(const Event& e) {
      auto ev = e.data.record<TouchEvent>();
      hits->push_back(ev->target->name + " " + touchPhaseName(ev->touch.phase));
    }
  } hear{&hits};
  under->addEventListener(display_events::kTouch, &hear, &Hear::onTouch);
  cover->addEventListener(display_events::kTouch, &hear, &Hear::onTouch);
  fx.engine.queueTouch(0, TouchPhase::Began, 10, 10);
  fx.engine.queueTouch(0, TouchPhase::Ended, 10, 10);
  // No Ended is queued for this touch. It stays open until the Deactivate below closes it, which
  // gives the last expected entry, "under ended".
  fx.engine.queueTouch(0, TouchPhase::Began, 80, 80);
  EXPECT_TRUE(hits.empty());  // delivered at the next frame's step 1
  fx.engine.runFrame(false);
  // Focus lost with a finger down: the open touch ends where it was.
  fx.engine.queueLifecycle(Lifecycle::Deactivate);
  fx.engine.runFrame(false);
  EXPECT_EQ(hits,
            (std::vector<std::string>{"cover began", "cover ended", "under began", "under ended"}));
  // Where nothing is hit, the state itself takes the touch, as the stage does.
  fx.engine.currentState()->name = "state";
  // The point (500, 500) is outside both quads, so the state is the target that remains.
  fx.engine.currentState()->addEventListener(display_events::kTouch, &hear, &Hear::onTouch);
  hits.clear();
  fx.engine.queueTouch(0, TouchPhase::Began, 500, 500);
  fx.engine.runFrame(false);
  EXPECT_EQ(hits, std::vector<std::string>{"state began"});
}

// Timers made at step 1 (a touch handler, a service answer) count from that frame's time.
TEST(EngineTimers, TimeoutsAndRepeatsAcrossFramesCountFromTheFrameTheyWereMadeIn) {
  struct Case {
    double ms;
    // A timer fires in the first frame whose time has reached the delay. With frames of 16.67 ms,
    // a timer of 16 ms made in frame 5 fires in frame 6, one of 17 ms needs two frames and fires
    // in 7, and 1000 ms takes 60 frames, to 65.
    uint64_t madeAt, firesAt;
  } cases[] = {{0, 5, 5}, {16, 5, 6}, {17, 5, 7}, {1000, 5, 65}, {1000, 0, 60}};
  for (const Case& c : cases) {
    NullRenderer r;
    Engine e(r);
    // No case expects frame 0, so a timer that does not fire at all fails the comparison.
    uint64_t fired = 0;
    for (uint64_t f = 0; f < 80; ++f) {
      // Posted before runFrame, so the timer is made at the start of exactly that frame. The 80
      // frames leave room for the latest expected one, 65.
      if (f == c.madeAt)
        e.post([&] { e.timers().setTimeout(c.ms, [&] { fired = e.clock().frame(); }); });
      e.runFrame(false);
    }
    EXPECT_EQ(fired, c.firesAt) << c.ms << " ms made at " << c.madeAt;
  }
  // A repeating timer of 100 ms ticks every 6 frames and keeps its count over a stop.
  NullRenderer r;
  Engine e(r);
  std::vector<uint64_t> ticks;
  // The repeat count of 0 sets no end: the timer is still ticking at its fourth call.
  Timer t = e.timers().createTimer(100, 0, [&] { ticks.push_back(e.clock().frame()); });
  t.start();
  for (int f = 0; f < 20; ++f) e.runFrame(false);
  t.stop();
  e.stopRendering();  // in the background no time passes and nothing fires
  for (int f = 0; f < 50; ++f) e.runFrame(false);
  e.startRendering();
  // The started interval is not resumed but begins again: the last tick was in frame 18, the stop
  // came after frame 19, and the next tick falls in 20 + 6 = 26. The 50 stopped frames add nothing
  // to the clock.
  t.start();
  for (int f = 0; f < 7; ++f) e.runFrame(false);
  EXPECT_EQ(ticks, (std::vector<uint64_t>{6, 12, 18, 26}));
  EXPECT_EQ(t.currentCount(), 4);
}

namespace {

// One armature whose shown frame counts the 60ths of a second it was advanced.
const char* kCounterSkeleton = R"({
  "name": "counter", "frameRate": 60,
  "armatures": [{"name": "counter", "bones": [{"name": "root"}],
    "animations": [{"name": "run", "duration": 600, "playTimes": 0,
      "bones": {"root": [{"frame": 0, "x": 0}, {"frame": 600, "x": 600}]}}]}]})";

// A body in the scene's world that reports its first contact into the trace.
struct Toucher : PhysicsObject {
  std::function<void()> onBegin;
  // The check is needed because only one of the two touching bodies is given a callback, so that
  // the contact is written down once.
  void handleBeginContact(PhysicsContact&) override {
    if (onBegin) onBegin();
  }
};

struct Probe : GameObject {
  std::function<void()> onUpdate;
  // Called without a check, so onUpdate must be set before the probe's first update; an empty
  // std::function would throw.
  void update(double) override { onUpdate(); }
};

// A play state whose scene has its world, a skeleton on each clock and a particle emitter.
struct ClockState : State {
  Trace* trace;
  // Declared before the armatures, so that it is destroyed after the ones it built.
  SkeletonFactory factory;
  std::unique_ptr<Armature> mainArm, overlayArm;
  // Not owned through this pointer: the display list takes the emitter, and the pointer is kept to
  // read the particle count. The world below is likewise reached through the scene's objects.
  ParticleDisplay* sparks = nullptr;
  PhysicsWorld* world = nullptr;
  explicit ClockState(Trace* t) : trace(t) {}
  std::string clocks() const {
    // The frame position is a fraction that grows by time steps, so it is rounded before it is
    // turned into a whole number.
    return "main=" + std::to_string(int(std::lround(mainArm->currentFrame()))) +
           " overlay=" + std::to_string(int(std::lround(overlayArm->currentFrame()))) +
           " sparks=" + std::to_string(sparks->system().numParticles()) +
           " steps=" + std::to_string(world->stepCount());
  }
  void add(const std::string& what) {
    trace->push_back(std::to_string(engine()->clock().frame()) + " " + what);
  }
  void initialize() override {
    PhysicsSettings s;
    // Without gravity nothing moves the bodies, and the contact comes from where they are placed.
    s.gravity = {0, 0};
    world = &objects().createPhysicsWorld("box2d_world", s);
    factory.addSkeletonData(SkeletonData::parse(nlohmann::json::parse(kCounterSkeleton), "t"),
                            "counter");
    mainArm = factory.buildArmature("counter");
    overlayArm = factory.buildArmature("counter");
    // Both armatures play the same animation, so a difference between their frame numbers can only
    // come from the clock each is put on.
    mainArm->play("run");
    overlayArm->play("run");
    objects().skeletonClock().add(mainArm.get());
    objects().overlayClock().add(overlayArm.get());
    ParticleSettings ps;
    // One particle per frame of a 60th of a second; none expires within the three frames, so the
    // count equals the number of particle steps.
    ps.emissionRate = 60;
    ps.lifespan = 10;
    auto p = std::make_unique<ParticleDisplay>(ps, TextureRegion{}, engine()->random());
    sparks = addChild(std::move(p));
    objects().particleClock().add(sparks);
    sparks->start();
    auto probe = std::make_unique<Probe>();
    probe->onUpdate = [this] { add("object " + clocks()); };
    objects().add(std::move(probe));
    // Two boxes 20 wide and 10 apart overlap from the start, so the first physics step already
    // reports their contact.
    for (double x : {100.0, 110.0}) {
      auto t = std::make_unique<Toucher>();
      BodyDef d;
      d.position = {x, 100};
      FixtureDef f;
      f.width = f.height = 20;
      d.fixtures.push_back(f);
      t->createBody(*world, d);
      if (x == 100) t->onBegin = [this] { add("contact " + clocks()); };
      objects().add(std::move(t));
    }
    addEventListener(display_events::kEnterFrame, this, &ClockState::onFrame);
  }
  void update(double dt) override {
    // The base update runs the objects, the physics and the main skeleton clock, so the entry
    // after it shows their results. Written before this call, it would show the old numbers.
    State::update(dt);
    add("after base " + clocks());
  }
  void postUpdate(double) override { add("postUpdate " + clocks()); }
  void onFrame() { add("frame " + clocks()); }
};

}  // namespace

// The scene's clocks in the frame: game objects, then the physics step with its callbacks, then
// the main skeleton clock (step 3, only while playing); particles at step 4 always; the overlay
// clock after the frame event, only while the game is held.
TEST(EngineFrame, SceneClocksAdvanceAtTheirSteps) {
  Fixture fx;
  auto st = std::make_unique<ClockState>(&fx.trace);
  ClockState* s = st.get();
  fx.engine.makeCurrent(std::move(st));
  fx.engine.runFrame(false);
  fx.engine.runFrame(false);
  fx.engine.setPlaying(false);
  fx.engine.runFrame(false);
  // The overlay clock moves after the frame event, the last entry of the held frame, so its step
  // can be seen only from outside, once the clock stands at 3.
  fx.add("end " + s->clocks());
  // The contact entry still shows steps=0 because the count goes up after the callbacks. The
  // second frame leaves it at 1, so a frame does not always bring a physics step, whereas the
  // skeleton and the particles move on in both.
  EXPECT_EQ(fx.trace, (Trace{
                          "0 object main=0 overlay=0 sparks=0 steps=0",
                          "0 contact main=0 overlay=0 sparks=0 steps=0",
                          "0 after base main=1 overlay=0 sparks=0 steps=1",
                          "0 system 16666",
                          "0 frame main=1 overlay=0 sparks=1 steps=1",
                          "0 postUpdate main=1 overlay=0 sparks=1 steps=1",
                          "1 object main=1 overlay=0 sparks=1 steps=1",
                          "1 after base main=2 overlay=0 sparks=1 steps=1",
                          "1 system 16666",
                          "1 frame main=2 overlay=0 sparks=2 steps=1",
                          "1 postUpdate main=2 overlay=0 sparks=2 steps=1",
                          "2 system 16666",
                          "2 frame main=2 overlay=0 sparks=3 steps=1",
                          "3 end main=2 overlay=1 sparks=3 steps=1",
                      }));
  // The world is an object of the scene, found by its name.
  EXPECT_EQ(PhysicsWorldObject::find(s->objects(), "box2d_world"), s->world);
}
