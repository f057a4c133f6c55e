/*
 * Builds the store screen and carries a purchase from a tapped card to the saved record.
 * initialize lays out the whole tree, then a 1 ms timer lets firstShow open the requested tab.
 * showConfirmPurchase holds one entry in checkoutItem_ and swaps the bottom bar for the
 * confirmation row; yes runs buy and then hideConfirmPurchase, which empties the entry and brings
 * the bar back. inPlay_, read once during the build, decides whether the equip button shows and
 * where the exit leads. On a tab change the page offset travels through the navigator's property
 * bags.
 */
#include "game/states/Screen_Store.h"

#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"
#include "engine/core/Timers.h"
#include "engine/display/DisplayEvents.h"
#include "engine/display/Quad.h"
#include "engine/framework/Engine.h"
#include "engine/services/Backend.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ScrollContainer.h"
#include "game/core/PlinkPlink.h"
#include "game/states/MainMenuState.h"
#include "game/states/Screen_Store_Pages.h"
#include "game/states/StoreArt.h"
#include "game/states/StoreLookup.h"

using engine::log;

namespace {

constexpr float W = engine::kStageWidth, H = engine::kStageHeight;
// The bar height is its 50 px top padding plus the 90 px tab pictures. The pages therefore start
// at y = 140 and have 410 of the 550 px left before the clip edge.
constexpr float kTabAreaHeight = 550, kTabBarHeight = 50 + 90;

using store_art::playSound;
using store_art::texture;

std::unique_ptr<engine::Image> picture(const char* tex, const char* name) {
  auto img = std::make_unique<engine::Image>(texture(tex));
  img->name = name;
  // Pictures take no touches, so the scroll arrows lying over the pages don't block the cards
  // beneath them.
  img->touchable = false;
  return img;
}

// A tab's look: its picture drawn at 190 x 90 px.
std::unique_ptr<engine::DisplayObject> tabSkin(const std::string& tex) {
  auto img = std::make_unique<engine::Image>(texture(tex));
  // An empty texture would make the scale a division by zero, so it keeps its own scale.
  if (img->width() > 0 && img->height() > 0) {
    img->scaleX = 190 / img->width();
    img->scaleY = 90 / img->height();
  }
  return img;
}

std::unique_ptr<engine::TextField> text(float w, float h, const std::string& s, float size) {
  auto t = std::make_unique<engine::TextField>(PlinkPlink::engine->fonts(), w, h, s,
                                               "chaloops_bold", size, 0xFFFFFF);
  t->touchable = false;
  return t;
}

}  // namespace

Screen_Store::Screen_Store() {
  name = "storeScreen";
}

Screen_Store::~Screen_Store() = default;

// The two values are only stored here. firstShow reads them once, so they have to be set before
// its timer fires to affect the opening tab.
void Screen_Store::setProperty(std::string_view n, const engine::ParamValue& v) {
  Screen::setProperty(n, v);
  if (n == "scrollScreenCurrentTab" && v.isText()) scrollScreenCurrentTab = v.text();
  if (n == "scrollScreenPosition") scrollScreenPosition = v.number(0);
}

