/*
 * Scrolls a laid-out group inside a clipped viewport by moving the group to the negative of a
 * single scroll position. A dragging finger sets that position directly, and on release a tween
 * carries it on to a clamped target. The limits come from the content's layout and the view's
 * size, so validate() has to run before a limit can be relied on after items change. The screen at
 * the end hands its own size to one such container.
 */
#include "engine/ui/ScrollContainer.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/display/DisplayEvents.h"
#include "engine/display/Touch.h"

namespace engine {

ScrollContainer::ScrollContainer(TweenManager* tweens, Direction direction)
    : tweens_(tweens), direction_(direction) {
  viewport_ = addChild(std::make_unique<DisplayObjectContainer>());
  viewport_->name = "viewport";
  content_ = viewport_->addChild(std::make_unique<LayoutGroup>());
  content_->name = "content";
  content_->layout = direction == Direction::Horizontal ? Layout::horizontal() : Layout::vertical();
  addEventListener(display_events::kTouch, this, &ScrollContainer::onTouch);
}

// Its settle tween is tied to its life, so nothing needs stopping here (and the tween manager
// may already be gone).
ScrollContainer::~ScrollContainer() = default;

// Index 0 keeps the skin under the viewport. When no explicit view size is set, the new skin also
// changes the size of the view.
void ScrollContainer::setBackgroundSkin(std::unique_ptr<DisplayObject> skin) {
  if (background_) removeChild(background_);
  background_ = skin ? addChildAt(std::move(skin), 0) : nullptr;
}

float ScrollContainer::viewW() const {
  if (viewWidth > 0) return viewWidth;
  return background_ ? background_->width() : 0;
}

float ScrollContainer::viewH() const {
  if (viewHeight > 0) return viewHeight;
  return background_ ? background_->height() : 0;
}

// Content 1000 long in a view of 400 gives 600. Content shorter than the view gives 0, not a
// negative number, which keeps the upper bound of the clamps from falling below their lower bound.
float ScrollContainer::maxScrollPosition() const {
  const Point c = content_->contentSize();
  const float extent = direction_ == Direction::Horizontal ? c.x - viewW() : c.y - viewH();
  return std::max(0.f, extent);
}

// The view's size goes into the group before its own validate(), because the layout aligns items
// within that size.
void ScrollContainer::validate() {
  content_->viewWidth = viewW();
  content_->viewHeight = viewH();
  content_->validate();
  viewport_->clipRect = Rect{0, 0, viewW(), viewH()};
  if (pivotAtCentre) {
    pivotX = viewW() / 2;
    pivotY = viewH() / 2;
  }
  place();
}

void ScrollContainer::place() {
  if (direction_ == Direction::Horizontal) {
    content_->x = -position_;
    content_->y = 0;
  } else {
    content_->x = 0;
    content_->y = -position_;
  }
}

void ScrollContainer::setScrollPosition(float p) {
  // A settle tween left running would write over the new position at its next step. The layout is
  // then refreshed before the clamp, since new items move the limit.
  if (tweens_) tweens_->removeTweens(this);
  settling_ = false;
  validate();
  position_ = std::clamp(p, 0.f, maxScrollPosition());
  place();
}

// Clamping the target first makes the ease end at the limit instead of running past it and being
// cut short.
void ScrollContainer::settleTo(float target) {
  target = std::clamp(target, 0.f, maxScrollPosition());
  settling_ = true;
  // The flag drops before the event goes out, so a listener asking isScrolling() gets false.
  auto finish = [this] {
    settling_ = false;
    dispatchEvent(ui_events::kScrollComplete);
  };
  // With no tween manager, or nowhere to go, the scroll still completes, within this same call.
  if (!tweens_ || target == position_) {
    position_ = target;
    place();
    finish();
    return;
  }
  tweens_->removeTweens(this);
  tweens_->tween(this, kSettleMs, lifetime().watch())
      .to(TweenAccess{[this] { return double(position_); },
                      [this](double v) {
                        position_ = float(v);
                        place();
                      }},
          target)
      .ease("easeOut")
      .onComplete(finish);
}

void ScrollContainer::onTouch(const Event& e) {
  auto te = e.data.record<TouchEvent>();
  if (!te) return;
  const Touch& t = te->touch;
  if (t.phase == TouchPhase::Hover) return;
  // Measured in the container's space, because the content's own space moves with the drag.
  const Point local = t.getLocation(this);
  const float along = direction_ == Direction::Horizontal ? local.x : local.y;
  switch (t.phase) {
    case TouchPhase::Began:
      validate();
      if (settling_ && tweens_) {
        // Catching a moving list stops it where it is.
        tweens_->removeTweens(this);
        settling_ = false;
        // Ends the caught scroll for listeners before this touch can send a scrollStart of its
        // own.
        dispatchEvent(ui_events::kScrollComplete);
      }
      touchId_ = t.id;
      touchStart_ = along;
      lastAlong_ = along;
      positionAtStart_ = position_;
      lastDelta_ = 0;
      dragging_ = false;
      break;
    case TouchPhase::Moved:
      if (t.id != touchId_) return;
      // The threshold only decides when a drag begins. After that the content follows the whole
      // distance from the touch's start, including those first pixels.
      if (!dragging_ && std::fabs(along - touchStart_) > kDragThreshold) {
        dragging_ = true;
        dispatchEvent(ui_events::kScrollStart);
      }
      lastDelta_ = along - lastAlong_;
      lastAlong_ = along;
      if (dragging_) {
        // Counted from the position at the start, not added up step by step: starting at 100, a
        // finger going from 300 to 250 gives 150.
        position_ = std::clamp(positionAtStart_ - (along - touchStart_), 0.f, maxScrollPosition());
        place();
      }
      break;
    case TouchPhase::Ended:
      if (t.id != touchId_) return;
      touchId_ = -1;
      if (dragging_) {
        dragging_ = false;
        // At position 150 with a last move of -10, the target is 150 + 10 * 12 = 270, before
        // settleTo() clamps it.
        settleTo(position_ - lastDelta_ * kThrowFrames);
      }
      break;
    default:
      break;
  }
}

DisplayObject* ScrollContainer::hitTest(Point local) {
  if (!visible || !touchable) return nullptr;
  validate();
  // Items scrolled out of the view are clipped from sight, and this test keeps them from being hit
  // there.
  if (!Rect{0, 0, viewW(), viewH()}.contains(local)) return nullptr;
  DisplayObject* hit = DisplayObjectContainer::hitTest(local);
  // The empty parts of the view still belong to the container, so a drag can start there.
  return hit ? hit : this;
}

void ScrollContainer::render(const RenderState& s) {
  validate();
  DisplayObjectContainer::render(s);
}

void ScrollContainer::describe(nlohmann::json& out) const {
  out["scrollPosition"] = position_;
  out["maxScrollPosition"] = maxScrollPosition();
  out["scrolling"] = isScrolling();
}

ScrollScreen::ScrollScreen(TweenManager* tweens, ScrollContainer::Direction direction) {
  scroller_ = addChild(std::make_unique<ScrollContainer>(tweens, direction));
  scroller_->name = "scroller";
}

void ScrollScreen::draw() {
  scroller_->viewWidth = viewWidth();
  scroller_->viewHeight = viewHeight();
  scroller_->validate();
}

}  // namespace engine
