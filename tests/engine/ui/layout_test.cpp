/*
 * Runs row and column layouts through a table of cases, comparing each child's position and the
 * group's content size with hand-worked numbers. Each case gets a fresh group, which is filled,
 * configured and validated before anything is read back. A separate group then covers pivots and
 * hidden children.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/display/Quad.h"
#include "engine/ui/Layout.h"

using namespace engine;

TEST(Layout, PlacesItemsByGapPaddingAndAlignment) {
  struct Case {
    const char* what;
    Layout layout;
    // Zero means no view on that axis, so alignment falls back to the items' own extent: a 20-high
    // item beside a 40-high one is centred at (40 - 20) / 2 = 10.
    float viewW, viewH;
    std::vector<Point> sizes;
    std::vector<Point> positions;
    Point content;
  };
  auto row = [](float gap, HAlign h, VAlign v, float pad) {
    Layout l = Layout::horizontal(gap);
    l.hAlign = h;
    l.vAlign = v;
    l.padding(pad);
    return l;
  };
  auto col = [](float gap, HAlign h, VAlign v) {
    Layout l = Layout::vertical(gap);
    l.hAlign = h;
    l.vAlign = v;
    return l;
  };
  // In the padded, centred row the content is 5 + 50 + 10 + 30 + 5 = 100 wide, so a 200 view
  // leaves 50 on the left and the first item lands at 50 + 5 = 55.
  const Case cases[] = {
      {"row, no view",
       row(10, HAlign::Left, VAlign::Top, 0),
       0,
       0,
       {{50, 20}, {30, 40}},
       {{0, 0}, {60, 0}},
       {90, 40}},
      {"row, middle across",
       row(10, HAlign::Left, VAlign::Center, 0),
       0,
       0,
       {{50, 20}, {30, 40}},
       {{0, 10}, {60, 0}},
       {90, 40}},
      {"row, padded, centred in a wide view",
       row(10, HAlign::Center, VAlign::Bottom, 5),
       200,
       100,
       {{50, 20}, {30, 40}},
       {{55, 75}, {115, 55}},
       {100, 50}},
      {"row wider than the view starts at the padding",
       row(0, HAlign::Center, VAlign::Top, 5),
       50,
       0,
       {{40, 10}, {40, 10}},
       {{5, 5}, {45, 5}},
       {90, 20}},
      {"row, right",
       row(0, HAlign::Right, VAlign::Top, 0),
       100,
       0,
       {{20, 10}},
       {{80, 0}},
       {20, 10}},
      {"column, centred both ways",
       col(4, HAlign::Center, VAlign::Center),
       100,
       100,
       {{20, 10}, {40, 20}},
       {{40, 33}, {30, 47}},
       {40, 34}},
  };
  for (const Case& c : cases) {
    LayoutGroup g;
    std::vector<DisplayObject*> items;
    // The group owns the quads; these raw pointers are good only while g lives.
    for (Point s : c.sizes) items.push_back(g.addChild(std::make_unique<Quad>(s.x, s.y)));
    g.layout = c.layout;
    g.viewWidth = c.viewW;
    g.viewHeight = c.viewH;
    g.validate();
    for (size_t i = 0; i < items.size(); ++i) {
      EXPECT_FLOAT_EQ(items[i]->x, c.positions[i].x) << c.what << " item " << i;
      EXPECT_FLOAT_EQ(items[i]->y, c.positions[i].y) << c.what << " item " << i;
    }
    EXPECT_EQ(g.contentSize(), c.content) << c.what;
  }

  // Pivots and hidden items: the bounds are placed, hidden items take no room.
  LayoutGroup g;
  auto* a = g.addChild(std::make_unique<Quad>(20, 20));
  a->pivotX = a->pivotY = 10;
  auto* hidden = g.addChild(std::make_unique<Quad>(500, 500));
  hidden->visible = false;
  auto* b = g.addChild(std::make_unique<Quad>(20, 20));
  g.layout = Layout::horizontal(5);
  g.validate();
  // The left edge sits at 0, so x equals the pivot.
  EXPECT_FLOAT_EQ(a->x, 10);
  // 20 wide plus one gap of 5; the hidden quad adds neither its 500 nor a second gap.
  EXPECT_FLOAT_EQ(b->x, 25);
}