// Later children draw above earlier ones, so the steps run from the tint at the back to the
// confirmation row in front. Without an engine the method returns early and the public child
// pointers stay null.
void Screen_Store::initialize() {
  if (!PlinkPlink::engine) {
    log("store: no engine; nothing to build");
    return;
  }
  inPlay_ = store_lookup::inPlay();
  clipContent = true;

  // 1. The tint over the state behind.
  auto tint = std::make_unique<engine::Quad>(W, H, 0x476378);
  tint->name = "store_tint";
  tint->alpha = 0.9f;
  addChild(std::move(tint));

  // 2. The tabs over their pages. This screen hears the bar before the tab navigator does.
  auto area = std::make_unique<engine::Sprite>();
  area->name = "store_tabArea";
  area->x = 20;
  area->clipRect = engine::Rect{0, 0, W - 40, kTabAreaHeight};
  engine::Sprite* tabArea = addChild(std::move(area));
  auto bar = std::make_unique<engine::TabBar>();
  bar->name = "store_tabBar";
  bar->gap = 100;
  bar->paddingTop = 50;
  bar->barWidth = W - 40;
  bar->hAlign = engine::HAlign::Center;
  tabBar = tabArea->addChild(std::move(bar));
  // The ids made here ("tab_" plus the kind) must match those given to the navigator below, since
  // both sides find a tab by its id.
  for (const char* kind : {"skins", "arsenal", "items"}) {
    const std::string base = std::string("elements_store_icon_") + kind;
    tabBar->addTab(std::string("tab_") + kind, tabSkin(base + "_unselected"),
                   tabSkin(base + "_selected"));
  }
  tabBar->addEventListener(engine::ui_events::kChange, this, &Screen_Store::onTabChange);
  tabBar->addEventListener(engine::display_events::kTriggered, this, &Screen_Store::onTabTriggered);
  auto nav = std::make_unique<engine::TabNavigator>();
  nav->name = "store_tabNavigator";
  nav->y = kTabBarHeight;
  tabNavigator = tabArea->addChild(std::move(nav));
  tabNavigator->addTab({"tab_skins", [] { return std::make_unique<Screen_Store_Skins>(); }});
  tabNavigator->addTab({"tab_arsenal", [] { return std::make_unique<Screen_Store_Arsenal>(); }});
  tabNavigator->addTab({"tab_items", [] { return std::make_unique<Screen_Store_Items>(); }});
  // Joined only after the screen's own listeners are in place. onTabChange measures the active
  // page, which must still be the one being left when it runs.
  tabNavigator->setTabBar(tabBar);

  // 3. The tab asked for, 1 ms from now.
  if (PlinkPlink::backend)
    PlinkPlink::backend->setTimeout(
        1, [this] { firstShow(); }, lifetime().watch());
  else
    PlinkPlink::engine->timers().setTimeout(
        1, [this] { firstShow(); }, lifetime().watch());

  // 4. The notice line, just above the tab area's lower edge.
  auto line = text(W, 40, kNotice, 30);
  line->name = "store_notice";
  line->setHAlign(engine::HAlign::Center);
  line->y = kTabAreaHeight - 40;
  line->visible = false;
  notice = addChild(std::move(line));

  // 5-7. The bottom bar: sign, equip and exit.
  sign = addChild(picture("elements_store_sign", "store_sign"));
  sign->y = H - sign->height();
  auto exit = std::make_unique<engine::Button>(texture("elements_gameOver_button_exit"));
  exit->name = "btn_exit";
  exit->x = W - exit->width() - 10;
  exit->y = H - exit->height() - 10;
  btn_exit = addChild(std::move(exit));
  auto equip = std::make_unique<engine::Button>(texture("elements_store_button_equip"));
  equip->name = "btn_equip";
  equip->x = btn_exit->x - equip->width() - 20;
  equip->y = H - equip->height() - 10;
  btn_equip = addChild(std::move(equip));

  // 8. The gold: the coin and the balance.
  auto gold = std::make_unique<engine::Sprite>();
  gold->name = "store_gold";
  goldSection = addChild(std::move(gold));
  engine::Image* coin =
      goldSection->addChild(picture("elements_store_icon_goldEarned", "store_goldIcon"));
  // The box starts 0 px wide; setBalance below gives it a width from the number of digits.
  auto balance = text(0, 70, "", 60);
  balance->name = "store_goldText";
  balance->setVAlign(engine::VAlign::Center);
  balance->x = coin->width() + 10;
  // Half the 70 px box height is taken off, which puts the text's middle level with the coin's
  // middle.
  balance->y = coin->height() / 2 - 35;
  goldText = goldSection->addChild(std::move(balance));
  goldSection->x = sign->width() + 40;
  goldSection->y = H - 20 - coin->height();
  setBalance();

  // 9. The scroll hints at the stage edges.
  arrowLeft = addChild(picture("elements_tutSession_arrow", "store_arrowLeft"));
  arrowLeft->y = 360;
  arrowRight = addChild(picture("elements_tutSession_arrow", "store_arrowRight"));
  // The negative scale mirrors the picture about its origin, so from x = W it extends leftwards
  // onto the stage.
  arrowRight->scaleX = -1;
  arrowRight->x = W;
  arrowRight->y = 360;
  // The tweens live in the engine's manager, not in this screen, so they are taken out when the
  // screen leaves the stage and don't go on moving arrows that may be gone.
  addEventListener(engine::display_events::kRemovedFromStage, this, &Screen_Store::stopArrows);
  startArrows();

  // 10. The confirmation row, hidden.
  auto row = std::make_unique<engine::Sprite>();
  row->name = "store_confirmRow";
  row->visible = false;
  confirmRow = addChild(std::move(row));
  priceIcon_ = confirmRow->addChild(picture("elements_icon_price", "store_priceIcon"));
  auto cost = text(0, 60, "", 50);
  cost->name = "store_costText";
  cost->setVAlign(engine::VAlign::Center);
  costText = confirmRow->addChild(std::move(cost));
  // The 300 px width is provisional: showConfirmPurchase narrows the box to the measured text.
  auto question = text(300, 60, ", you sure?", 50);
  question->name = "store_questionText";
  question->setVAlign(engine::VAlign::Center);
  questionText = confirmRow->addChild(std::move(question));
  auto yes = std::make_unique<engine::Button>(texture("elements_store_btn_yeppers"));
  yes->name = "btn_yeppers";
  btn_yeppers = confirmRow->addChild(std::move(yes));
  auto no = std::make_unique<engine::Button>(texture("elements_store_btn_nope"));
  no->name = "btn_nope";
  btn_nope = confirmRow->addChild(std::move(no));

  for (engine::Button* b : {btn_exit, btn_yeppers, btn_nope})
    b->addEventListener(engine::display_events::kTriggered, this, &Screen_Store::onButtonTouched);
  if (inPlay_)
    btn_equip->visible = false;
  else
    btn_equip->addEventListener(engine::display_events::kTriggered, this,
                                &Screen_Store::onButtonTouched);
}

