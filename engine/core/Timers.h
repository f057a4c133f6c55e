#pragma once
// TimerService: the one timer service of the game. One-shot timeouts in ms and repeating timers
// with a tick count, fired by the engine once a frame (frame step 2) in order of due time, then
// of creation. A timeout of d ms made at time t fires on the first frame whose time is at or
// past t + d; work created while timers fire waits for the next frame. A repeating timer
// re-arms at due + period; start() after stop() waits a whole period again and keeps the count.
// Every timer may be tied to an owner (a LifeWatch): once the owner is gone it never fires.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Lifetime.h"

namespace engine {

class TimerService;

// A repeating timer, owned by whoever made it: destroying the handle cancels it.
class Timer {
 public:
  Timer() = default;
  Timer(Timer&&) noexcept = default;
  Timer& operator=(Timer&& other) noexcept;
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;
  ~Timer();

  // Starts (or restarts after stop()) the timer; the next tick is one whole period away.
  void start();
  // Stops ticking; the count is kept.
  void stop();
  // Stops and sets the count to 0.
  void reset();
  bool running() const;
  // Ticks so far since the last reset.
  int currentCount() const;
  int repeatCount() const;
  double delayMs() const;
  void setDelayMs(double ms);
  explicit operator bool() const { return state_ != nullptr; }

 private:
  friend class TimerService;
  struct State;
  std::shared_ptr<State> state_;
};

class TimerService {
 public:
  using Callback = std::function<void()>;
  using TimeoutId = uint64_t;

  TimerService() = default;
  TimerService(const TimerService&) = delete;
  TimerService& operator=(const TimerService&) = delete;

  // A one-shot timeout `ms` from now. The callback never runs once `owner` is gone or the
  // timeout is cleared.
  TimeoutId setTimeout(double ms, Callback fn, LifeWatch owner = {});
  void clearTimeout(TimeoutId id);

  // A repeating timer of period `delayMs`, stopped. `repeatCount` ticks in all, then it stops
  // and calls `onComplete` (0 = endless). `onTick` runs on every tick, after the count grew.
  Timer createTimer(double delayMs, int repeatCount, Callback onTick, Callback onComplete = {},
                    LifeWatch owner = {});

  // Fires what is due at `nowMs` (the engine calls this once a frame with the clock's time).
  void fireDue(double nowMs);
  // Moves the current time to `nowMs` without firing anything (the engine does this at the
  // start of a frame, so timers made during input delivery count from the frame's time).
  void setNow(double nowMs) { now_ = nowMs; }
  // The current time as last given to fireDue or setNow (timers made now are due from it).
  double now() const { return now_; }
  // Cancels every timeout and timer.
  void clear();
  size_t pendingCount() const;

 private:
  friend class Timer;
  struct Entry;
  void arm(const std::shared_ptr<Timer::State>& s);
  std::vector<std::shared_ptr<Entry>> entries_;
  double now_ = 0;
  uint64_t nextSeq_ = 1;
  uint64_t nextTimeoutId_ = 1;
};

}  // namespace engine
