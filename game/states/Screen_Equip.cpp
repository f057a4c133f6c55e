/*
 * Builds the equip root once and then reacts to its tab bar and exit button. A tab change passes
 * through onTabChange, which recolours the backdrop and hands the scroll offset to the page
 * entered, while a tap on a tab clears the selected knight. The exit has two routes: in play it
 * hides the navigator and refreshes the level's knights and buttons, otherwise it reports
 * completion. The knight selection and the lists of new weapons live in the shared equip bag, not
 * in this object.
 */
#include "game/states/Screen_Equip.h"

#include "engine/core/Log.h"
#include "engine/core/Timers.h"
#include "engine/display/DisplayEvents.h"
#include "engine/framework/Engine.h"
#include "engine/skeleton/ArmatureDisplay.h"
#include "engine/ui/ScrollContainer.h"
#include "engine/ui/StackScreenNavigator.h"
#include "game/elements/Knight_Basic.h"
#include "game/levels/World1_InfiniteLevel.h"
#include "game/sprites/HUD_Button_Equip.h"
#include "game/sprites/KnightInRow.h"
#include "game/states/EquipArt.h"
#include "game/states/EquipFlow.h"
#include "game/states/Screen_Equip_Pages.h"

namespace {

constexpr float W = engine::kStageWidth, H = engine::kStageHeight;
// The bar's top padding of 50 plus the 90 px height of a tab skin: the navigator starts at y =
// 140, right below the tabs.
constexpr float kTabBarHeight = 50 + 90;

using store_art::playSound;
using store_art::texture;

// A tab's look: its picture at 230 x 90 px.
std::unique_ptr<engine::DisplayObject> tabSkin(const std::string& tex) {
  auto img = std::make_unique<engine::Image>(texture(tex));
  // An empty picture keeps its scale, which avoids a division by zero. Otherwise a picture 115 px
  // wide gets scaleX 2 and comes out 230 wide.
  if (img->width() > 0 && img->height() > 0) {
    img->scaleX = 230 / img->width();
    img->scaleY = 90 / img->height();
  }
  return img;
}

}  // namespace

Screen_Equip::Screen_Equip() {
  name = "equipScreen";
}

Screen_Equip::~Screen_Equip() = default;

void Screen_Equip::setProperty(std::string_view n, const engine::ParamValue& v) {
  Screen_EquipFrame::setProperty(n, v);
  // A value that is not text is ignored, so the tab set before stays.
  if (n == "scrollScreenCurrentTab" && v.isText()) scrollScreenCurrentTab = v.text();
}

void Screen_Equip::initialize() {
  if (!PlinkPlink::engine) {
    engine::log("equip: no engine; nothing to build");
    return;
  }
  // Decided once, at the build; exitEquip relies on it later to choose its route.
  inPlay_ = equip_flow::level() != nullptr;
  clipContent = true;

  // 1. The backdrop.
  auto tint = std::make_unique<engine::Quad>(W, H, kBackdrop);
  tint->name = "equip_backdrop";
  tint->alpha = 0.9f;
  backdrop = addChild(std::move(tint));

  // 2. The tabs over their pages. The root hears the bar before the tab navigator does.
  auto area = std::make_unique<engine::Sprite>();
  area->name = "equip_tabArea";
  area->x = 20;
  engine::Sprite* tabArea = addChild(std::move(area));
  auto bar = std::make_unique<engine::TabBar>();
  bar->name = "equip_tabBar";
  bar->gap = 200;
  bar->paddingTop = 50;
  bar->barWidth = W - 40;
  bar->hAlign = engine::HAlign::Center;
  tabBar = tabArea->addChild(std::move(bar));
  for (const char* kind : {"bunntails", "purrpaws"}) {
    const std::string base = std::string("elements_equip_icon_") + kind;
    tabBar->addTab(std::string("tab_") + kind, tabSkin(base + "_unselected"),
                   tabSkin(base + "_selected"));
  }
  // Must be registered before setTabBar below: onTabChange reads the offset of the page being
  // left, which works only while the navigator has not yet switched pages.
  tabBar->addEventListener(engine::ui_events::kChange, this, &Screen_Equip::onTabChange);
  tabBar->addEventListener(engine::display_events::kTriggered, this, &Screen_Equip::onTabTriggered);
  auto nav = std::make_unique<engine::TabNavigator>();
  nav->name = "equip_tabNavigator";
  nav->y = kTabBarHeight;
  tabNavigator = tabArea->addChild(std::move(nav));
  tabNavigator->addTab(
      {"tab_bunntails", [] { return std::make_unique<Screen_Equip_Bunntails>(); }});
  tabNavigator->addTab({"tab_purrpaws", [] { return std::make_unique<Screen_Equip_Purrpaws>(); }});
  tabNavigator->setTabBar(tabBar);

  // 3. The tab asked for, 1 ms from now.
  PlinkPlink::engine->timers().setTimeout(
      1, [this] { firstShow(); }, lifetime().watch());

  // 4-5. The sign and the exit.
  sign = addChild(equip_art::picture("elements_equip_sign", "equip_sign"));
  sign->x = 10;
  // Measured from the picture's own height, so its lower edge ends 30 px above the bottom of the
  // stage.
  sign->y = H - 30 - sign->height();
  auto exit = std::make_unique<engine::Button>(texture("elements_gameOver_button_exit"));
  exit->name = "btn_exit";
  exit->x = W - 20 - exit->width();
  exit->y = H - 20 - exit->height();
  btn_exit = addChild(std::move(exit));
  btn_exit->addEventListener(engine::display_events::kTriggered, this, &Screen_Equip::exitEquip);

  // 6. The arrows, swinging while the screen is on the stage.
  addArrows("equip");

  // 8. The in-play buttons' tags of the kinds with nothing new.
  if (inPlay_) hideEmptyTags();
}

