#pragma once
// ScrollContainer: a view onto a row (or column) of items that the finger drags sideways (or
// up and down) only. Items go into content(), a LayoutGroup laid out in the view: content
// narrower than the view is placed by the layout's alignment; wider content scrolls.
//
// Touches: the container hears the touches of its items as they bubble up and never stops
// them, so the items still get every phase (the game tells a drag from a tap itself). A touch
// that moves more than kDragThreshold px along the axis starts a drag ("scrollStart"); the
// content follows the finger within its limits; on release it is thrown on by the finger's
// last speed and settles (a tween), then "scrollComplete". Setting the position by program
// moves at once and sends nothing; it is valid right after items were added (the layout is
// brought up to date first).
//
// Size: viewWidth x viewHeight when set, else the background skin's size. pivotAtCentre puts
// the pivot at the view's centre.
#include <memory>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Screen.h"

namespace engine {

namespace ui_events {
inline constexpr const char* kScrollStart = "scrollStart";
inline constexpr const char* kScrollComplete = "scrollComplete";
inline constexpr const char* kChange = "change";
inline constexpr const char* kComplete = "complete";
}  // namespace ui_events

class ScrollContainer : public DisplayObjectContainer {
 public:
  enum class Direction { Horizontal, Vertical };
  static constexpr float kDragThreshold = 6;
  static constexpr double kSettleMs = 400;
  static constexpr float kThrowFrames = 12;  // a throw goes on for this many moves' worth

  // `tweens` settles throws (null: a throw settles at once).
  explicit ScrollContainer(TweenManager* tweens, Direction direction = Direction::Horizontal);
  ~ScrollContainer() override;

  Direction direction() const { return direction_; }
  LayoutGroup& content() { return *content_; }
  void setBackgroundSkin(std::unique_ptr<DisplayObject> skin);
  DisplayObject* backgroundSkin() const { return background_; }
  float viewWidth = 0, viewHeight = 0;
  bool pivotAtCentre = false;

  // Along the scroll axis: 0 .. maxScrollPosition().
  float scrollPosition() const { return position_; }
  void setScrollPosition(float p);
  float maxScrollPosition() const;
  bool isScrolling() const { return dragging_ || settling_; }

  // Brings the layout, the clip and the content's place up to date.
  void validate();

  Rect localBounds() const override { return {0, 0, viewW(), viewH()}; }
  DisplayObject* hitTest(Point local) override;
  void render(const RenderState& s) override;
  const char* typeName() const override { return "ScrollContainer"; }
  void describe(nlohmann::json& out) const override;

 private:
  float viewW() const;
  float viewH() const;
  void onTouch(const Event& e);
  void place();
  void settleTo(float target);

  TweenManager* tweens_;
  Direction direction_;
  DisplayObject* background_ = nullptr;
  DisplayObjectContainer* viewport_ = nullptr;
  LayoutGroup* content_ = nullptr;
  float position_ = 0;
  // The drag under way.
  int touchId_ = -1;
  float touchStart_ = 0, positionAtStart_ = 0, lastDelta_ = 0, lastAlong_ = 0;
  bool dragging_ = false, settling_ = false;
};

// ScrollScreen: a screen whose whole area is one scroll container.
class ScrollScreen : public Screen {
 public:
  explicit ScrollScreen(TweenManager* tweens, ScrollContainer::Direction direction =
                                                  ScrollContainer::Direction::Horizontal);
  ScrollContainer& scroller() { return *scroller_; }
  void draw() override;
  const char* typeName() const override { return "ScrollScreen"; }

 private:
  ScrollContainer* scroller_;
};

}  // namespace engine
