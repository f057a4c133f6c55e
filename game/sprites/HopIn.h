#pragma once
// HopIn: the walk-in that the creature and the enemy share. Their skeleton display, placed out
// toward its tower's edge, slides home (x to 0, eased out) over `seconds` while it hops: eight
// legs of `seconds` / 8 (eased out) that take its y 20 px up and back, four hops in all. The
// steps are called when the first leg starts, at each landing but the last (three), and once
// the eighth leg has ended. The tweens belong to the display, so removing its tweens stops
// the walk-in.
#include <functional>

#include "engine/tween/Tween.h"

struct HopInSteps {
  std::function<void()> firstLeg;
  std::function<void()> landed;
  std::function<void()> arrived;
};

inline void hopIn(engine::TweenManager& tweens, engine::DisplayObject* display, double seconds,
                  HopInSteps steps) {
  tweens.tween(display, seconds * 1000).to("x", 0).ease("easeOut");
  tweens.tween(display, seconds * 1000 / 8)
      .to("y", -20)
      .ease("easeOut")
      .reverse()
      .repeat(8)
      .onStart([s = steps.firstLeg] {
        if (s) s();
      })
      .onRepeat([s = steps.landed](int runsDone) {
        // Runs alternate up and down: an even count ends a downward leg.
        if (runsDone % 2 == 0 && s) s();
      })
      .onComplete([s = steps.arrived] {
        if (s) s();
      });
}
