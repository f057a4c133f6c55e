/*
 * Wraps tweeny's curves as plain functions from progress to eased fraction and finds them by name
 * in one table. Name lookup, the existence check and the list of names all read that table, so a
 * new curve needs a wrapper and a row there.
 */
#include "engine/tween/Easing.h"

#include <tweeny/easing.h>

#include <array>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace {

using E = tweeny::easing;

// Runs the curve from 0 to 1, which makes its result the eased fraction itself. The float bounds
// keep the fraction; whole-number bounds would lose it.
template <class Curve>
double run(const Curve& c, double t) {
  return static_cast<double>(c.run(static_cast<float>(t), 0.0f, 1.0f));
}

// The first half runs the out curve, the second the in curve, each over half the range.
template <class Out, class In>
double outIn(const Out& out, const In& in, double t) {
  // With the cubic pair, t = 0.25 gives 0.5 * 0.875 = 0.4375 and t = 0.75 gives 0.5 + 0.5 * 0.125
  // = 0.5625. The halves meet at 0.5.
  return t < 0.5 ? 0.5 * run(out, 2 * t) : 0.5 + 0.5 * run(in, 2 * t - 1);
}

double easeIn(double t) {
  return run(E::cubicIn, t);
}
double easeOut(double t) {
  return run(E::cubicOut, t);
}
double easeInOut(double t) {
  return run(E::cubicInOut, t);
}
double easeOutIn(double t) {
  return outIn(E::cubicOut, E::cubicIn, t);
}
double easeInBack(double t) {
  return run(E::backIn, t);
}
double easeOutBack(double t) {
  return run(E::backOut, t);
}
double easeInOutBack(double t) {
  return run(E::backInOut, t);
}
double easeOutInBack(double t) {
  return outIn(E::backOut, E::backIn, t);
}
double easeInElastic(double t) {
  return run(E::elasticIn, t);
}
double easeOutElastic(double t) {
  return run(E::elasticOut, t);
}
double easeInOutElastic(double t) {
  return run(E::elasticInOut, t);
}
double easeOutInElastic(double t) {
  return outIn(E::elasticOut, E::elasticIn, t);
}
double easeInBounce(double t) {
  return run(E::bounceIn, t);
}
double easeOutBounce(double t) {
  return run(E::bounceOut, t);
}
double easeInOutBounce(double t) {
  return run(E::bounceInOut, t);
}
double easeOutInBounce(double t) {
  return outIn(E::bounceOut, E::bounceIn, t);
}

// The row order is the order easingNames() answers. The array size must match the rows: too large
// a size would leave empty names with null functions at the end.
constexpr std::array<std::pair<std::string_view, EasingFn>, 17> kCurves{{
    {"linear", &easeLinear},
    {"easeIn", &easeIn},
    {"easeOut", &easeOut},
    {"easeInOut", &easeInOut},
    {"easeOutIn", &easeOutIn},
    {"easeInBack", &easeInBack},
    {"easeOutBack", &easeOutBack},
    {"easeInOutBack", &easeInOutBack},
    {"easeOutInBack", &easeOutInBack},
    {"easeInElastic", &easeInElastic},
    {"easeOutElastic", &easeOutElastic},
    {"easeInOutElastic", &easeInOutElastic},
    {"easeOutInElastic", &easeOutInElastic},
    {"easeInBounce", &easeInBounce},
    {"easeOutBounce", &easeOutBounce},
    {"easeInOutBounce", &easeInOutBounce},
    {"easeOutInBounce", &easeOutInBounce},
}};

// Names must match exactly, case included. Null means unknown, which lets easingByName log it and
// hasEasing stay quiet.
EasingFn find(std::string_view name) {
  for (const auto& [n, fn] : kCurves)
    if (n == name) return fn;
  return nullptr;
}

}  // namespace

double easeLinear(double t) {
  return t;
}

// Never answers null, so the caller can store and call the result unchecked.
EasingFn easingByName(std::string_view name) {
  if (EasingFn fn = find(name)) return fn;
  log("tween: unknown easing '", name, "', using linear");
  return &easeLinear;
}

bool hasEasing(std::string_view name) {
  return find(name) != nullptr;
}

const std::vector<std::string_view>& easingNames() {
  // Built once, on the first call. The views point at string literals, so they stay valid for the
  // whole run.
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> v;
    for (const auto& c : kCurves) v.push_back(c.first);
    return v;
  }();
  return names;
}

}  // namespace engine
