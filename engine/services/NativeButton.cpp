/*
 * Turns touches on a fixed hit area into a choice of look and one event. The three looks become
 * children, while the hit state stays outside the display list, so it has a size but is not drawn.
 * hitTest() makes the button itself the target, then onTouch() maps each phase to a look through
 * setLook().
 */
#include "engine/services/NativeButton.h"

#include <nlohmann/json.hpp>

#include "engine/display/DisplayEvents.h"
#include "engine/display/Image.h"

namespace engine {

NativeButton::NativeButton(std::unique_ptr<DisplayObject> up, std::unique_ptr<DisplayObject> over,
                           std::unique_ptr<DisplayObject> down, std::unique_ptr<DisplayObject> hit)
    : hit_(std::move(hit)) {
  up_ = addChild(std::move(up));
  over_ = addChild(std::move(over));
  down_ = addChild(std::move(down));
  for (DisplayObject* s : {up_, over_, down_}) s->touchable = false;
  setLook(Look::Up);
  addEventListener(display_events::kTouch, this, &NativeButton::onTouch);
}

std::unique_ptr<NativeButton> NativeButton::fromPicture(const TextureRegion& picture,
                                                        const TextureRegion& smoothed, float scale,
                                                        float downScale) {
  auto at = [scale](const TextureRegion& t) {
    auto img = std::make_unique<Image>(t);
    img->setScale(scale);
    return img;
  };
  auto down = at(smoothed.valid() ? smoothed : picture);
  // The size comes from the plain picture, so a smoothed copy is expected to have the same
  // dimensions. For a scaled width of 100 and downScale 0.9, x is (100 - 90) / 2 = 5.
  const float w = picture.width() * scale, h = picture.height() * scale;
  down->setScale(scale * downScale);
  down->x = (w - w * downScale) / 2;
  down->y = (h - h * downScale) / 2;
  return std::make_unique<NativeButton>(at(picture), at(picture), std::move(down), at(picture));
}

Rect NativeButton::hitArea() const {
  if (!hit_) return {};
  // The hit state has no parent here, so its bounds are taken in its own space and put through its
  // own transform: 100 pixels wide at scale 0.5 gives an area 50 wide.
  return hit_->transformationMatrix().transformRect(hit_->getBounds(hit_.get()));
}

DisplayObject* NativeButton::hitTest(Point local) {
  if (!visible || !touchable) return nullptr;
  return hitArea().contains(local) ? this : nullptr;
}

void NativeButton::setLook(Look l) {
  look_ = l;
  up_->visible = l == Look::Up;
  over_->visible = l == Look::Over;
  down_->visible = l == Look::Down;
}

void NativeButton::onTouch(const Event& e) {
  auto ev = e.data.record<TouchEvent>();
  if (!ev) return;
  const Touch* t = ev->getTouch(this);
  if (!t) {  // the pointer moved on to something else
    // Only Over is undone here; a pressed look is left to the Moved and Ended phases.
    if (look_ == Look::Over) setLook(Look::Up);
    return;
  }
  const bool inside = hitArea().contains(t->getLocation(this));
  switch (t->phase) {
    case TouchPhase::Began:
      setLook(Look::Down);
      break;
    case TouchPhase::Moved:
      setLook(inside ? Look::Down : Look::Up);
      break;
    case TouchPhase::Hover:
      setLook(inside ? Look::Over : Look::Up);
      break;
    case TouchPhase::Ended: {
      setLook(Look::Up);
      if (inside) bubbleEvent(this, TOUCH_END, EventData::actor(this));
      break;
    }
  }
}

void NativeButton::describe(nlohmann::json& out) const {
  static constexpr const char* kNames[] = {"up", "over", "down"};
  // Indexed by the enum's value, so the names must keep the order of Look.
  out["look"] = kNames[static_cast<int>(look_)];
  const Rect r = hitArea();
  out["hitArea"] = {r.x, r.y, r.width, r.height};
}

}  // namespace engine
