#pragma once
// Easing: the named easing curves of the tweens. Each maps a run's progress t in [0, 1] to the
// eased fraction (0 at t = 0, 1 at t = 1; back and elastic curves overshoot in between). The
// curves themselves come from tweeny's easing functions; the "OutIn" forms are composed here
// from the matching in and out curves.
//
// Names: "linear" (the default), "easeIn", "easeOut", "easeInOut", "easeOutIn" (cubic),
// "easeInBack", "easeOutBack", "easeInOutBack", "easeOutInBack", "easeInElastic",
// "easeOutElastic", "easeInOutElastic", "easeOutInElastic", "easeInBounce", "easeOutBounce",
// "easeInOutBounce", "easeOutInBounce".
#include <string_view>
#include <vector>

namespace engine {

using EasingFn = double (*)(double t);

// The curve of `name`. An unknown name logs "tween: unknown easing '<name>', using linear" and
// answers the linear curve.
EasingFn easingByName(std::string_view name);
// Whether `name` is a known curve (no log line).
bool hasEasing(std::string_view name);
// Every known name, in the order of the list above.
const std::vector<std::string_view>& easingNames();

double easeLinear(double t);

}  // namespace engine
