/*
 * Checks the easing curves against known numbers and steps a TweenManager by hand to see what its
 * tweens write and when their callbacks run. Time moves when a test calls frames(), so a result
 * can be worked out from a count of frames. The callbacks are lambdas that add to a trace or a
 * counter by reference, and the tests read these and the target's fields between steps. A tween
 * hangs on the life of its target, so managers and targets are built fresh in each tween test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SimClock.h"
#include "engine/display/DisplayObject.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tween.h"

using engine::Tween;
using engine::TweenManager;

namespace {

// Durations given as a multiple of this take that many frames: over 10 * kFrame a linear tween
// covers a tenth of its way per frame.
constexpr double kFrame = engine::SimClock::frameMs();

// The three members exercise three kinds of property: a float, a double, and a value reached
// through a getter and a setter. Object supplies the lifetime that ties a tween to its target.
struct Box : engine::Object {
  float x = 0;
  double alpha = 0;
  float scale_ = 1;
  float scale() const { return scale_; }
  void setScale(float s) { scale_ = s; }
};

void frames(TweenManager& m, int n) {
  for (int i = 0; i < n; ++i) m.advance(kFrame);
}

}  // namespace

// Reference values of the standard curves (Penner's equations), at fixed points.
TEST(Easing, ValuesAtFixedPoints) {
  struct Case {
    const char* name;
    double t, want;
  };
  // The plain curves are cubic: at 0.5 easeIn gives 0.5 cubed = 0.125 and easeOut its mirror, 1 -
  // 0.125 = 0.875. An in-out curve plays both at half size, so 0.25 gives 0.5 * 0.125 = 0.0625.
  // Back and elastic values may leave the range 0 to 1.
  const Case cases[] = {
      {"linear", 0.3, 0.3},
      {"easeIn", 0.5, 0.125},
      {"easeOut", 0.5, 0.875},
      {"easeInOut", 0.25, 0.0625},
      {"easeInOut", 0.75, 0.9375},
      {"easeOutIn", 0.25, 0.4375},
      {"easeInBack", 0.5, -0.0876975},
      {"easeOutBack", 0.5, 1.0876975},
      {"easeInOutBack", 0.25, -0.0996818},
      {"easeOutBounce", 0.5, 0.765625},
      {"easeOutBounce", 0.2, 0.3025},
      {"easeInBounce", 0.5, 0.234375},
      {"easeOutElastic", 0.5, 1.015625},
      {"easeOutElastic", 0.1, 1.25},
      {"easeInElastic", 0.5, -0.015625},
  };
  for (const Case& c : cases) {
    // Checked first because an unknown name falls back to linear, which would show up as a wrong
    // number instead of a missing curve.
    ASSERT_TRUE(engine::hasEasing(c.name)) << c.name;
    EXPECT_NEAR(engine::easingByName(c.name)(c.t), c.want, 2e-4) << c.name << " at " << c.t;
  }
  // Every curve starts at 0 and ends at 1.
  for (std::string_view n : engine::easingNames()) {
    auto fn = engine::easingByName(n);
    EXPECT_NEAR(fn(0.0), 0.0, 1e-5) << n;
    EXPECT_NEAR(fn(1.0), 1.0, 1e-5) << n;
  }
}

TEST(Easing, UnknownNameIsLinearWithALogLine) {
  engine::LogCapture cap;
  auto fn = engine::easingByName("easeSideways");
  EXPECT_DOUBLE_EQ(fn(0.4), 0.4);
  EXPECT_TRUE(cap.contains("tween: unknown easing 'easeSideways', using linear"));
}

TEST(Tween, DelayThenStartValuesReadAtStartAndExactEnd) {
  TweenManager m;
  Box b;
  b.x = 5;
  std::vector<std::string> trace;
  // The delay of 50 ms is three frames and the run of 100 ms six, so the start falls on frame 3
  // and the end on frame 9.
  m.tweenOf(&b, 100)
      .to(&b, &Box::x, 50)
      .delay(50)
      .ease("easeOut")
      .onStart([&] {
        trace.push_back("start");
        b.x = 10;  // read as the start value, since start values are read after onStart
      })
      .onComplete([&] { trace.push_back("complete"); });
  frames(m, 2);  // 33 ms: still in the delay
  EXPECT_TRUE(trace.empty());
  b.x = 7;
  frames(m, 1);  // 50 ms: starts with no time left over
  EXPECT_EQ(trace, (std::vector<std::string>{"start"}));
  EXPECT_FLOAT_EQ(b.x, 10);
  frames(m, 5);  // 133 ms: 83 ms into the run
  EXPECT_GT(b.x, 10);
  EXPECT_LT(b.x, 50);
  frames(m, 1);  // 150 ms: the run is over on the frame its time is reached
  EXPECT_FLOAT_EQ(b.x, 50);
  EXPECT_EQ(trace.back(), "complete");
  frames(m, 1);
  EXPECT_EQ(m.count(), 0u);
}

TEST(Tween, RepeatReverseAndCallbackOrder) {
  struct Case {
    int runs;
    bool reverse;
    double finalValue;
    std::vector<int> repeats;
  };
  // The runs are a total, so 3 of them give two onRepeat calls, with 1 and 2. With reverse every
  // second run plays back, so an even number of runs ends at 0 and an odd number at 1.
  const Case cases[] = {
      {1, false, 1.0, {}},
      {3, false, 1.0, {1, 2}},
      {2, true, 0.0, {1}},
      {3, true, 1.0, {1, 2}},
  };
  for (const Case& c : cases) {
    TweenManager m;
    Box b;
    std::vector<std::string> order;
    std::vector<int> repeats;
    std::vector<double> atRepeat;
    int updates = 0;
    m.tweenOf(&b, 5 * kFrame)
        .to(&b, &Box::alpha, 1.0)
        .repeat(c.runs)
        .reverse(c.reverse)
        .onStart([&] { order.push_back("start"); })
        .onUpdate([&] {
          if (updates++ == 0) order.push_back("update");
        })
        .onRepeat([&](int done) {
          repeats.push_back(done);
          atRepeat.push_back(b.alpha);
          order.push_back("repeat");
        })
        .onComplete([&] { order.push_back("complete"); });
    frames(m, 5 * c.runs - 1);
    EXPECT_EQ(order.back() == "complete", false) << c.runs;
    frames(m, 1);
    EXPECT_EQ(order.front(), "start");
    EXPECT_EQ(order.at(1), "update");
    EXPECT_EQ(order.back(), "complete");
    EXPECT_EQ(repeats, c.repeats) << "runs " << c.runs << " reverse " << c.reverse;
    EXPECT_DOUBLE_EQ(b.alpha, c.finalValue);
    EXPECT_EQ(updates, 5 * c.runs);
    // Each run ends on its exact end value: 1 going out, 0 coming back.
    for (size_t i = 0; i < atRepeat.size(); ++i)
      EXPECT_DOUBLE_EQ(atRepeat[i], (c.reverse && i % 2 == 1) ? 0.0 : 1.0);
    frames(m, 3);
    EXPECT_EQ(updates, 5 * c.runs) << "a finished tween runs no more";
  }
}

TEST(Tween, EndlessRunsUntilRemovedAndSetterProperties) {
  TweenManager m;
  Box b;
  int repeats = 0;
  // With repeat(0) no run is the last. One frame of two takes scale halfway from 1 to 3, and the
  // 100 frames in all make 50 runs.
  m.tweenOf(&b, 2 * kFrame).to(&b, &Box::scale, &Box::setScale, 3.0f).repeat(0).onRepeat([&](int) {
    ++repeats;
  });
  frames(m, 1);
  EXPECT_FLOAT_EQ(b.scale(), 2.0f);
  frames(m, 99);
  EXPECT_EQ(repeats, 50);
  EXPECT_TRUE(m.isTweening(&b));
  m.removeTweens(&b);
  EXPECT_FALSE(m.isTweening(&b));
  frames(m, 4);
  EXPECT_EQ(repeats, 50);
}

// Removing or purging from inside a callback: the callback finishes, nothing else of the
// removed tweens runs, and other targets' tweens carry on.
TEST(Tween, RemoveAndPurgeFromInsideCallbacks) {
  for (bool purgeAll : {false, true}) {
    TweenManager m;
    Box a, b, c;
    std::vector<std::string> trace;
    bool callbackFinished = false;
    m.tweenOf(&a, 3 * kFrame).to(&a, &Box::x, 30).onUpdate([&] {
      if (a.x >= 10 && !callbackFinished) {
        if (purgeAll)
          m.purge();
        else
          m.removeTweens(&b);
        // With purge the tween that owns this lambda has been removed too; the entry shows that
        // the rest of its body still runs.
        trace.push_back("a-update-after-remove");
        callbackFinished = true;
      }
    });
    m.tweenOf(&b, 3 * kFrame)
        .to(&b, &Box::x, 30)
        .onUpdate([&] { trace.push_back("b-update"); })
        .onComplete([&] { trace.push_back("b-complete"); });
    m.tweenOf(&c, 3 * kFrame).to(&c, &Box::x, 30).onComplete([&] { trace.push_back("c-done"); });
    frames(m, 1);
    // The remover ran first in this frame, so b never updates.
    EXPECT_EQ(trace, (std::vector<std::string>{"a-update-after-remove"}));
    frames(m, 5);
    if (purgeAll) {
      EXPECT_EQ(trace.size(), 1u);
      EXPECT_FLOAT_EQ(c.x, 0);  // purged before its first update
      EXPECT_EQ(m.count(), 0u);
    } else {
      EXPECT_EQ(trace.back(), "c-done");
      EXPECT_FLOAT_EQ(a.x, 30);
      EXPECT_FLOAT_EQ(b.x, 0);
    }
  }
}

TEST(Tween, ATweenRemovingItsOwnTargetInOnUpdateSkipsOnComplete) {
  TweenManager m;
  Box b;
  bool completed = false;
  // The one-frame tween writes x = 1, then calls onUpdate, and would complete in the same frame;
  // the removal falls between the two callbacks.
  m.tweenOf(&b, kFrame).to(&b, &Box::x, 1).onUpdate([&] { m.removeTweens(&b); }).onComplete([&] {
    completed = true;
  });
  frames(m, 2);
  EXPECT_FALSE(completed);
  EXPECT_FLOAT_EQ(b.x, 1);
}

TEST(Tween, TiedToItsTargetsLifeAndPoolGeneration) {
  TweenManager m;
  Box b;
  int updates = 0;
  m.tweenOf(&b, 10 * kFrame).to(&b, &Box::x, 10).onUpdate([&] { ++updates; });
  frames(m, 2);
  b.lifetime().renew();                               // the object went back to its pool
  m.tweenOf(&b, 10 * kFrame).to(&b, &Box::alpha, 1);  // the next use's own tween
  frames(m, 3);
  EXPECT_EQ(updates, 2);
  EXPECT_NEAR(b.alpha, 0.3, 1e-9);
  {
    Box gone;
    // Tied to gone but writing to b.x, so when gone dies at the brace the tween has to stop, and x
    // keeps the 2 that the first tween left after two frames.
    m.tweenOf(&gone, 10 * kFrame).to(&b, &Box::x, 99);
  }
  frames(m, 1);
  EXPECT_FLOAT_EQ(b.x, 2);
}

TEST(Tween, TweensMadeInACallbackStartNextFrame) {
  TweenManager m;
  Box a, b;
  m.tweenOf(&a, kFrame).to(&a, &Box::x, 1).onComplete([&] {
    m.tweenOf(&b, 2 * kFrame).to(&b, &Box::x, 2);
  });
  frames(m, 1);
  // Had the new tween run in the frame that made it, x would already be 1 here.
  EXPECT_FLOAT_EQ(b.x, 0);
  frames(m, 1);
  EXPECT_FLOAT_EQ(b.x, 1);
}

TEST(Tween, DisplayObjectPropertiesByName) {
  TweenManager m;
  engine::LogCapture cap;
  auto o = std::make_unique<engine::DisplayObject>();
  o->x = 10;
  m.tween(o.get(), 4 * kFrame)
      .to("x", 50)
      .to("y", -20)
      .to("alpha", 0)
      .to("scale", 1.1)
      .to("rotation", -0.1)
      .to("scaleY", 3)
      .to("width", 5);
  EXPECT_TRUE(cap.contains("tween: unknown display property 'width'"));
  frames(m, 2);
  EXPECT_FLOAT_EQ(o->x, 30);
  EXPECT_FLOAT_EQ(o->alpha, 0.5f);
  frames(m, 2);
  EXPECT_FLOAT_EQ(o->y, -20);
  EXPECT_FLOAT_EQ(o->scaleX, 1.1f);
  EXPECT_FLOAT_EQ(o->scaleY, 3);  // a later property of the same value wins
  EXPECT_FLOAT_EQ(o->rotation, -0.1f);
  // Tied to the object's life.
  m.tween(o.get(), 4 * kFrame).to("x", 0);
  // The object is destroyed with a tween still pending; the next frame has to drop that tween
  // without writing to the dead object.
  o.reset();
  frames(m, 1);
  EXPECT_EQ(m.count(), 0u);
}

TEST(Tween, RemoveTweensOfADisplayObjectThroughAnyPointerType) {
  struct Tagged {
    int tag = 0;
  };
  // A display object whose DisplayObject part does not start the object.
  struct Widget : Tagged, engine::DisplayObject {};
  TweenManager m;
  Widget w;
  m.tween(&w, 100).to("x", 10);
  EXPECT_TRUE(m.isTweening(&w));
  m.removeTweens(&w);
  EXPECT_FALSE(m.isTweening(&w));
}
