#pragma once
// Screen_TabPage: a tab page of the store root or the equip root: a horizontally scrolling row
// of cards (25 px apart, 20 px margins, centred vertically) on an invisible background that
// gives the page its size, built when the page first joins the stage.
//
// `tab_scrollPosition` (a property, as the tab navigator hands it over from the tab's bag) is
// the horizontal offset; a value set before the build is applied once the cards are in. A drag
// of the row tells the page's root at its first moving touch (setRootMoved(true)), so the tap
// that ends the drag is not taken for a card tap; the scroll's completion clears it.
#include <memory>

#include "engine/ui/ScrollContainer.h"

class Screen_TabPage : public engine::ScrollScreen {
 public:
  static constexpr const char* kScrollPosition = "tab_scrollPosition";

  Screen_TabPage();
  ~Screen_TabPage() override;

  float tab_scrollPosition() { return scroller().scrollPosition(); }
  void setTab_scrollPosition(float p);
  void setProperty(std::string_view name, const engine::ParamValue& value) override;

 protected:
  // Sizes the page, lays out the row, adds the cards (addCards), applies a pending offset and
  // starts the drag tracking.
  void buildRow(float width, float height);
  virtual void addCards() = 0;
  void addCard(std::unique_ptr<engine::DisplayObject> card);
  // A drag of the row began (before its first moving touch).
  virtual void onDragStart() {}
  virtual void setRootMoved(bool moved) = 0;

 private:
  void onScrollStart();
  void onScrollComplete();
  void onNextTouch(const engine::Event& e);
  float pending_ = 0;
  bool built_ = false;
};
