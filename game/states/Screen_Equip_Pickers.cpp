// The equip pickers: their shared frame, the weapon pickers' list and the skin picker's own
// pieces.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/display/DisplayEvents.h"
#include "engine/display/Quad.h"
#include "engine/display/Touch.h"
#include "engine/framework/Engine.h"
#include "engine/ui/StackScreenNavigator.h"
#include "game/core/SaveGame.h"
#include "game/sprites/Panel_EquipShield.h"
#include "game/sprites/Panel_EquipSkin.h"
#include "game/sprites/Panel_EquipSword.h"
#include "game/states/EquipFlow.h"
#include "game/states/Screen_Equip_Skin.h"
#include "game/states/StoreLookup.h"

namespace {

constexpr float W = engine::kStageWidth, H = engine::kStageHeight;

using store_art::playSound;
using store_art::texture;

}  // namespace

// --- The frame ---

Screen_Equip_Picker::Screen_Equip_Picker() = default;
Screen_Equip_Picker::~Screen_Equip_Picker() = default;

float Screen_Equip_Picker::doneCentreInPlay() const {
  // Done stands just right of the stage's middle in play, leaving the corner to the store button.
  // This is a centre, not a left edge: initialize() takes off half the button's width.
  return W / 2 + 10;
}

// Builds the screen from back to front. The titleTexture(), hasSign(), addCards() and afterRow()
// hooks are virtual and depend on the subclass, so this work is done here and not in the
// constructor. nav_ and bag_ must be set before addCards(), which looks the knight up in the bag.
void Screen_Equip_Picker::initialize() {
  if (!PlinkPlink::engine) {
    engine::log("equip picker: no engine; nothing to build");
    return;
  }
  inPlay_ = equip_flow::level() != nullptr;
  clipContent = true;

  // 1. Backdrop; the navigator and the equip bag.
  auto tint = std::make_unique<engine::Quad>(W, H, 0x476378);
  tint->name = "picker_backdrop";
  tint->alpha = 0.9f;
  addChild(std::move(tint));
  nav_ = equip_flow::navigator();
  bag_ = equip_flow::bag();
  if (!bag_) engine::log("equip picker: no equip bag on the current state; the row stays empty");

  // 2. The row, the title, the sign.
  auto scroller = std::make_unique<engine::ScrollContainer>(&PlinkPlink::engine->tweens());
  scroller->name = "picker_row";
  scroller->x = 20;
  scroller->y = 200;
  scroller->viewWidth = W - 40;
  scroller->viewHeight = 320;
  engine::Layout& l = scroller->content().layout;
  // The assignment replaces the whole layout, so the paddings and the alignment have to be set
  // after it.
  l = engine::Layout::horizontal(25);
  l.paddingLeft = l.paddingRight = 20;
  l.vAlign = engine::VAlign::Center;
  // Cards stand 25 px apart and never overlap.
  scroller->content().drawsAsRow = true;
  row = addChild(std::move(scroller));
  title = addChild(equip_art::picture(titleTexture(), "picker_title"));
  title->x = (W - title->width()) / 2;
  title->y = 120 - title->height() / 2;
  if (hasSign()) {
    sign = addChild(equip_art::picture("elements_equip_sign", "picker_sign"));
    sign->x = 10;
    sign->y = H - 30 - sign->height();
  }

  // 3-4. The cards, then the offset asked for.
  if (bag_ && PlinkPlink::saveGame) addCards();
  // The cards get their places first, so that the offset is applied to a row that is already laid
  // out.
  row->validate();
  row->setScrollPosition(float(scrollScreenPosition));
  afterRow();

  // 5. Done, the store button, the arrows.
  auto done = std::make_unique<engine::Button>(texture("elements_equip_btn_done"));
  done->name = "btn_done";
  // In play the centre is turned into a left edge: a picture 200 px wide centred at W / 2 + 10
  // starts at W / 2 - 90. Outside play Done ends 10 px from the right edge, the place the hidden
  // store button would otherwise take.
  done->x = inPlay_ ? doneCentreInPlay() - done->width() / 2 : W - 10 - done->width();
  done->y = H - 25 - done->height();
  btn_done = addChild(std::move(done));
  listenTo(btn_done);
  auto store = std::make_unique<engine::Button>(texture("elements_mainMenu_button_store"));
  store->name = "btn_store";
  store->x = W - 10 - store->width();
  store->y = H - 10 - store->height();
  btn_store = addChild(std::move(store));
  // The button is made either way, so btn_store is set after a full build. Outside play it is
  // hidden and not listened to, so onButton() never hears from it.
  if (inPlay_)
    listenTo(btn_store);
  else
    btn_store->visible = false;
  addArrows("picker");

  // 6. Drag tracking.
  row->addEventListener(engine::ui_events::kScrollStart, this, &Screen_Equip_Picker::onScrollStart);
  row->addEventListener(engine::ui_events::kScrollComplete, this,
                        &Screen_Equip_Picker::onScrollComplete);
}

