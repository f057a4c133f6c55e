/*
 * Keeps one unsorted list of entries, each a one-shot timeout or one arming of a repeating timer.
 * start() and setDelayMs() add entries through arm(); stopping, clearing or destroying only marks
 * them stale, by a flag or by armId. fireDue() picks the earliest live entry, runs its callback
 * and searches again until nothing is due, then sweeps out the stale ones. The service must
 * outlive its timers' use, since their state points back to it.
 */
#include "engine/core/Timers.h"

#include <algorithm>
#include <cassert>

namespace engine {

// Shared by the handle and its queue entries, so an entry can still check cancelled and armId
// after the handle is destroyed.
struct Timer::State {
  TimerService* service = nullptr;
  double delay = 0;
  int repeatCount = 0;
  int count = 0;
  bool running = false;
  bool cancelled = false;
  uint64_t seq = 0;
  double due = 0;
  uint64_t armId = 0;  // bumped on every arm, so stale queue entries are skipped
  TimerService::Callback onTick, onComplete;
  LifeWatch owner;
};

// A null timer marks a one-shot entry; otherwise the callbacks and the owner come from the timer's
// state.
struct TimerService::Entry {
  double due = 0;
  uint64_t seq = 0;
  // One-shot:
  TimeoutId id = 0;
  Callback fn;
  LifeWatch owner;
  // Repeating:
  std::shared_ptr<Timer::State> timer;
  uint64_t armId = 0;
  bool dead = false;
};

Timer& Timer::operator=(Timer&& other) noexcept {
  if (this != &other) {
    // The timer being replaced loses its handle here, so it is cancelled just as the destructor
    // would do.
    if (state_) state_->cancelled = true;
    state_ = std::move(other.state_);
  }
  return *this;
}

Timer::~Timer() {
  if (state_) state_->cancelled = true;
}

void Timer::start() {
  assert(state_ && "start() on an empty Timer");
  if (!state_ || state_->running) return;
  state_->running = true;
  state_->service->arm(state_);
}

void Timer::stop() {
  if (!state_) return;
  state_->running = false;
  ++state_->armId;
}

void Timer::reset() {
  stop();
  if (state_) state_->count = 0;
}

bool Timer::running() const {
  return state_ && state_->running;
}
int Timer::currentCount() const {
  return state_ ? state_->count : 0;
}
int Timer::repeatCount() const {
  return state_ ? state_->repeatCount : 0;
}
double Timer::delayMs() const {
  return state_ ? state_->delay : 0;
}

void Timer::setDelayMs(double ms) {
  if (!state_) return;
  state_->delay = ms;
  // The new wait counts from now, not from the last tick: a delay set to 50 at time 40 is next due
  // at 90.
  if (state_->running) state_->service->arm(state_);
}

TimerService::TimeoutId TimerService::setTimeout(double ms, Callback fn, LifeWatch owner) {
  auto e = std::make_shared<Entry>();
  e->due = now_ + ms;
  e->seq = nextSeq_++;
  e->id = nextTimeoutId_++;
  e->fn = std::move(fn);
  e->owner = owner;
  entries_.push_back(e);
  return e->id;
}

void TimerService::clearTimeout(TimeoutId id) {
  for (auto& e : entries_)
    if (!e->timer && e->id == id) e->dead = true;
}

Timer TimerService::createTimer(double delayMs, int repeatCount, Callback onTick,
                                Callback onComplete, LifeWatch owner) {
  Timer t;
  t.state_ = std::make_shared<Timer::State>();
  t.state_->service = this;
  t.state_->delay = delayMs;
  t.state_->repeatCount = repeatCount;
  t.state_->seq = nextSeq_++;
  t.state_->onTick = std::move(onTick);
  t.state_->onComplete = std::move(onComplete);
  t.state_->owner = owner;
  return t;
}

void TimerService::arm(const std::shared_ptr<Timer::State>& s) {
  auto e = std::make_shared<Entry>();
  s->due = now_ + s->delay;
  e->due = s->due;
  // The timer's creation number, not a new one, so timers due at the same time fire in the order
  // they were created, however often they restart.
  e->seq = s->seq;
  e->timer = s;
  e->armId = ++s->armId;
  entries_.push_back(e);
}

void TimerService::fireDue(double nowMs) {
  now_ = nowMs;
  // Work created by a callback gets a number at or past this limit, so it waits for the next call
  // even with a delay of 0.
  const uint64_t seqLimit = nextSeq_;
  for (;;) {
    // Searched afresh each round, because the last callback may have added, stopped or cleared
    // entries. No iterator into entries_ is held while a callback runs.
    std::shared_ptr<Entry> best;
    for (auto& e : entries_) {
      if (e->dead || e->due > nowMs) continue;
      if (e->timer && (e->timer->cancelled || e->armId != e->timer->armId)) continue;
      if (!e->timer && e->seq >= seqLimit) continue;
      if (e->timer && e->timer->seq >= seqLimit) continue;
      if (!best || e->due < best->due || (e->due == best->due && e->seq < best->seq)) best = e;
    }
    if (!best) break;
    if (!best->timer) {
      // Marked before the callback runs, so the next search cannot pick it again.
      best->dead = true;
      if (best->owner.alive() && best->fn) {
        Callback fn = std::move(best->fn);
        fn();
      }
      continue;
    }
    // This copy keeps the state, and the callback being run, alive if onTick destroys the handle.
    auto s = best->timer;
    if (!s->owner.alive()) {
      s->cancelled = true;
      continue;
    }
    ++s->count;
    const bool finished = s->repeatCount > 0 && s->count >= s->repeatCount;
    if (finished) {
      s->running = false;
      best->dead = true;
    } else {
      // Re-arm from the due time, not from now, so a period never drifts.
      s->due = best->due + (s->delay > 0 ? s->delay : 1.0);
      // With a period of 40 fired at 50, the next due time is 80, not 90; a call at 130 ticks for
      // 40, 80 and 120. A delay of 0 or less steps by 1 ms, so the loop still ends.
      best->due = s->due;
    }
    if (s->onTick) s->onTick();
    // Checked again because onTick may have destroyed the handle or the owner.
    if (finished && !s->cancelled && s->onComplete && s->owner.alive()) s->onComplete();
  }
  entries_.erase(
      std::remove_if(entries_.begin(), entries_.end(),
                     [](const std::shared_ptr<Entry>& e) {
                       return e->dead ||
                              (e->timer && (e->timer->cancelled || e->armId != e->timer->armId)) ||
                              (!e->timer && !e->owner.alive());
                     }),
      entries_.end());
}

void TimerService::clear() {
  for (auto& e : entries_) {
    e->dead = true;
    // Handles outlive the list, and start() does nothing on a running timer, so this lets them be
    // started again.
    if (e->timer) e->timer->running = false;
  }
  entries_.clear();
}

size_t TimerService::pendingCount() const {
  return std::count_if(entries_.begin(), entries_.end(), [](const std::shared_ptr<Entry>& e) {
    return !e->dead && !(e->timer && (e->timer->cancelled || e->armId != e->timer->armId));
  });
}

}  // namespace engine
