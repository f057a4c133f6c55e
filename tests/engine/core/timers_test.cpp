#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SimClock.h"
#include "engine/core/Timers.h"

using engine::SimClock;
using engine::TimerService;

namespace {
// Runs frames until `frames` have passed, firing timers as the engine does.
void runFrames(SimClock& clock, TimerService& timers, int frames) {
  for (int i = 0; i < frames; ++i) {
    clock.advance();
    timers.fireDue(clock.timeMs());
  }
}
}  // namespace

TEST(Timers, TimeoutFiresOnFirstFrameAtOrPastItsDueTime) {
  struct Case {
    double ms;
    uint64_t frame;  // the frame it must fire on, started at frame 0
  } cases[] = {{0, 1}, {1, 1}, {16, 1}, {17, 2}, {100, 6}, {1000, 60}, {1001, 61}};
  for (const Case& c : cases) {
    SimClock clock;
    TimerService timers;
    uint64_t firedAt = 0;
    timers.setTimeout(c.ms, [&] { firedAt = clock.frame(); });
    runFrames(clock, timers, 70);
    EXPECT_EQ(firedAt, c.frame) << c.ms << " ms";
  }
}

TEST(Timers, OrderByDueThenCreationAndOwnerLifetime) {
  SimClock clock;
  TimerService timers;
  std::vector<std::string> order;
  auto owner = std::make_unique<engine::Object>();
  timers.setTimeout(50, [&] { order.push_back("b50"); });
  timers.setTimeout(40, [&] { order.push_back("a40"); });
  timers.setTimeout(50, [&] { order.push_back("c50"); });
  timers.setTimeout(
      10, [&] { order.push_back("dead"); }, owner->lifetime().watch());
  auto cleared = timers.setTimeout(10, [&] { order.push_back("cleared"); });
  timers.clearTimeout(cleared);
  owner.reset();
  runFrames(clock, timers, 10);
  EXPECT_EQ(order, (std::vector<std::string>{"a40", "b50", "c50"}));

  // A pooled object's renewal kills the work of its previous use.
  engine::Object pooled;
  bool fired = false;
  timers.setTimeout(
      10, [&] { fired = true; }, pooled.lifetime().watch());
  pooled.lifetime().renew();
  runFrames(clock, timers, 5);
  EXPECT_FALSE(fired);
  EXPECT_EQ(pooled.lifetime().generation(), 1u);
}

TEST(Timers, RepeatingTimerStopStartResetAndCompletion) {
  SimClock clock;
  TimerService timers;
  std::vector<uint64_t> ticks;
  int completed = 0;
  engine::Timer t = timers.createTimer(
      1000, 3, [&] { ticks.push_back(clock.frame()); }, [&] { ++completed; });
  t.start();
  runFrames(clock, timers, 90);  // tick at frame 60
  t.stop();
  EXPECT_EQ(t.currentCount(), 1);
  runFrames(clock, timers, 60);   // stopped: frame 150, nothing
  t.start();                      // a whole period from now: frame 210
  runFrames(clock, timers, 150);  // ticks 210 and 270, then complete
  EXPECT_EQ(ticks, (std::vector<uint64_t>{60, 210, 270}));
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(t.running());
  t.reset();
  EXPECT_EQ(t.currentCount(), 0);

  // Endless, destroyed handle cancels.
  int endless = 0;
  {
    engine::Timer e = timers.createTimer(500, 0, [&] { ++endless; });
    e.start();
    runFrames(clock, timers, 121);  // 4 ticks
  }
  runFrames(clock, timers, 120);
  EXPECT_EQ(endless, 4);
}