// Opens the starting tab in three steps. heardChange_ is cleared first so that it tells afterwards
// whether showTab caused a "change". The saved offset goes in last, because it needs an active
// page and has to win over the offset onTabChange puts in the tab's bag.
void Screen_Store::firstShow() {
  heardChange_ = false;
  tabNavigator->showTab(scrollScreenCurrentTab);
  // A tab already selected sends no "change": the notice follows the tab all the same.
  if (!heardChange_) {
    engine::Event e{engine::ui_events::kChange, scrollScreenCurrentTab};
    onTabChange(e);
  }
  setPageScrollPosition(scrollScreenPosition);
}

// Gives 0 when there is no active page or when the page is not a scrolling one.
float Screen_Store::pageScrollPosition() const {
  auto* page =
      tabNavigator ? dynamic_cast<engine::ScrollScreen*>(tabNavigator->activePage()) : nullptr;
  return page ? page->scroller().scrollPosition() : 0.f;
}

// Goes through the page's property rather than its scroller, so a page that has not built its
// cards yet can hold the value until it has.
void Screen_Store::setPageScrollPosition(double p) {
  if (engine::Screen* page = tabNavigator ? tabNavigator->activePage() : nullptr)
    page->setProperty(Screen_Store_Page::kScrollPosition, p);
}

