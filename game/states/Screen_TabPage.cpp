/*
 * Runs a horizontally scrolling row of cards for a tab page. A subclass calls buildRow, which asks
 * it for cards through addCards and then hooks the scroller. From then on scroll events reach the
 * subclass through onDragStart and setRootMoved.
 */
#include "game/states/Screen_TabPage.h"

#include "engine/display/DisplayEvents.h"
#include "engine/display/Quad.h"
#include "engine/display/Touch.h"
#include "engine/framework/Engine.h"
#include "game/core/PlinkPlink.h"

Screen_TabPage::Screen_TabPage()
    : engine::ScrollScreen(PlinkPlink::engine ? &PlinkPlink::engine->tweens() : nullptr) {}

Screen_TabPage::~Screen_TabPage() = default;

// Before the build there is nothing to scroll, so the value waits in pending_ for buildRow.
void Screen_TabPage::setTab_scrollPosition(float p) {
  if (!built_) {
    pending_ = p;
    return;
  }
  if (p == tab_scrollPosition()) return;
  scroller().setScrollPosition(p);
  invalidate();
}

void Screen_TabPage::setProperty(std::string_view n, const engine::ParamValue& v) {
  engine::ScrollScreen::setProperty(n, v);
  if (n == kScrollPosition) setTab_scrollPosition(float(v.number(0)));
}

// Meant to run once per page, since it adds cards and listeners.
void Screen_TabPage::buildRow(float w, float h) {
  auto bg = std::make_unique<engine::Quad>(w, h, 0x000000);
  bg->alpha = 0;
  setBackgroundSkin(std::move(bg));
  setSize(w, h);
  engine::Layout& l = scroller().content().layout;
  // Replaces the whole layout, so the padding and alignment must be set after it. A first card 200
  // px wide stands at 20 and the next at 245.
  l = engine::Layout::horizontal(25);
  l.paddingLeft = l.paddingRight = 20;
  l.vAlign = engine::VAlign::Center;
  // Cards stand 25 px apart and never overlap.
  scroller().content().drawsAsRow = true;
  addCards();
  built_ = true;
  // Drawn before the offset is applied, so the cards are laid out when the scroller moves.
  draw();
  if (pending_ != 0) scroller().setScrollPosition(pending_);
  scroller().addEventListener(engine::ui_events::kScrollStart, this,
                              &Screen_TabPage::onScrollStart);
  scroller().addEventListener(engine::ui_events::kScrollComplete, this,
                              &Screen_TabPage::onScrollComplete);
}

void Screen_TabPage::addCard(std::unique_ptr<engine::DisplayObject> card) {
  scroller().content().addChild(std::move(card));
}

void Screen_TabPage::onScrollStart() {
  onDragStart();
  addEventListener(engine::display_events::kTouch, this, &Screen_TabPage::onNextTouch);
}

// Listens for one touch only, whatever its phase; just a moving one sets the mark.
void Screen_TabPage::onNextTouch(const engine::Event& e) {
  removeEventListener(engine::display_events::kTouch, this, &Screen_TabPage::onNextTouch);
  auto te = e.data.record<engine::TouchEvent>();
  if (te && te->getTouch(this, engine::TouchPhase::Moved)) setRootMoved(true);
}

void Screen_TabPage::onScrollComplete() {
  setRootMoved(false);
}
