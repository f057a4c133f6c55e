/*
 * Runs timed value changes: the manager walks its tweens each frame, and each one uses up its
 * delay, reads its start values and then writes eased values until its runs are over. Removal only
 * sets done_, which the tween checks after callbacks that may have set it. The manager erases
 * finished tweens at the end of its outermost pass.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cassert>

namespace engine {
namespace {
// Frame times are sums of 1000/60; a run whose end is within this of the elapsed time is over,
// so that a 250 ms run ends on its 15th frame and not one frame late.
constexpr double kTimeSlackMs = 1e-6;
}  // namespace

Tween& Tween::to(TweenAccess access, double end) {
  assert(access.get && access.set && "a tween property needs a getter and a setter");
  Property p;
  p.access = std::move(access);
  p.end = end;
  // The pass that reads start values is already over for a started tween, so a late property reads
  // its own here. It joins at the run's current progress.
  if (started_) p.start = p.access.get();
  props_.push_back(std::move(p));
  return *this;
}

Tween& Tween::delay(double ms) {
  delay_ = std::max(0.0, ms);
  return *this;
}
Tween& Tween::ease(std::string_view name) {
  ease_ = easingByName(name);
  return *this;
}
Tween& Tween::ease(EasingFn fn) {
  ease_ = fn ? fn : &easeLinear;
  return *this;
}
Tween& Tween::repeat(int runs) {
  runs_ = std::max(0, runs);
  return *this;
}
Tween& Tween::reverse(bool on) {
  reverse_ = on;
  return *this;
}
Tween& Tween::onStart(Callback fn) {
  onStart_ = std::move(fn);
  return *this;
}
Tween& Tween::onUpdate(Callback fn) {
  onUpdate_ = std::move(fn);
  return *this;
}
Tween& Tween::onRepeat(RepeatCallback fn) {
  onRepeat_ = std::move(fn);
  return *this;
}
Tween& Tween::onComplete(Callback fn) {
  onComplete_ = std::move(fn);
  return *this;
}

void Tween::apply(double t) {
  // runsDone_ still counts the runs before this one, so the second run sees 1 and goes back.
  const bool back = reverse_ && (runsDone_ % 2 == 1);
  // At the end of a run the curve is skipped and the exact end value written, free of rounding.
  const double f = t >= 1.0 ? 1.0 : ease_(t);
  for (auto& p : props_) {
    const double from = back ? p.end : p.start;
    const double to = back ? p.start : p.end;
    p.access.set(t >= 1.0 ? to : from + (to - from) * f);
  }
}

void Tween::advance(double dt) {
  if (done_) return;
  if (!started_) {
    delay_ -= dt;
    if (delay_ > kTimeSlackMs) return;
    // A 20 ms delay with 16 ms frames leaves 4, then -12, so 12 ms count toward the first run.
    dt = std::max(0.0, -delay_);
    delay_ = 0;
    started_ = true;
    if (onStart_) onStart_();
    if (done_) return;
    for (auto& p : props_) p.start = p.access.get();
  }
  elapsed_ += dt;
  // A zero-length run completes once per frame, so an endless one cannot spin.
  bool zeroRunDone = false;
  while (!done_) {
    const bool runOver = duration_ <= 0 || elapsed_ >= duration_ - kTimeSlackMs;
    apply(runOver ? 1.0 : elapsed_ / duration_);
    if (onUpdate_) onUpdate_();
    if (done_ || !runOver) return;
    ++runsDone_;
    if (runs_ != 0 && runsDone_ >= runs_) {
      // Set before the callback, so isTweening() no longer counts this tween inside onComplete.
      done_ = true;
      if (onComplete_) onComplete_();
      return;
    }
    // Time past the end carries over: 130 ms into a 100 ms run starts the next at 30 ms. The clamp
    // covers runs that ended just early within the slack.
    elapsed_ = duration_ <= 0 ? 0 : std::max(0.0, elapsed_ - duration_);
    if (onRepeat_) onRepeat_(runsDone_);
    if (duration_ <= 0) {
      if (zeroRunDone) return;
      zeroRunDone = true;
    }
    // When no time is left over, stop here; another pass would overwrite the end value with the
    // next run's start in the same frame.
    if (elapsed_ <= kTimeSlackMs && duration_ > 0) return;
  }
}

// Tweens are held by pointer so that the returned reference survives growth of the vector.
Tween& TweenManager::tween(const void* target, double durationMs, LifeWatch owner) {
  tweens_.push_back(
      std::shared_ptr<Tween>(new Tween(target, std::max(0.0, durationMs), owner, nextSeq_++)));
  return *tweens_.back();
}

// Marks rather than erases, since a callback may call this while advance() is walking the vector.
void TweenManager::removeTweens(const void* target) {
  for (auto& t : tweens_)
    if (t->target_ == target) t->done_ = true;
}

void TweenManager::purge() {
  for (auto& t : tweens_) t->done_ = true;
}

bool TweenManager::isTweening(const void* target) const {
  for (const auto& t : tweens_)
    if (t->target_ == target && !t->done_ && t->alive()) return true;
  return false;
}

size_t TweenManager::count() const {
  size_t n = 0;
  for (const auto& t : tweens_) n += (!t->done_ && t->alive()) ? 1 : 0;
  return n;
}

void TweenManager::advance(double dtMs) {
  ++depth_;
  // Tweens made during this pass wait for the next one.
  const size_t n = tweens_.size();
  for (size_t i = 0; i < n; ++i) {
    // Hold a reference: a callback may add tweens and move the vector.
    std::shared_ptr<Tween> t = tweens_[i];
    if (t->done_) continue;
    if (!t->alive()) {
      t->done_ = true;
      continue;
    }
    t->advance(dtMs);
  }
  --depth_;
  // A callback may call advance() again; erasing in that inner pass would shift the indices the
  // outer loop still uses.
  if (depth_ == 0) std::erase_if(tweens_, [](const std::shared_ptr<Tween>& t) { return t->done_; });
}

}  // namespace engine
