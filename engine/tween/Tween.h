#pragma once
// Tweens: timed changes of numeric properties, advanced once a frame by the TweenManager (frame
// step 4, also while the game is held).
//
// A tween has a target (the identity used by removeTweens), a run duration in ms, an optional
// delay, an easing curve (linear by default), a run count (n runs in all, 0 = endless) and a
// reverse flag (every second run goes back). Its properties are reached through a getter and a
// setter, so any numeric member works; display objects also have their properties by name.
//
// Promises:
// - When the delay is over the tween starts: onStart runs, then the start values are read (so
//   onStart may set them); the same frame's remaining time already counts toward the first run.
// - The last update of a run writes that run's exact end value; the final run's end is the end
//   value (the start value when the final run is a reversed one).
// - Per frame the callbacks come in this order: onStart, onUpdate, then onRepeat(runsDone) at
//   the end of a run that has a successor, or onComplete after the final one.
// - removeTweens(target) and purge() are safe from inside any tween callback: the running
//   callback completes and nothing else of a removed tween runs. A tween made during a callback
//   first advances on the next frame.
// - A tween tied to an owner (a LifeWatch; automatic when the target is an engine::Object) is
//   dropped without running once the owner is gone or has been returned to its pool.
// - A display tween (tween(DisplayObject*)) is also tied to the use its target serves: the
//   current use of the game object whose view the target is or lies in (DisplayKeeper). When
//   that object goes back to its pool, the tweens started for the use end with it, so a fade
//   left running never reaches the object's next use.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Events.h"
#include "engine/core/Lifetime.h"
#include "engine/framework/FrameSystem.h"
#include "engine/tween/Easing.h"

namespace engine {

class DisplayObject;

// How a tween reads and writes one value.
struct TweenAccess {
  std::function<double()> get;
  std::function<void(double)> set;
};

class Tween {
 public:
  using Callback = std::function<void()>;
  using RepeatCallback = std::function<void(int runsDone)>;

  // Adds a property going to `end`.
  Tween& to(TweenAccess access, double end);
  // A plain numeric member of `obj`.
  template <class T, class V>
  Tween& to(T* obj, V T::*member, double end) {
    static_assert(std::is_arithmetic_v<V>, "only numeric members can be tweened");
    return to(TweenAccess{[obj, member] { return static_cast<double>(obj->*member); },
                          [obj, member](double v) { obj->*member = static_cast<V>(v); }},
              end);
  }
  // A value behind a getter and a setter of `obj`.
  template <class T, class G, class S>
  Tween& to(T* obj, G (T::*get)() const, void (T::*set)(S), double end) {
    return to(TweenAccess{[obj, get] { return static_cast<double>((obj->*get)()); },
                          [obj, set](double v) { (obj->*set)(static_cast<std::decay_t<S>>(v)); }},
              end);
  }

  // A named property of a display-object target (made with TweenManager::tween(DisplayObject*)):
  // "x", "y", "alpha", "scale" (both scales; read as scaleX), "scaleX", "scaleY", "rotation"
  // (radians). Anything else is a log line and is ignored.
  Tween& to(std::string_view property, double end);

  Tween& delay(double ms);
  Tween& ease(std::string_view name);
  Tween& ease(EasingFn fn);
  // n runs in all; 0 = endless. The default is 1.
  Tween& repeat(int runs);
  Tween& reverse(bool on = true);
  Tween& onStart(Callback fn);
  Tween& onUpdate(Callback fn);
  // Called at the end of every run that has a successor, with the number of runs done so far.
  Tween& onRepeat(RepeatCallback fn);
  Tween& onComplete(Callback fn);

  const void* target() const { return target_; }
  double durationMs() const { return duration_; }
  int runs() const { return runs_; }
  bool started() const { return started_; }
  // Runs completed so far.
  int runsDone() const { return runsDone_; }
  // Over (completed or removed): it runs no more.
  bool done() const { return done_; }

 private:
  friend class TweenManager;
  struct Property {
    TweenAccess access;
    double start = 0;
    double end = 0;
  };
  Tween(const void* target, double durationMs, LifeWatch owner, uint64_t seq)
      : target_(target), duration_(durationMs), owner_(owner), seq_(seq) {}
  void advance(double dtMs);
  void apply(double t);
  bool alive() const { return owner_.alive() && use_.alive(); }

  const void* target_;
  DisplayObject* display_ = nullptr;
  double duration_;
  LifeWatch owner_;
  LifeWatch use_;  // the use of a pooled object the display target serves
  uint64_t seq_;
  std::vector<Property> props_;
  double delay_ = 0;
  double elapsed_ = 0;
  EasingFn ease_ = &easeLinear;
  int runs_ = 1;
  bool reverse_ = false;
  bool started_ = false;
  bool done_ = false;
  int runsDone_ = 0;
  Callback onStart_, onUpdate_, onComplete_;
  RepeatCallback onRepeat_;
};

class TweenManager : public FrameSystem {
 public:
  TweenManager() = default;
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // A new tween of `target`, `durationMs` a run, tied to `owner`. The reference stays valid
  // until the tween is done and the manager's next advance has passed.
  Tween& tween(const void* target, double durationMs, LifeWatch owner = {});
  // A tween of a display object's named properties, tied to the object's life and to the use
  // it serves (see above).
  Tween& tween(DisplayObject* target, double durationMs);
  // The same, tied to the target's own life when it is an engine::Object.
  template <class T>
  Tween& tweenOf(T* target, double durationMs) {
    return tween(target, durationMs, watchOf(target));
  }

  // Ends every tween of `target` at once (no further callback of theirs runs).
  void removeTweens(const void* target);
  // Display objects are identified as DisplayObject*, whatever pointer type the caller holds.
  void removeTweens(const DisplayObject* target) { removeTweens(static_cast<const void*>(target)); }
  bool isTweening(const DisplayObject* target) const {
    return isTweening(static_cast<const void*>(target));
  }
  // Ends every tween.
  void purge();
  bool isTweening(const void* target) const;
  // Tweens not yet done.
  size_t count() const;

  // Advances every tween by `dtMs` (the engine calls this once a frame).
  void advance(double dtMs) override;

 private:
  std::vector<std::shared_ptr<Tween>> tweens_;
  uint64_t nextSeq_ = 1;
  int depth_ = 0;
};

}  // namespace engine