// Runs for a tab bar "change" and also directly from firstShow. For example, leaving the skins at
// offset 300 for "tab_items" writes 300 into the bag of "tab_items".
void Screen_Store::onTabChange(const engine::Event& e) {
  heardChange_ = true;
  const std::string& id = e.data.text();
  notice->visible = id == "tab_items";
  // The page still shown is the one being left; the page entered opens at its offset.
  if (auto bag = tabNavigator->tabProperties(id))
    bag->set(Screen_Store_Page::kScrollPosition, double(pageScrollPosition()));
}

void Screen_Store::onTabTriggered(const engine::Event& e) {
  // The bar's own report names the tab; the tab button's tap also bubbles through the bar.
  if (!e.data.isText()) return;
  // An open confirmation belongs to a card on the page shown, so it is dropped before another tab
  // takes over.
  hideConfirmPurchase();
  playSound("btn_switch");
}

// Without a record the balance reads 0. The box gets 40 px per character, so 1250 gives a box 160
// px wide.
void Screen_Store::setBalance() {
  const int32_t gold = PlinkPlink::saveGame ? PlinkPlink::saveGame->goldEarned : 0;
  const std::string s = std::to_string(gold);
  goldText->setText(s);
  goldText->setBoxSize(40 * float(s.size()), goldText->boxHeight());
}

// Holds the entry until yes or no is tapped, and hides the bottom bar because the row takes its
// place. Calling it again with another entry replaces the held one and lays the row out afresh.
void Screen_Store::showConfirmPurchase(Entry entry) {
  playSound("btn_switch");
  checkoutItem_ = std::move(entry);
  for (engine::DisplayObject* d :
       {static_cast<engine::DisplayObject*>(sign), static_cast<engine::DisplayObject*>(btn_equip),
        static_cast<engine::DisplayObject*>(btn_exit),
        static_cast<engine::DisplayObject*>(goldSection)})
    d->visible = false;
  const std::string cost = std::to_string(checkoutItem_.cost());
  costText->setText(cost);
  // The box gets 30 px per digit, so a cost of 250 is 90 px wide.
  costText->setBoxSize(30 * float(cost.size()), costText->boxHeight());
  // Left to right, centred on the stage, the middle at 90 % of its height.
  const float mid = 0.9f * H;
  float x = 0;
  // Puts a piece at the running x, centres it on mid, then moves x past it and its gap. With a 60
  // px price icon and a cost of 250, the cost stands at 60 and the question at 150.
  auto place = [&](engine::DisplayObject* d, float w, float h, float gapAfter) {
    d->x = x;
    d->y = mid - h / 2;
    x += w + gapAfter;
  };
  place(priceIcon_, priceIcon_->width(), priceIcon_->height(), 0);
  place(costText, costText->boxWidth(), costText->boxHeight(), 0);
  const engine::Rect q = questionText->textBounds();
  // The left offset of the measured text is included, otherwise its last letters could fall
  // outside the box.
  questionText->setBoxSize(q.x + q.width, questionText->boxHeight());
  place(questionText, questionText->boxWidth(), questionText->boxHeight(), 25);
  place(btn_yeppers, btn_yeppers->width(), btn_yeppers->height(), 25);
  place(btn_nope, btn_nope->width(), btn_nope->height(), 0);
  // The last gap is 0, so x is now the exact width of the row.
  confirmRow->x = (W - x) / 2;
  confirmRow->visible = true;
}

// Restores the bottom bar and can be called with no row open. The balance is rewritten before it
// is shown again, so a purchase is visible at once.
void Screen_Store::hideConfirmPurchase() {
  checkoutItem_ = {};
  sign->visible = true;
  btn_exit->visible = true;
  setBalance();
  goldSection->visible = true;
  btn_equip->visible = !inPlay_;
  confirmRow->visible = false;
  // Sent last, so listeners find the entry empty and the balance up to date.
  dispatchEvent(kConfirmPurchaseHidden);
}

