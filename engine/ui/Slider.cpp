/*
 * Turns a touch position into a value and a value into the places of three optional skins. Touches
 * go through valueAt() to setValue(), which clamps, moves the skins and then sends the change. The
 * fraction of the range already covered drives both the thumb's place and the clip of the fill.
 */
#include "engine/ui/Slider.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/display/DisplayEvents.h"
#include "engine/display/Touch.h"
#include "engine/ui/ScrollContainer.h"

namespace engine {

Slider::Slider(Direction direction, float length, std::unique_ptr<DisplayObject> trackSkin,
               std::unique_ptr<DisplayObject> fillSkin, std::unique_ptr<DisplayObject> thumbSkin)
    : direction_(direction), length_(length) {
  if (trackSkin) track_ = addChild(std::move(trackSkin));
  if (fillSkin) fill_ = addChild(std::move(fillSkin));
  if (thumbSkin) thumb_ = addChild(std::move(thumbSkin));
  for (DisplayObject* o : {track_, fill_, thumb_})
    if (o) o->touchable = false;
  addEventListener(display_events::kTouch, this, &Slider::onTouch);
  placeSkins();
}

void Slider::setValue(double v) {
  // The bounds are sorted because minimum may be larger than maximum, and std::clamp needs them in
  // order.
  const double lo = std::min(minimum, maximum), hi = std::max(minimum, maximum);
  v = std::clamp(v, lo, hi);
  if (v == value_) return;
  value_ = v;
  // Value and skins are both up to date before listeners run. An unchanged value has already
  // returned above, so it sends nothing.
  placeSkins();
  dispatchEvent(ui_events::kChange, value_);
}

// y grows downwards, so the vertical fraction is flipped: with length 200 and a range of 0 to 10,
// y = 50 gives 0.75 and so 7.5. A finger past either end gives that end's value.
double Slider::valueAt(Point local) const {
  const double range = maximum - minimum;
  double f = direction_ == Direction::Horizontal ? local.x / length_ : 1.0 - local.y / length_;
  f = std::clamp(f, 0.0, 1.0);
  return minimum + f * range;
}

// Each skin is shifted by the difference between its present bounds and the wanted ones, so its
// own origin doesn't matter and repeated calls don't add up. An empty range counts as fraction 0,
// which avoids dividing by zero.
void Slider::placeSkins() {
  const double range = maximum - minimum;
  const float f = range != 0 ? float((value_ - minimum) / range) : 0.f;
  const bool h = direction_ == Direction::Horizontal;
  if (track_) {
    const Rect b = track_->getBounds(this);
    // The track's middle lies on the slider's axis.
    if (h)
      track_->y += -b.height / 2 - b.y, track_->x += -b.x;
    else
      track_->x += -b.width / 2 - b.x, track_->y += -b.y;
  }
  if (fill_) {
    const Rect b0 = fill_->getBounds(this);
    if (h)
      fill_->y += -b0.height / 2 - b0.y, fill_->x += -b0.x;
    else
      fill_->x += -b0.width / 2 - b0.x, fill_->y += -b0.y;
    // Only the filled part of the fill shows.
    const Rect local = fill_->localBounds();
    // The clip is in the fill's own space. The 1e4 margins leave the cross direction uncut. A
    // vertical fill 200 high at fraction 0.25 shows its lowest 50, starting 150 down.
    if (h)
      fill_->clipRect = Rect{local.x, local.y - 1e4f, local.width * f, local.height + 2e4f};
    else
      fill_->clipRect = Rect{local.x - 1e4f, local.y + local.height * (1 - f), local.width + 2e4f,
                             local.height * f};
  }
  if (thumb_) {
    const Rect b = thumb_->getBounds(this);
    const float at = h ? f * length_ : (1 - f) * length_;
    if (h) {
      thumb_->x += at - (b.x + b.width / 2);
      thumb_->y += -(b.y + b.height / 2);
    } else {
      thumb_->y += at - (b.y + b.height / 2);
      thumb_->x += -(b.x + b.width / 2);
    }
  }
}

// A band 20 thick around the axis keeps a thin track easy to touch, and the thumb's bounds add
// whatever overhangs it.
Rect Slider::localBounds() const {
  Rect r =
      direction_ == Direction::Horizontal ? Rect{0, -10, length_, 20} : Rect{-10, 0, 20, length_};
  for (const DisplayObject* o : {track_, thumb_})
    if (o) r = r.united(o->getBounds(this));
  return r;
}

DisplayObject* Slider::hitTest(Point local) {
  if (!visible || !touchable) return nullptr;
  // The slider itself is the hit, never a skin, which is what the target check in onTouch() relies
  // on.
  return localBounds().contains(local) ? this : nullptr;
}

void Slider::onTouch(const Event& e) {
  auto te = e.data.record<TouchEvent>();
  if (!te || te->target != this) return;
  const Touch& t = te->touch;
  switch (t.phase) {
    case TouchPhase::Began:
      dragging_ = true;
      setValue(valueAt(t.getLocation(this)));
      break;
    case TouchPhase::Moved:
      if (dragging_) setValue(valueAt(t.getLocation(this)));
      break;
    case TouchPhase::Ended:
      // The release point counts too, and dragging_ is still true while listeners hear this last
      // change.
      if (dragging_) setValue(valueAt(t.getLocation(this)));
      dragging_ = false;
      break;
    default:
      break;
  }
}

void Slider::describe(nlohmann::json& out) const {
  out["value"] = value_;
  out["minimum"] = minimum;
  out["maximum"] = maximum;
}

}  // namespace engine
