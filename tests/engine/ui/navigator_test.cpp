#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/Quad.h"
#include "engine/ui/ScrollContainer.h"
#include "engine/ui/StackScreenNavigator.h"
#include "engine/ui/TabBar.h"

using namespace engine;

namespace {

// A screen that records the properties it was given, in order.
struct Probe : Screen {
  std::vector<std::string>* seen;
  explicit Probe(std::vector<std::string>* s) : seen(s) {}
  void setProperty(std::string_view n, const ParamValue& v) override {
    Screen::setProperty(n, v);
    seen->push_back(std::string(n) + "=" +
                    (v.isText() ? v.text() : std::to_string(int(v.number()))));
  }
};

void step(TweenManager& tweens, int frames) {
  for (int i = 0; i < frames; ++i) tweens.advance(1000.0 / 60);
}

}  // namespace

TEST(StackScreenNavigator, PushPopSavedPropertiesAndStaleEvents) {
  TweenManager tweens;
  StackScreenNavigator nav(&tweens);
  std::vector<std::string> seen;
  StackScreenItem root{"equipScreen",
                       [&] { return std::make_unique<Probe>(&seen); },
                       {{"equipSword", "equipSword"}}};
  root.properties->set("selectedCharacter", "sir_hops");
  nav.addScreen(root);
  nav.addScreen({"equipSword", [&] { return std::make_unique<Probe>(&seen); }, {}});
  nav.setRootScreen("equipScreen");
  Screen* first = nav.activeScreen();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(seen, (std::vector<std::string>{"selectedCharacter=sir_hops"}));

  // A push by an event from the active screen, with data.
  nav.pushTransition = Transition::SlideUp;
  nav.popTransition = Transition::SlideDown;
  auto data = std::make_shared<Params>(
      Params{{"scrollScreenCurrentTab", "tab_purrpaws"}, {"scrollScreenPosition", 240}});
  first->dispatchEvent("equipSword", EventData::record(data));
  EXPECT_EQ(nav.activeScreenId(), "equipSword");
  EXPECT_TRUE(nav.transitioning());
  Screen* sword = nav.activeScreen();
  EXPECT_FLOAT_EQ(sword->y, 750);  // slides up from below
  // Sent during the transition: ignored.
  sword->dispatchEvent("complete");
  EXPECT_EQ(nav.activeScreenId(), "equipSword");
  step(tweens, 10);
  EXPECT_GT(sword->y, 0);
  EXPECT_LT(sword->y, 750);
  step(tweens, 20);
  EXPECT_FALSE(nav.transitioning());
  EXPECT_FLOAT_EQ(sword->y, 0);
  EXPECT_EQ(nav.numChildren(), 1);  // the old screen is gone once the slide is over

  // Pop on "complete": the root is made again with its item's, then its saved properties.
  seen.clear();
  sword->dispatchEvent("complete");
  EXPECT_EQ(nav.activeScreenId(), "equipScreen");
  EXPECT_EQ(seen, (std::vector<std::string>{"selectedCharacter=sir_hops",
                                            "scrollScreenCurrentTab=tab_purrpaws",
                                            "scrollScreenPosition=240"}));
  Screen* again = nav.activeScreen();
  EXPECT_NE(again, first);
  EXPECT_FLOAT_EQ(again->y, -750);  // slides down from above
  step(tweens, 30);
  // The popped screen's events no longer count, even though it lives till the frame's end.
  sword->dispatchEvent("complete");
  again->dispatchEvent("unknownEvent");
  EXPECT_EQ(nav.activeScreenId(), "equipScreen");
  EXPECT_EQ(nav.stackSize(), 1u);
  // The bag is shared by reference.
  nav.screenProperties("equipScreen")->set("selectedCharacter", "lady_paws");
  EXPECT_EQ(again->propertyBag()->text("selectedCharacter"), "lady_paws");
}