// Leaves the entry in place, so the caller must clear it with hideConfirmPurchase or a second call
// would charge again.
void Screen_Store::buy() {
  SaveGame* record = PlinkPlink::saveGame.get();
  if (!record || checkoutItem_.empty()) return;
  if (const auto& item = checkoutItem_.item) {
    const std::string& sub = item->itemSubType();
    log("ITEM TO PURCHASE IS: ", sub);
    if (item->itemType() == "sword" || item->itemType() == "shield") {
      record->unlocked_items.addIfAbsent(sub, *item);
      // Fetched after addIfAbsent, so the entry is there for a first purchase too. A weapon
      // already held at quantity 2 is kept as it is and goes to 3.
      const auto owned = record->unlocked_items.get(sub);
      owned->quantity(owned->quantity() + 1);
    } else if (item->itemType() == "powerup") {
      record->unlocked_items.addIfAbsent(sub, *item);
    }
  } else if (const auto& skin = checkoutItem_.skin) {
    record->unlocked_skins.addIfAbsent(skin->skinName(), *skin);
  }
  record->goldEarned -= checkoutItem_.cost();
  record->save();
}

// Unhooks both buttons that leave the screen, so a second tap during the change cannot leave
// twice.
void Screen_Store::stopLeavingButtons() {
  for (engine::Button* b : {btn_exit, btn_equip})
    b->removeEventListener(engine::display_events::kTriggered, this,
                           &Screen_Store::onButtonTouched);
}

void Screen_Store::onButtonTouched(const engine::Event& e) {
  auto* b = e.data.actor<engine::Button>();
  if (!b) return;
  if (b == btn_yeppers) {
    // Must come before hideConfirmPurchase, which empties the entry that buy reads.
    buy();
    hideConfirmPurchase();
    playSound("btn_purchase");
  } else if (b == btn_nope) {
    hideConfirmPurchase();
    playSound("btn_negative_exit");
  } else if (b == btn_equip) {
    // The tab and offset are read while the page is still active, so the store can later reopen at
    // the same place.
    auto data = std::make_shared<engine::Params>();
    data->set("scrollScreenCurrentTab", tabNavigator->activeTabId());
    data->set("scrollScreenPosition", double(pageScrollPosition()));
    stopLeavingButtons();
    playSound("btn_positive_enter");
    dispatchEvent(kEquipScreen, engine::EventData::record(data));
  } else if (b == btn_exit) {
    // In play the level's navigator only needs to hear "complete"; outside a run the goal count is
    // reset and the main menu takes over.
    if (inPlay_) {
      dispatchEvent(engine::ui_events::kComplete);
    } else {
      if (PlinkPlink::saveGame) PlinkPlink::saveGame->currentPlinkGoals = 0;
      if (PlinkPlink::app) PlinkPlink::app->changeState(std::make_unique<MainMenuState>());
    }
    // Purchases only queue their saves, so the queue is flushed on the way out.
    PlinkPlink::flushSaveQueue();
    stopLeavingButtons();
    playSound("btn_negative_exit");
  }
}

// Takes the arrows' current x as their resting place, so it must run after they are positioned.
// The left one swings from 0 to -10, the right one from W to W + 10, each way in 500 ms.
void Screen_Store::startArrows() {
  engine::TweenManager& tweens = PlinkPlink::engine->tweens();
  for (engine::Image* a : {arrowLeft, arrowRight}) {
    const float outward = a == arrowLeft ? -10.f : 10.f;
    engine::DisplayObject* d = a;
    tweens.tween(d, 500)
        .to(d, &engine::DisplayObject::x, d->x + outward)
        .ease("easeIn")
        .reverse()
        .repeat(0);
  }
}

void Screen_Store::stopArrows() {
  // The engine may already be gone when the screen is removed during shutdown.
  if (!PlinkPlink::engine) return;
  for (engine::Image* a : {arrowLeft, arrowRight})
    if (a) PlinkPlink::engine->tweens().removeTweens(a);
}