void Screen_Equip_Picker::addCard(std::unique_ptr<engine::DisplayObject> card) {
  row->content().addChild(std::move(card));
}

// A button has to be registered through here: stopButtons() knows only the buttons in this list.
void Screen_Equip_Picker::listenTo(engine::Button* b) {
  b->addEventListener(engine::display_events::kTriggered, this, &Screen_Equip_Picker::onButton);
  buttons_.push_back(b);
}

// Emptying the list makes a second call do nothing. That matters because a subclass may stop the
// buttons in pressed() before onButton() does so again.
void Screen_Equip_Picker::stopButtons() {
  for (engine::Button* b : buttons_)
    b->removeEventListener(engine::display_events::kTriggered, this,
                           &Screen_Equip_Picker::onButton);
  buttons_.clear();
}

// The offset goes out under the name of the field that initialize() scrolls to. Before the row
// exists it is 0.
std::shared_ptr<engine::Params> Screen_Equip_Picker::pushData() const {
  auto data = std::make_shared<engine::Params>();
  data->set("scrollScreenPosition", double(row ? row->scrollPosition() : 0.f));
  return data;
}

void Screen_Equip_Picker::onButton(const engine::Event& e) {
  auto* b = e.data.actor<engine::Button>();
  if (!b) return;
  if (b == btn_done) {
    // The transition is chosen before the event goes out, because a listener may pop the screen as
    // soon as it hears "complete". The buttons are stopped first for the same reason: one press,
    // one event.
    if (nav_) nav_->popTransition = engine::Transition::SlideDown;
    stopButtons();
    dispatchEvent(engine::ui_events::kComplete);
    playSound("btn_negative_exit");
  } else if (b == btn_store) {
    stopButtons();
    dispatchEvent("store", engine::EventData::record(pushData()));
    playSound("btn_positive_enter");
  } else if (pressed(b)) {
    stopButtons();
  }
}

// The start of a scroll does not yet count as a drag. It only arms a listener for the next touch
// event on the row, which decides.
void Screen_Equip_Picker::onScrollStart() {
  row->addEventListener(engine::display_events::kTouch, this, &Screen_Equip_Picker::onNextTouch);
}

void Screen_Equip_Picker::onNextTouch(const engine::Event& e) {
  // The listener removes itself before looking at the touch, so one touch event is examined for
  // each start. If that event has no moving touch on the row, the flag stays as it was.
  row->removeEventListener(engine::display_events::kTouch, this, &Screen_Equip_Picker::onNextTouch);
  auto te = e.data.record<engine::TouchEvent>();
  if (te && te->getTouch(row, engine::TouchPhase::Moved)) scrollScreenMoved = true;
}

void Screen_Equip_Picker::onScrollComplete() {
  scrollScreenMoved = false;
}

// --- Swords and shields ---

std::vector<std::shared_ptr<Unlockable_Item>> Screen_Equip_Weapons::entries(
    const SaveGame& record, const std::string& charType, bool sword,
    const std::vector<std::string>* justAdded) {
  // With "Zed" just added and "Bow" and "axe" owned before, the result is Zed, axe, Bow: the new
  // group leads whatever its names are.
  std::vector<std::shared_ptr<Unlockable_Item>> fresh, rest;
  for (const auto& [key, item] : record.unlocked_items) {
    if (!item || item->itemType() != (sword ? "sword" : "shield") ||
        item->wielderType() != charType)
      continue;
    (equip_flow::holds(justAdded, item->itemSubType()) ? fresh : rest).push_back(item);
  }
  // Names that differ only in case compare as equal, and the stable sort then keeps them in the
  // order the record gave them.
  auto byName = [](const auto& a, const auto& b) {
    return store_lookup::lessIgnoringCase(a->itemName(), b->itemName());
  };
  std::stable_sort(fresh.begin(), fresh.end(), byName);
  std::stable_sort(rest.begin(), rest.end(), byName);
  fresh.insert(fresh.end(), rest.begin(), rest.end());
  return fresh;
}

