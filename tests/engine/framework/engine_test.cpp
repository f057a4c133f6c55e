#include <gtest/gtest.h>

#include "engine/display/DisplayEvents.h"
#include "engine/display/Quad.h"
#include "engine/framework/Engine.h"
#include "engine/render/NullRenderer.h"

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
    const uint64_t f = engine() ? engine()->clock().frame() : 0;
    trace->push_back(std::to_string(f) + " " + tag + " " + what);
  }
  void initialize() override {
    add("initialize");
    if (onInit) onInit(*this);
  }
  void update(double) override { add("update"); }
  void postUpdate(double) override { add("postUpdate"); }
  void destroy() override { add("destroy"); }
  void onFrame() { add("frame"); }
};

struct TraceSystem : FrameSystem {
  Trace* trace;
  Engine* engine;
  void advance(double dtMs) override {
    trace->push_back(std::to_string(engine->clock().frame()) + " system " +
                     std::to_string(int(dtMs * 1000)));
  }
};

struct Fixture {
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
  fx.trace.clear();
  fx.engine.setPlaying(false);
  fx.engine.timers().setTimeout(0, [&fx] { fx.add("timer"); });
  fx.engine.runFrame(false);
  EXPECT_EQ(fx.trace, (Trace{"1 timer", "1 system 16666"}));
}

TEST(EngineFrame, StoppedRenderingDeliversOnlyInputAndHoldsTheClock) {
  Fixture fx;
  fx.engine.makeCurrent(std::make_unique<TraceState>(&fx.trace, "S"));
  fx.engine.runFrame(false);
  fx.trace.clear();
  fx.hear(app_events::kDeactivate);
  fx.hear(app_events::kActivate);
  fx.engine.timers().setTimeout(0, [&fx] { fx.add("timer"); });
  fx.engine.stopRendering();
  fx.engine.queueLifecycle(Lifecycle::Deactivate);
  fx.engine.post([&fx] { fx.add("answer"); });
  fx.engine.runFrame(true);
  fx.engine.runFrame(true);
  EXPECT_EQ(fx.trace, (Trace{"1 deactivate", "1 answer"}));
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
  fx.engine.setPlaying(false);
  auto a = std::make_unique<TraceState>(&fx.trace, "A");
  a->onInit = [&fx](TraceState&) {
    fx.engine.makeCurrent(std::make_unique<TraceState>(&fx.trace, "B"));
  };
  fx.engine.makeCurrent(std::move(a));
  EXPECT_EQ(fx.engine.currentState(), nullptr);
  fx.engine.runFrame(false);
  fx.engine.runFrame(false);
  EXPECT_EQ(fx.trace, (Trace{"0 A initialize", "0 system 16666", "1 A destroy", "1 B initialize",
                             "1 system 16666", "1 A destroyed"}));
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
    uint64_t madeAt, firesAt;
  } cases[] = {{0, 5, 5}, {16, 5, 6}, {17, 5, 7}, {1000, 5, 65}, {1000, 0, 60}};
  for (const Case& c : cases) {
    NullRenderer r;
    Engine e(r);
    uint64_t fired = 0;
    for (uint64_t f = 0; f < 80; ++f) {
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
  Timer t = e.timers().createTimer(100, 0, [&] { ticks.push_back(e.clock().frame()); });
  t.start();
  for (int f = 0; f < 20; ++f) e.runFrame(false);
  t.stop();
  e.stopRendering();  // in the background no time passes and nothing fires
  for (int f = 0; f < 50; ++f) e.runFrame(false);
  e.startRendering();
  t.start();
  for (int f = 0; f < 7; ++f) e.runFrame(false);
  EXPECT_EQ(ticks, (std::vector<uint64_t>{6, 12, 18, 26}));
  EXPECT_EQ(t.currentCount(), 4);
}
