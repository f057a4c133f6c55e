/*
 * Lays out visible items in one pass that measures and one that moves. All sizes are handled as
 * "along" and "across" the flow, so one set of sums serves rows and columns. LayoutGroup runs this
 * over its children before drawing and keeps the resulting content size for its bounds.
 */
#include "engine/ui/Layout.h"

#include <algorithm>

namespace engine {

Point Layout::apply(const std::vector<DisplayObject*>& items, float viewWidth,
                    float viewHeight) const {
  const bool row = direction == Direction::Horizontal;
  std::vector<DisplayObject*> shown;
  std::vector<Rect> bounds;
  for (DisplayObject* o : items) {
    if (!o || !o->visible) continue;
    shown.push_back(o);
    bounds.push_back(o->getBounds(o->parent()));
  }
  float along = 0, across = 0;
  // Widths 40 and 60 with a gap of 10 give 110 along a row; the gap is counted between items, not
  // after the last.
  for (size_t i = 0; i < shown.size(); ++i) {
    along += row ? bounds[i].width : bounds[i].height;
    if (i) along += gap;
    across = std::max(across, row ? bounds[i].height : bounds[i].width);
  }
  const float padAlongStart = row ? paddingLeft : paddingTop;
  const float padAlongEnd = row ? paddingRight : paddingBottom;
  const float padAcrossStart = row ? paddingTop : paddingLeft;
  const float padAcrossEnd = row ? paddingBottom : paddingRight;
  const float contentAlong = padAlongStart + along + padAlongEnd;
  const float contentAcross = padAcrossStart + across + padAcrossEnd;
  const float viewAlong = row ? viewWidth : viewHeight;
  const float viewAcross = row ? viewHeight : viewWidth;

  // Where the run starts along the flow.
  float start = padAlongStart;
  // In a 200 wide view, 110 of items plus 10 padding at each end leaves 70 spare, so a centred row
  // starts at 10 + 35 = 45. Content that does not fit starts at the padding, whatever the
  // alignment.
  if (viewAlong > contentAlong) {
    const float spare = viewAlong - contentAlong;
    // The casts rely on both alignment enums listing their values in this order.
    const int mode = row ? int(hAlign) : int(vAlign);  // 0 start, 1 centre, 2 end
    if (mode == 1) start += spare / 2;
    if (mode == 2) start += spare;
  }
  const float room = (viewAcross > 0 ? viewAcross : contentAcross) - padAcrossStart - padAcrossEnd;
  float pos = start;
  for (size_t i = 0; i < shown.size(); ++i) {
    DisplayObject* o = shown[i];
    const Rect& b = bounds[i];
    const float size = row ? b.height : b.width;
    const int mode = row ? int(vAlign) : int(hAlign);
    float cross = padAcrossStart;
    if (mode == 1) cross += (room - size) / 2;
    if (mode == 2) cross += room - size;
    // Move the object so that its bounds' top-left lands on the slot.
    const float targetX = row ? pos : cross, targetY = row ? cross : pos;
    // Shifts by the difference because an object's origin need not be its bounds' corner: bounds
    // at -5 with x at 0 and a target of 10 give x = 15.
    o->x += targetX - b.x;
    o->y += targetY - b.y;
    pos += (row ? b.width : b.height) + gap;
  }
  // Turns along and across back into width and height.
  return row ? Point{contentAlong, contentAcross} : Point{contentAcross, contentAlong};
}

void LayoutGroup::validate() {
  std::vector<DisplayObject*> items;
  for (const auto& c : children()) items.push_back(c.get());
  content_ = layout.apply(items, viewWidth, viewHeight);
}

// Uses the size from the last validate(), so later changes to children do not show until the next
// one.
Rect LayoutGroup::localBounds() const {
  return {0, 0, std::max(viewWidth, content_.x), std::max(viewHeight, content_.y)};
}

void LayoutGroup::render(const RenderState& s) {
  validate();
  DisplayObjectContainer::render(s);
}

}  // namespace engine