std::string Screen_Equip_Weapons::titleTexture() const {
  return sword_ ? "elements_equip_copy_selectSword" : "elements_equip_copy_selectShield";
}

void Screen_Equip_Weapons::addCards() {
  std::shared_ptr<Unlockable_Character> knight = equip_flow::selected(bag_.get());
  if (!knight) {
    engine::log("equip picker: no knight selected; the row stays empty");
    return;
  }
  // The local pointer keeps the just-added list alive while entries() reads it through a plain
  // pointer.
  auto list = equip_flow::justAdded(bag_.get(), knight->charType(), sword_);
  // The groups are formed before any card takes its sub-type off the list.
  for (auto& item : entries(*PlinkPlink::saveGame, knight->charType(), sword_, list.get())) {
    if (sword_)
      addCard(std::make_unique<Panel_EquipSword>(item));
    else
      addCard(std::make_unique<Panel_EquipShield>(item));
  }
}

// --- Skins ---

std::vector<std::shared_ptr<Unlockable_Skin>> Screen_Equip_Skin::entries(
    const SaveGame& record, const std::string& charType) {
  std::vector<std::shared_ptr<Unlockable_Skin>> out;
  for (const auto& [key, skin] : record.unlocked_skins)
    if (skin && skin->charType() == charType) out.push_back(skin);
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
    return store_lookup::lessIgnoringCase(a->skinName(), b->skinName());
  });
  return out;
}

float Screen_Equip_Skin::doneCentreInPlay() const {
  // Further right than the frame's place: on a stage 1000 px wide, 600 instead of 510. This picker
  // has the knight's name and btn_changeName at the bottom left instead of a sign.
  return 0.6f * W;
}

void Screen_Equip_Skin::addCards() {
  std::shared_ptr<Unlockable_Character> knight = equip_flow::selected(bag_.get());
  if (!knight) {
    engine::log("equip picker: no knight selected; the row stays empty");
    return;
  }
  for (auto& skin : entries(*PlinkPlink::saveGame, knight->charType()))
    addCard(std::make_unique<Panel_EquipSkin>(skin));
}

// Runs even when addCards() was skipped, so the knight or the record may be missing. No knight
// gives an empty name, and no record counts as 0 gold, which leaves the rename button disabled.
void Screen_Equip_Skin::afterRow() {
  std::shared_ptr<Unlockable_Character> knight = equip_flow::selected(bag_.get());
  auto t = equip_art::text(600, 120, knight ? knight->charName() : "", "chaloops_bold", 60);
  t->name = "picker_knightName";
  t->setHAlign(engine::HAlign::Left);
  t->setVAlign(engine::VAlign::Center);
  t->x = 20;
  t->y = H - 80 - 120;
  knightName = addChild(std::move(t));

  auto b = std::make_unique<engine::Button>(texture("elements_equip_btn_changeName"));
  b->name = "btn_changeName";
  b->x = 20;
  b->y = H - 30 - b->height();
  btn_changeName = addChild(std::move(b));
  const int32_t gold = PlinkPlink::saveGame ? PlinkPlink::saveGame->goldEarned : 0;
  // Exactly 500 is enough, 499 is not. The gold is only compared here, not spent, and the button
  // is listened to only on this branch, so a disabled one cannot reach pressed().
  if (gold >= kRenamePrice) {
    listenTo(btn_changeName);
  } else {
    btn_changeName->alphaWhenDisabled = 0.3f;
    btn_changeName->setEnabled(false);
    btn_changeName->touchable = false;
  }
}

// Answering false leaves the other buttons listening. As with Done, the transition is set and the
// buttons are stopped before the event goes out.
bool Screen_Equip_Skin::pressed(engine::Button* b) {
  if (b != btn_changeName) return false;
  if (nav_) nav_->pushTransition = engine::Transition::SlideUp;
  stopButtons();
  dispatchEvent("changeName", engine::EventData::record(pushData()));
  playSound("btn_positive_enter");
  return true;
}
