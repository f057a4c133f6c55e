#pragma once
// Layouts: place a list of display objects in a row or a column.
//
// Layout::apply puts each item's bounds (in its parent's space) one after the other with `gap`
// between them, inside the padding. When the view is larger than the content along the flow,
// the whole run is placed by the alignment along the flow (hAlign for a row, vAlign for a
// column); across the flow each item is aligned on its own within the view less the padding
// (or within the tallest / widest item when the view has no size there). A view size of 0
// means "as large as the content". Invisible items take no room.
//
// LayoutGroup: a container that lays its children out with its layout before it is drawn or
// measured (validate()), in a view of viewWidth x viewHeight.
#include <vector>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/TextField.h"

namespace engine {

struct Layout {
  enum class Direction { Horizontal, Vertical };
  Direction direction = Direction::Horizontal;
  float gap = 0;
  float paddingTop = 0, paddingRight = 0, paddingBottom = 0, paddingLeft = 0;
  HAlign hAlign = HAlign::Left;
  VAlign vAlign = VAlign::Top;

  static Layout horizontal(float gap = 0) { return Layout{Direction::Horizontal, gap}; }
  static Layout vertical(float gap = 0) { return Layout{Direction::Vertical, gap}; }
  Layout& padding(float all) {
    paddingTop = paddingRight = paddingBottom = paddingLeft = all;
    return *this;
  }

  // Places the items; answers the content's size (padding included).
  Point apply(const std::vector<DisplayObject*>& items, float viewWidth, float viewHeight) const;
};

class LayoutGroup : public DisplayObjectContainer {
 public:
  Layout layout;
  float viewWidth = 0, viewHeight = 0;

  // Lays the children out now.
  void validate();
  // The content's size as last laid out (validate() first).
  Point contentSize() const { return content_; }

  Rect localBounds() const override;
  void render(const RenderState& s) override;
  const char* typeName() const override { return "LayoutGroup"; }

 private:
  Point content_;
};

}  // namespace engine
