/*
 * Shows one Image child and turns a touch on it into a kTriggered event. onTouch() follows the
 * touch's phases and showPressed() changes the look to match; a release inside sends the event
 * with this button as its actor. pressed_ records the look now shown.
 */
#include "engine/display/Button.h"

#include <nlohmann/json.hpp>

#include "engine/display/DisplayEvents.h"
#include "engine/display/Touch.h"

namespace engine {

Button::Button(TextureRegion upState, TextureRegion downState)
    : up_(std::move(upState)), down_(std::move(downState)) {
  image_ = addChild(std::make_unique<Image>(up_));
  image_->touchable = false;
  addEventListener(display_events::kTouch, this, &Button::onTouch);
}

void Button::setEnabled(bool on) {
  enabled_ = on;
  if (!on) showPressed(false);
  image_->alpha = on ? 1.0f : alphaWhenDisabled;
}

void Button::setUpState(TextureRegion t) {
  up_ = std::move(t);
  // While pressed, only up_ changes; showPressed(false) puts it on the image later.
  if (!pressed_) {
    image_->setTexture(up_);
    image_->readjustSize();
  }
}

void Button::setDownState(TextureRegion t) {
  down_ = std::move(t);
}

DisplayObject* Button::hitTest(Point local) {
  if (!visible || !touchable) return nullptr;
  if (clipRect && !clipRect->contains(local)) return nullptr;
  // The inverse of the image's matrix takes the point into the image's own space, so the hit area
  // follows the image even while it is shrunk. The button answers for its child.
  return image_->localBounds().contains(image_->transformationMatrix().inverted().apply(local))
             ? this
             : nullptr;
}

void Button::showPressed(bool down) {
  if (pressed_ == down) return;
  pressed_ = down;
  const Rect b{0, 0, up_.width(), up_.height()};
  if (down && down_.valid()) {
    image_->setTexture(down_);
  } else {
    image_->setTexture(up_);
  }
  if (down && !down_.valid()) {
    image_->setScale(scaleWhenDown);
    // Keeps the shrunken image centred: with a width of 100 and a scale of 0.9, x is 100 * 0.1 / 2
    // = 5.
    image_->x = b.width * (1 - scaleWhenDown) / 2;
    image_->y = b.height * (1 - scaleWhenDown) / 2;
  } else {
    image_->setScale(1);
    image_->x = image_->y = 0;
  }
}

void Button::onTouch(const Event& e) {
  auto ev = e.data.record<TouchEvent>();
  if (!ev || !enabled_) return;
  const Touch* t = ev->getTouch(this);
  if (!t) return;
  const Rect bounds = getBounds(nullptr);
  const bool inside = triggersAt(bounds.contains(t->globalX, t->globalY));
  switch (t->phase) {
    case TouchPhase::Began:
      showPressed(true);
      break;
    case TouchPhase::Moved:
      // Sliding off shows the up state and sliding back presses again, within the same touch.
      showPressed(inside);
      break;
    case TouchPhase::Ended:
      showPressed(false);
      if (inside) bubbleEvent(this, display_events::kTriggered, EventData::actor(this));
      break;
    case TouchPhase::Hover:
      break;
  }
}

void Button::describe(nlohmann::json& out) const {
  out["texture"] = up_.name;
  out["enabled"] = enabled_;
}

}  // namespace engine
