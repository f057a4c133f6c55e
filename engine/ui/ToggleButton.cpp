/*
 * Switches between two skins and turns a completed tap into events. Both skins stay children for
 * the button's whole life, and showSkin() only flips their visibility. hitTest() answers with the
 * button itself, which onTouch() relies on when it compares the target.
 */
#include "engine/ui/ToggleButton.h"

#include <nlohmann/json.hpp>

#include "engine/display/DisplayEvents.h"
#include "engine/display/Touch.h"
#include "engine/ui/ScrollContainer.h"

namespace engine {

ToggleButton::ToggleButton(std::unique_ptr<DisplayObject> defaultSkin,
                           std::unique_ptr<DisplayObject> selectedSkin) {
  if (defaultSkin) default_ = addChild(std::move(defaultSkin));
  if (selectedSkin) selectedSkin_ = addChild(std::move(selectedSkin));
  showSkin();
  addEventListener(display_events::kTouch, this, &ToggleButton::onTouch);
}

void ToggleButton::setSelected(bool on) {
  if (on == selected_) return;
  selected_ = on;
  showSkin();
  dispatchEvent(ui_events::kChange, EventData::actor(this));
}

void ToggleButton::showSkin() {
  // Without a selected skin the default one stays visible in both states.
  if (default_) default_->visible = !selected_ || !selectedSkin_;
  if (selectedSkin_) selectedSkin_->visible = selected_;
}

void ToggleButton::press(bool down) {
  // A repeated press would store the already shrunken scale as the base.
  if (down == pressed_) return;
  pressed_ = down;
  // Shrinks about the centre of the skin shown.
  const Rect b = getBounds(this);
  if (down) {
    baseScaleX_ = scaleX;
    baseScaleY_ = scaleY;
    const float cx = b.x + b.width / 2, cy = b.y + b.height / 2;
    // Scaling moves the centre, so the position is shifted back by the difference. With no pivot
    // or rotation, a 100 x 40 skin at scale 1 has its centre go from (50, 20) to (45, 18), so x
    // gains 5 and y gains 2; release takes them off again.
    const Point before = transformationMatrix().apply(cx, cy);
    scaleX = baseScaleX_ * scaleWhenDown;
    scaleY = baseScaleY_ * scaleWhenDown;
    const Point after = transformationMatrix().apply(cx, cy);
    x += before.x - after.x;
    y += before.y - after.y;
  } else {
    const float cx = b.x + b.width / 2, cy = b.y + b.height / 2;
    const Point before = transformationMatrix().apply(cx, cy);
    scaleX = baseScaleX_;
    scaleY = baseScaleY_;
    const Point after = transformationMatrix().apply(cx, cy);
    x += before.x - after.x;
    y += before.y - after.y;
  }
}

DisplayObject* ToggleButton::hitTest(Point local) {
  if (!visible || !touchable) return nullptr;
  return getBounds(this).contains(local) ? this : nullptr;
}

void ToggleButton::onTouch(const Event& e) {
  auto te = e.data.record<TouchEvent>();
  if (!te || te->target != this) return;
  const Touch& t = te->touch;
  if (t.phase == TouchPhase::Began) {
    press(true);
  } else if (t.phase == TouchPhase::Ended) {
    // Restores the full size before the location is tested, and also when the touch ended outside.
    press(false);
    const Point local = t.getLocation(this);
    if (!getBounds(this).contains(local) || !onStage()) return;
    if (isToggle) {
      // Set directly, not through setSelected(), so that "triggered" goes out before "change" and
      // its hearers already see the new state.
      selected_ = !selected_;
      showSkin();
    }
    dispatchEvent(display_events::kTriggered, EventData::actor(this));
    if (isToggle) dispatchEvent(ui_events::kChange, EventData::actor(this));
  }
}

void ToggleButton::describe(nlohmann::json& out) const {
  out["selected"] = selected_;
  out["pressed"] = pressed_;
}

}  // namespace engine