TEST(TabBar, ChangeOrderTriggeredAndProgrammaticSelection) {
  TabBar bar;
  std::vector<std::string> trace;
  TabNavigator nav;
  struct Owner : Object {
    std::vector<std::string>* trace;
    TabNavigator* nav;
    void onChange(const Event& e) {
      trace->push_back("owner change " + e.data.text() + " (page " + nav->activeTabId() + ")");
    }
    void onTriggered(const Event& e) { trace->push_back("owner triggered " + e.data.text()); }
  } owner;
  owner.trace = &trace;
  owner.nav = &nav;
  // The owner registers while the bar is made, before the navigator does.
  bar.addEventListener("change", &owner, &Owner::onChange);
  bar.addEventListener("triggered", &owner, &Owner::onTriggered);
  bar.addTab("tab_bunntails", std::make_unique<Quad>(230, 90),
             std::make_unique<Quad>(230, 90, 0xFF0000));
  bar.addTab("tab_purrpaws", std::make_unique<Quad>(230, 90),
             std::make_unique<Quad>(230, 90, 0xFF0000));
  bar.gap = 200;
  bar.validate();
  EXPECT_FLOAT_EQ(bar.tab("tab_purrpaws")->x, 430);
  EXPECT_TRUE(trace.empty());  // the first selection sends nothing
  for (const char* id : {"tab_bunntails", "tab_purrpaws"})
    nav.addTab({id, [] { return std::make_unique<Screen>(); }});
  nav.setTabBar(&bar);
  EXPECT_EQ(nav.activeTabId(), "tab_bunntails");

  nav.showTab("tab_purrpaws");
  EXPECT_EQ(trace, (std::vector<std::string>{"owner change tab_purrpaws (page tab_bunntails)"}));
  EXPECT_EQ(nav.activeTabId(), "tab_purrpaws");
  EXPECT_EQ(nav.activePage()->name, "tab_purrpaws");

  // A tap on the tab already selected: "triggered" only.
  trace.clear();
  bar.tab("tab_purrpaws")->dispatchEvent("triggered", EventData::actor(bar.tab("tab_purrpaws")));
  EXPECT_EQ(trace, (std::vector<std::string>{"owner triggered tab_purrpaws"}));
  trace.clear();
  bar.tab("tab_bunntails")->dispatchEvent("triggered", EventData::actor(bar.tab("tab_bunntails")));
  EXPECT_EQ(trace, (std::vector<std::string>{"owner change tab_bunntails (page tab_purrpaws)",
                                             "owner triggered tab_bunntails"}));
  EXPECT_TRUE(bar.tab("tab_bunntails")->isSelected());
  EXPECT_FALSE(bar.tab("tab_purrpaws")->isSelected());
}

TEST(StackScreenNavigator, AScreenIsActiveWhileItBuildsOnTheStage) {
  // What a screen builds as it joins the stage finds it as the navigator's active screen.
  struct Builder : Screen {
    StackScreenNavigator* nav;
    Screen* activeWhileBuilding = nullptr;
    explicit Builder(StackScreenNavigator* n) : nav(n) {}
    void initialize() override { activeWhileBuilding = nav->activeScreen(); }
  };
  DisplayObjectContainer stage;
  stage.setIsStage(true);
  auto* nav = stage.addChild(std::make_unique<StackScreenNavigator>(nullptr));
  for (const char* id : {"storeScreen", "equipScreen"})
    nav->addScreen({id, [nav] { return std::make_unique<Builder>(nav); }, {}});
  nav->setRootScreen("storeScreen");
  auto* root = dynamic_cast<Builder*>(nav->activeScreen());
  ASSERT_TRUE(root);
  EXPECT_EQ(root->activeWhileBuilding, root);
  auto* pushed = dynamic_cast<Builder*>(nav->pushScreen("equipScreen"));
  ASSERT_TRUE(pushed);
  EXPECT_EQ(pushed->activeWhileBuilding, pushed);
}