// Both members are read when the timer fires, not when it is set, so a tab or offset given to the
// screen in between still counts. The tab has to be shown first, because the offset goes to
// whichever page is active afterwards.
void Screen_Equip::firstShow() {
  tabNavigator->showTab(scrollScreenCurrentTab);
  if (engine::Screen* page = tabNavigator->activePage())
    page->setProperty(Screen_Equip_Page::kScrollPosition, scrollScreenPosition);
}

// The result is also 0 before the navigator is built and for a page that is no ScrollScreen.
float Screen_Equip::pageScrollPosition() const {
  auto* page =
      tabNavigator ? dynamic_cast<engine::ScrollScreen*>(tabNavigator->activePage()) : nullptr;
  return page ? page->scroller().scrollPosition() : 0.f;
}

// Both tabs share one offset this way: leaving a page scrolled to 240 stores 240 in the properties
// of the tab entered. An id other than the two known ones leaves the colour alone.
void Screen_Equip::onTabChange(const engine::Event& e) {
  const std::string& id = e.data.text();
  if (id == "tab_bunntails") backdrop->color = engine::Color::fromRgb(kBunntailsBackdrop);
  if (id == "tab_purrpaws") backdrop->color = engine::Color::fromRgb(kPurrpawsBackdrop);
  // The page still shown is the one being left; the page entered opens at its offset.
  if (auto bag = tabNavigator->tabProperties(id))
    bag->set(Screen_Equip_Page::kScrollPosition, double(pageScrollPosition()));
}

void Screen_Equip::onTabTriggered(const engine::Event& e) {
  // The bar's own report names the tab; the tab button's tap also bubbles through the bar.
  if (!e.data.isText()) return;
  equip_flow::select(equip_flow::bag().get(), nullptr);
  playSound("btn_switch");
}

// Works from the plural for the button and its tag ("equipBtn_purrpaws") and from the singular for
// the lists ("purrpaw"). A missing list counts as empty, and one entry in either list keeps the
// tag: no swords but one shield leaves it showing.
void Screen_Equip::hideEmptyTags() {
  World1_InfiniteLevel* level = equip_flow::level();
  std::shared_ptr<engine::Params> bag = equip_flow::bag();
  if (!level || !bag) return;
  for (const auto& [kinds, kind] :
       {std::pair<std::string, std::string>{"bunntails", "bunntail"}, {"purrpaws", "purrpaw"}}) {
    auto* button = dynamic_cast<HUD_Button_Equip*>(level->getChildByName("equipBtn_" + kinds));
    if (!button) continue;
    auto swords = equip_flow::justAdded(bag.get(), kind, true);
    auto shields = equip_flow::justAdded(bag.get(), kind, false);
    if ((!swords || swords->empty()) && (!shields || shields->empty()))
      button->hideNewStuffText(kinds);
  }
}

void Screen_Equip::exitEquip(const engine::Event&) {
  // A screen built in play whose level can no longer be found takes the other route and reports
  // completion.
  World1_InfiniteLevel* level = inPlay_ ? equip_flow::level() : nullptr;
  if (level) {
    if (engine::StackScreenNavigator* nav = equip_flow::navigator()) nav->visible = false;
    level->hideEquipScreen();
    for (const char* kind : {"purrpaw", "bunntail"})
      for (Knight_Basic* k : equip_flow::knightsOf(*level, kind)) {
        // The equipment display is brought up to date before the fade into the idle animation; a
        // knight without an image skips only the fade.
        k->updateEquipDisplay();
        if (k->db_image())
          k->db_image()->armature().fadeIn(std::string(k->kind().animPrefix) + "idle_stand");
      }
    hideEmptyTags();
  } else {
    dispatchEvent(engine::ui_events::kComplete);
    // Outside play the exit works once. In play the listener stays, since the same root is shown
    // again on the next visit.
    btn_exit->removeEventListener(engine::display_events::kTriggered, this,
                                  &Screen_Equip::exitEquip);
  }
  equip_flow::select(equip_flow::bag().get(), nullptr);
  playSound("btn_negative_exit");
}
