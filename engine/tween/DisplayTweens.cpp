// The display objects' named tween properties.
#include <array>
#include <utility>

#include "engine/core/Log.h"
#include "engine/display/DisplayObject.h"
#include "engine/tween/Tween.h"

namespace engine {
namespace {

using Member = float DisplayObject::*;

// "scale" is missing because it covers two members; Tween::to handles it before searching this
// table.
constexpr std::array<std::pair<std::string_view, Member>, 6> kMembers{{
    {"x", &DisplayObject::x},
    {"y", &DisplayObject::y},
    {"alpha", &DisplayObject::alpha},
    {"scaleX", &DisplayObject::scaleX},
    {"scaleY", &DisplayObject::scaleY},
    {"rotation", &DisplayObject::rotation},
}};

}  // namespace

// The cast to const void* selects the general overload; without it this function would call
// itself.
Tween& TweenManager::tween(DisplayObject* target, double durationMs) {
  Tween& t = tween(static_cast<const void*>(target), durationMs, watchOf(target));
  t.display_ = target;
  if (target) t.use_ = target->useWatch();
  return t;
}

Tween& Tween::to(std::string_view property, double end) {
  DisplayObject* o = display_;
  if (!o) {
    log("tween: property '", property, "' needs a display object target");
    return *this;
  }
  // Start values come from scaleX alone: with scaleX 1 and scaleY 2, a tween to 3 runs both from
  // 1, so scaleY jumps at the first update.
  if (property == "scale")
    return to(TweenAccess{[o] { return static_cast<double>(o->scaleX); },
                          [o](double v) { o->setScale(static_cast<float>(v)); }},
              end);
  for (const auto& [name, member] : kMembers)
    if (name == property) return to(o, member, end);
  // The tween stays usable after an unknown name, so the rest of a call chain still applies.
  log("tween: unknown display property '", property, "'");
  return *this;
}

}  // namespace engine
