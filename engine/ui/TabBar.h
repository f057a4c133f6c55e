#pragma once
// TabBar: a row of tabs, each a toggle with a skin for "not selected" and one for every
// selected state, kept at their own sizes (not spread), `gap` apart, aligned in the bar's
// width (barWidth; 0: as wide as the tabs) with padding on top.
//
// Events, each with the tab's id as text: "change" on every new selection, by a tap or by the
// program (selectTab); "triggered" on every tap, on the selected tab too (after "change" when
// the tap changed the selection). Hearers run in registration order, so whoever registers on
// the bar first hears "change" before a tab navigator registered later swaps its page. The
// first tab added is selected without a "change" (there was no selection to change from).
//
// TabNavigator: the pages of a tab bar. Each tab id has a page factory and a property bag
// applied to each page it makes; the page shown is made when its tab is selected and destroyed
// when another is. It follows its bar's "change" from the moment setTabBar() registers it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/framework/Params.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ToggleButton.h"

namespace engine {

class TabBar : public DisplayObjectContainer {
 public:
  TabBar();

  // Adds a tab; the first one becomes the selection.
  ToggleButton* addTab(const std::string& id, std::unique_ptr<DisplayObject> defaultSkin,
                       std::unique_ptr<DisplayObject> selectedSkin);
  // Selects the tab of that id (sends "change" when the selection moved). False if unknown.
  bool selectTab(const std::string& id);
  const std::string& selectedId() const;
  int selectedIndex() const { return selected_; }
  ToggleButton* tab(const std::string& id) const;
  size_t tabCount() const { return tabs_.size(); }

  float gap = 0;
  float paddingTop = 0;
  HAlign hAlign = HAlign::Center;
  float barWidth = 0;
  // Lays the tabs out (also before drawing).
  void validate();
  void render(const RenderState& s) override;
  const char* typeName() const override { return "TabBar"; }
  void describe(nlohmann::json& out) const override;

 private:
  struct Tab {
    std::string id;
    ToggleButton* button;
  };
  void onTabTriggered(const Event& e);
  std::vector<Tab> tabs_;
  int selected_ = -1;
};

struct TabItem {
  std::string id;
  std::function<std::unique_ptr<Screen>()> make;
  std::shared_ptr<Params> properties = std::make_shared<Params>();
};

class TabNavigator : public DisplayObjectContainer {
 public:
  TabNavigator();
  ~TabNavigator() override;

  void addTab(TabItem item);
  // Follows `bar` (observed) from now on; shows the bar's selection when it has a page.
  void setTabBar(TabBar* bar);
  // Shows the page of `id` (through the bar when there is one, so "change" is sent).
  void showTab(const std::string& id);
  const std::string& activeTabId() const { return activeId_; }
  Screen* activePage() const { return page_; }
  std::shared_ptr<Params> tabProperties(const std::string& id) const;

  const char* typeName() const override { return "TabNavigator"; }
  void describe(nlohmann::json& out) const override;

 private:
  void onBarChange(const Event& e);
  void swapTo(const std::string& id);
  std::vector<TabItem> items_;
  TabBar* bar_ = nullptr;
  LifeWatch barWatch_;
  std::string activeId_;
  Screen* page_ = nullptr;
};

}  // namespace engine
