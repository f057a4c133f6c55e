/*
 * Pairs a row of toggle buttons, of which one is selected, with a navigator that shows one page
 * per tab. A press reaches the bar, which moves the selection and sends a change; the navigator
 * hears it and swaps the page. The navigator does not own the bar, so it keeps a life watch and
 * checks it before using a bar set earlier.
 */
#include "engine/ui/TabBar.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/display/DisplayEvents.h"
#include "engine/ui/ScrollContainer.h"

namespace engine {

TabBar::TabBar() = default;

ToggleButton* TabBar::addTab(const std::string& id, std::unique_ptr<DisplayObject> defaultSkin,
                             std::unique_ptr<DisplayObject> selectedSkin) {
  auto* b =
      addChild(std::make_unique<ToggleButton>(std::move(defaultSkin), std::move(selectedSkin)));
  b->name = id;
  b->isToggle = false;  // the bar decides what is selected
  b->addEventListener(display_events::kTriggered, this, &TabBar::onTabTriggered);
  tabs_.push_back({id, b});
  // The first tab becomes selected without a change event, so a later listener has to ask
  // selectedId() for it, as setTabBar() does.
  if (selected_ < 0) {
    selected_ = 0;
    b->setSelected(true);
  }
  validate();
  return b;
}

bool TabBar::selectTab(const std::string& id) {
  for (int i = 0; i < int(tabs_.size()); ++i) {
    if (tabs_[i].id != id) continue;
    // Choosing the selected tab again succeeds but sends nothing.
    if (i == selected_) return true;
    if (selected_ >= 0) tabs_[selected_].button->setSelected(false);
    selected_ = i;
    tabs_[i].button->setSelected(true);
    dispatchEvent(ui_events::kChange, id);
    return true;
  }
  log("tabs: no tab '", id, "'");
  return false;
}

const std::string& TabBar::selectedId() const {
  static const std::string none;
  return selected_ >= 0 ? tabs_[selected_].id : none;
}

ToggleButton* TabBar::tab(const std::string& id) const {
  for (const Tab& t : tabs_)
    if (t.id == id) return t.button;
  return nullptr;
}

// A press on a new tab sends the change and then the trigger; a press on the selected tab sends
// the trigger alone.
void TabBar::onTabTriggered(const Event& e) {
  auto* b = e.data.actor<ToggleButton>();
  for (const Tab& t : tabs_) {
    if (t.button != b) continue;
    const std::string id = t.id;  // a hearer may change the bar
    selectTab(id);
    dispatchEvent(display_events::kTriggered, id);
    return;
  }
}

// The layout is rebuilt from the public fields on each call, so a changed gap or width shows at
// the next drawing without further calls.
void TabBar::validate() {
  Layout l = Layout::horizontal(gap);
  l.hAlign = hAlign;
  l.paddingTop = paddingTop;
  std::vector<DisplayObject*> items;
  for (const Tab& t : tabs_) items.push_back(t.button);
  l.apply(items, barWidth, 0);
}

void TabBar::render(const RenderState& s) {
  validate();
  DisplayObjectContainer::render(s);
}

void TabBar::describe(nlohmann::json& out) const {
  out["selected"] = selectedId();
}

TabNavigator::TabNavigator() = default;
TabNavigator::~TabNavigator() = default;

// Replacing an item leaves a page already on show alone; the new item is used when its tab is next
// swapped in.
void TabNavigator::addTab(TabItem item) {
  for (auto& it : items_)
    if (it.id == item.id) {
      it = std::move(item);
      return;
    }
  items_.push_back(std::move(item));
}

std::shared_ptr<Params> TabNavigator::tabProperties(const std::string& id) const {
  for (const auto& it : items_)
    if (it.id == id) return it.properties;
  return nullptr;
}

void TabNavigator::setTabBar(TabBar* bar) {
  if (bar_ && barWatch_.alive())
    bar_->removeEventListener(ui_events::kChange, this, &TabNavigator::onBarChange);
  bar_ = bar;
  barWatch_ = bar ? bar->lifetime().watch() : LifeWatch{};
  if (!bar_) return;
  bar_->addEventListener(ui_events::kChange, this, &TabNavigator::onBarChange);
  // The bar may have made its selection before this listener existed, so its page is brought in
  // here.
  if (!bar_->selectedId().empty()) swapTo(bar_->selectedId());
}

// With a living bar the request goes through it, so button and page change together and the swap
// comes back by onBarChange(). If the bar already has this tab selected it would send no change,
// so the page is swapped directly, unless it is already the active one.
void TabNavigator::showTab(const std::string& id) {
  if (bar_ && barWatch_.alive()) {
    if (bar_->selectedId() == id) {
      if (activeId_ != id) swapTo(id);
      return;
    }
    bar_->selectTab(id);
    return;
  }
  swapTo(id);
}

void TabNavigator::onBarChange(const Event& e) {
  swapTo(e.data.text());
}

void TabNavigator::swapTo(const std::string& id) {
  const TabItem* item = nullptr;
  for (const auto& it : items_)
    if (it.id == id) item = &it;
  // An unknown id keeps the current page and activeId_ as they were.
  if (!item) {
    log("tabs: no page for tab '", id, "'");
    return;
  }
  if (page_) removeChild(page_);
  // Cleared before the factory runs, so if no page comes out of it, page_ is null and not a
  // pointer to the removed one.
  page_ = nullptr;
  activeId_ = id;
  std::unique_ptr<Screen> page = item->make ? item->make() : nullptr;
  if (!page) return;
  page->name = id;
  // Set before the page joins the stage, so its initialize() can read them.
  page->takeProperties(item->properties);
  page_ = addChild(std::move(page));
}

void TabNavigator::describe(nlohmann::json& out) const {
  out["activeTab"] = activeId_;
}

}  // namespace engine
