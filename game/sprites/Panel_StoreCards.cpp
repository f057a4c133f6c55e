// The store's cards: their shared build, look and taps, and each kind's texts.
#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"
#include "engine/display/DisplayEvents.h"
#include "engine/display/Touch.h"
#include "engine/framework/Engine.h"
#include "game/core/PlinkPlink.h"
#include "game/sprites/HUD_PopUp.h"
#include "game/sprites/Panel_StoreArsenals.h"
#include "game/sprites/Panel_StoreItems.h"
#include "game/sprites/Panel_StoreSkins.h"
#include "game/states/StoreArt.h"
#include "game/states/StoreLookup.h"

namespace {

constexpr float S = Panel_StoreCard::kSize;
constexpr const char* kAlreadyUnlocked = "already unlocked";
constexpr uint32_t kGreen = 0x00FF00;

using store_art::texture;

// Without a save the gold counts as 0, so any entry that costs something shows as too expensive.
int32_t gold() {
  return PlinkPlink::saveGame ? PlinkPlink::saveGame->goldEarned : 0;
}

}  // namespace

// Building waits for the stage and cannot move into this constructor: it calls addContent, which
// is pure virtual here and belongs to the kinds' classes.
Panel_StoreCard::Panel_StoreCard(Screen_Store::Entry entry) : entry_(std::move(entry)) {
  addEventListener(engine::display_events::kAddedToStage, this, &Panel_StoreCard::build);
}

Panel_StoreCard::~Panel_StoreCard() {
  unsubscribe();
}

// Runs when the card leaves the stage and again from the destructor; setting `root_` to null makes
// the second call do nothing. The watch keeps it from touching a root that was destroyed first.
void Panel_StoreCard::unsubscribe() {
  if (root_ && rootWatch_.alive()) {
    root_->removeEventListener(Screen_Store::kConfirmPurchaseHidden, this,
                               &Panel_StoreCard::hideHighlight);
    root_->removeEventListener(Screen_Store::kPanelSelected, this, &Panel_StoreCard::hideHighlight);
  }
  root_ = nullptr;
}

void Panel_StoreCard::build() {
  // Removed first, so the children are made only once.
  removeEventListener(engine::display_events::kAddedToStage, this, &Panel_StoreCard::build);
  root_ = store_lookup::storeRoot();
  if (root_) rootWatch_ = root_->lifetime().watch();

  auto area = std::make_unique<engine::Sprite>();
  area->name = "panelBtn";
  panelBtn = addChild(std::move(area));
  // The square fills the whole card, so `panelBtn` has the card's full extent for touches even
  // while its alpha is 0.
  square_ = panelBtn->addChild(std::make_unique<engine::Quad>(S, S, squareColor()));
  panelBtn->alpha = 0;
  auto card = std::make_unique<engine::Image>(texture("elements_equip_panel_item"));
  // The picture covers `panelBtn`, so it must let touches through. The highlight and the texts do
  // the same.
  card->touchable = false;
  // Scales by width to 300, so a picture 600 px wide gets 0.5. The test avoids dividing by zero
  // for a picture without a size.
  if (card->width() > 0) card->setScale(S / card->width());
  addChild(std::move(card));
  auto highlight = std::make_unique<engine::Image>(texture("elements_equip_downHighlighter"));
  highlight->name = "downHighlighter";
  highlight->touchable = false;
  highlight->x = (S - highlight->width()) / 2;
  highlight->y = 10;
  highlight->visible = false;
  downHighlighter = addChild(std::move(highlight));
  // Must come before checkAvailability, which writes to `status` without a null test; each kind's
  // addContent therefore has to call addStatus.
  addContent();

  panelBtn->addEventListener(engine::display_events::kTouch, this, &Panel_StoreCard::onButtonTouch);
  checkAvailability();
  if (root_) {
    root_->addEventListener(Screen_Store::kConfirmPurchaseHidden, this,
                            &Panel_StoreCard::hideHighlight);
    root_->addEventListener(Screen_Store::kPanelSelected, this, &Panel_StoreCard::hideHighlight);
  }
  // Ends the root's events as soon as the card leaves the stage, without waiting for its
  // destruction.
  addEventListener(engine::display_events::kRemovedFromStage, this, &Panel_StoreCard::unsubscribe);
}

engine::TextField* Panel_StoreCard::addText(const std::string& s, const char* font, float size,
                                            float y, float h) {
  // The box is 280 px wide and starts at x 10, which leaves an equal margin on both sides.
  auto t = std::make_unique<engine::TextField>(PlinkPlink::engine->fonts(), S - 20, h, s, font,
                                               size, 0xFFFFFF);
  t->touchable = false;
  t->setHAlign(engine::HAlign::Center);
  t->setVAlign(engine::VAlign::Center);
  t->x = 10;
  t->y = y;
  return addChild(std::move(t));
}

engine::TextField* Panel_StoreCard::addTitle(const std::string& s, const char* font, float size,
                                             float y, float h) {
  engine::TextField* t = addText(s, font, size, y, h);
  t->name = "panel_title";
  // A long name ("Masabunneh Sword") would wrap onto the icon: it is set smaller until it
  // takes one line of the card.
  while (t->layout().lineWidths.size() > 1 && t->fontSize() > size / 2)
    t->setFontSize(t->fontSize() - 1);
  return t;
}

engine::TextField* Panel_StoreCard::addDescription(const std::string& s, float y, float h,
                                                   float closer) {
  constexpr float kSize = 20, kSmallest = 14;
  engine::TextField* d = addText(s, "chaloops_regular", kSize, y, h);
  d->name = "panel_description";
  d->setWordWrap(true);
  const float native = HUD_PopUp::nativeSize("chaloops_regular", kSize);
  // Tries 20, 19 and so on down to 14, and keeps 14 even if the text is still too tall. Size and
  // leading are both set before measuring, since the height depends on both.
  for (float size = kSize;; size -= 1) {
    d->setFontSize(size);
    // Scales the tightening with the size: for `closer` 10 and a native size of 40, it would be 5
    // px at size 20 and 3.5 px at 14.
    d->setLeading(-closer * size / native);
    if (d->textBounds().height <= h || size <= kSmallest) break;
  }
  return d;
}

engine::Image* Panel_StoreCard::addIcon(const std::string& tex, float cy) {
  auto img = std::make_unique<engine::Image>(texture(tex));
  img->name = "panel_icon";
  img->touchable = false;
  img->x = (S - img->width()) / 2;
  // `cy` is the icon's centre: one 100 px high at 130 spans y 80 to 180.
  img->y = cy - img->height() / 2;
  return addChild(std::move(img));
}

void Panel_StoreCard::addPriceRow(float y) {
  auto row = std::make_unique<engine::Sprite>();
  row->name = "panel_price";
  row->touchable = false;
  auto icon = std::make_unique<engine::Image>(texture("elements_icon_price"));
  // Brings the icon to the 36 px height of the text box; the test avoids dividing by zero.
  if (icon->height() > 0) icon->setScale(36 / icon->height());
  engine::Image* i = row->addChild(std::move(icon));
  const std::string cost = std::to_string(entry_.cost());
  // Allows 20 px per digit, so a cost of 1500 gets an 80 px box.
  auto t = std::make_unique<engine::TextField>(PlinkPlink::engine->fonts(), 20 * float(cost.size()),
                                               36, cost, "chaloops_bold", 30, 0xFFFFFF);
  t->setVAlign(engine::VAlign::Center);
  t->x = i->width();
  engine::TextField* text = row->addChild(std::move(t));
  // Centres icon and number as one block: a 36 px icon with an 80 px box makes 116, so the row
  // starts at x 92.
  row->x = (S - (i->width() + text->boxWidth())) / 2;
  row->y = y;
  addChild(std::move(row));
}

void Panel_StoreCard::addStatus() {
  // Left empty here, because checkAvailability fills in text and colour. The box spans y 255 to
  // 295.
  status = addText("", "neuzeit_black", 30, S - 45, 40);
  status->name = "panel_status";
}

void Panel_StoreCard::checkAvailability() {
  // The method is public and may be called before the card is built; until then there is nothing
  // to update.
  if (!panelBtn) return;
  bool taps = true;
  // Ownership is tested before the price, so an owned card keeps full alpha even when the gold is
  // short.
  if (owned()) {
    alpha = 1;
    taps = false;
    downHighlighter->visible = true;
    panelBtn->alpha = 1;
  } else if (gold() < entry_.cost()) {
    alpha = 0.4f;
    taps = false;
    downHighlighter->visible = true;
    panelBtn->alpha = 0;
  } else {
    alpha = 1;
    downHighlighter->visible = false;
    panelBtn->alpha = 0;
  }
  // Set on the card itself, which shuts off `panelBtn` inside it and is what acceptsTaps reports.
  touchable = taps;
  // Written again at each check, since a purchase can change both the ownership and the number of
  // copies.
  status->setText(statusText());
  status->color = engine::Color::fromRgb(statusColor());
}

void Panel_StoreCard::hideHighlight() {
  if (!panelBtn) return;
  downHighlighter->visible = false;
  panelBtn->alpha = 0;
  // Puts the highlight back on a card that is owned or too expensive, so only a card that can be
  // bought ends up without it.
  checkAvailability();
}

void Panel_StoreCard::onButtonTouch(const engine::Event& e) {
  auto te = e.data.record<engine::TouchEvent>();
  if (!te) return;
  const engine::Touch& t = te->touch;
  if (t.phase == engine::TouchPhase::Began) downHighlighter->visible = true;
  // Moves are ignored here: the highlight stays on from the start of the touch until a tap or a
  // root event changes it.
  if (t.phase != engine::TouchPhase::Ended) return;
  // A tap: the touch ends over the tap area.
  if (panelBtn->getBounds(nullptr).contains({t.globalX, t.globalY})) onButtonTriggered();
}

void Panel_StoreCard::onButtonTriggered() {
  if (!root_ || !rootWatch_.alive()) return;
  Screen_Store* root = root_;
  if (!root->scrollScreenMoved) {
    // This card listens to the event too, and its own hideHighlight clears the square and the
    // highlight. Both must therefore be set after the dispatch, or the selected card would look
    // unselected.
    root->dispatchEvent(Screen_Store::kPanelSelected);
    panelBtn->alpha = 0.5f;
    root->showConfirmPurchase(entry_);
    downHighlighter->visible = true;
  } else {
    downHighlighter->visible = false;
  }
  // Cleared after a drag as well, so that the next touch can count as a tap.
  root->scrollScreenMoved = false;
}

// --- Skins ---

Panel_StoreSkins::Panel_StoreSkins(std::shared_ptr<Unlockable_Skin> skin)
    : Panel_StoreCard({nullptr, std::move(skin)}) {
  name = "Panel_StoreSkins";
}

// A skin has no description, so its icon sits lower than on the other kinds, centred at 130
// between the title's end at 80 and the price at 195.
void Panel_StoreSkins::addContent() {
  const Unlockable_Skin& s = *entry_.skin;
  addTitle(s.skinName() + " skin", "chaloops_bold", 30, 40, 40);
  addIcon("elements_icon_" + s.charType() + "_" + s.skinName(), 130);
  addPriceRow(195);
  addStatus();
}

bool Panel_StoreSkins::owned() const {
  // Looked up by the skin's name alone; its character type plays no part.
  return PlinkPlink::saveGame && PlinkPlink::saveGame->unlocked_skins.has(entry_.skin->skinName());
}

std::string Panel_StoreSkins::statusText() const {
  return owned() ? kAlreadyUnlocked : entry_.skin->unlockCopy();
}

// Asks owned() just as statusText does, so the green always goes with the "already unlocked" text.
uint32_t Panel_StoreSkins::statusColor() const {
  return owned() ? kGreen : 0xFFFFFF;
}

// --- Swords and shields ---

Panel_StoreArsenals::Panel_StoreArsenals(std::shared_ptr<Unlockable_Item> item)
    : Panel_StoreCard({std::move(item), nullptr}) {
  name = "Panel_StoreArsenals";
}

void Panel_StoreArsenals::addContent() {
  const Unlockable_Item& it = *entry_.item;
  // Two-way choice: any wielder type other than "bunntail" gets the second colour and the label
  // "purrpaw".
  const bool bunntail = it.wielderType() == "bunntail";
  auto band = std::make_unique<engine::Quad>(150, 20, bunntail ? 0xFD2951 : 0xA849E5);
  band->name = "panel_wielderBand";
  band->touchable = false;
  band->x = (S - 150) / 2;
  band->y = 12;
  addChild(std::move(band));
  auto wielder = std::make_unique<engine::TextField>(
      PlinkPlink::engine->fonts(), 150, 20,
      std::string("wielder: ") + (bunntail ? "bunntail" : "purrpaw"), "neuzeit_black", 15,
      0xFFFFFF);
  wielder->name = "panel_wielder";
  // Lies exactly over the band, in the same 150 x 20 box at y 12, and is added after it so that it
  // is drawn on top.
  wielder->touchable = false;
  wielder->setHAlign(engine::HAlign::Center);
  wielder->setVAlign(engine::VAlign::Center);
  wielder->x = (S - 150) / 2;
  wielder->y = 12;
  addChild(std::move(wielder));
  addTitle(it.itemName(), "chaloops_bold", 30, 38, 40);
  addIcon(it.iconName(), 112);
  // The box ends at y 206, just above the price row at 212.
  addDescription(it.itemDescription(), 150, 56, 10);
  addPriceRow(212);
  addStatus();
}

std::string Panel_StoreArsenals::statusText() const {
  // This local hides the method owned(), which is false for weapons. A missing save and a missing
  // entry both come out as "x0".
  const auto owned = PlinkPlink::saveGame
                         ? PlinkPlink::saveGame->unlocked_items.get(entry_.item->itemSubType())
                         : nullptr;
  return "x" + std::to_string(owned ? owned->quantity() : 0);
}

// --- Power-ups ---

Panel_StoreItems::Panel_StoreItems(std::shared_ptr<Unlockable_Item> item)
    : Panel_StoreCard({std::move(item), nullptr}) {
  name = "Panel_StoreItems";
}

void Panel_StoreItems::addContent() {
  const Unlockable_Item& it = *entry_.item;
  addTitle(it.itemName(), "chaloops_bold", 30, 25, 40);
  // Drawn from `imageName`, which is optional, while weapons use `iconName`.
  addIcon(it.imageName().value_or(""), 100);
  // A `closer` of 0 leaves the line spacing alone; the box ends at y 196, above the price row at
  // 205.
  addDescription(it.itemDescription(), 140, 56, 0);
  addPriceRow(205);
  addStatus();
}

// Being in `unlocked_items` is enough; unlike the weapon cards, the quantity is not looked at.
bool Panel_StoreItems::owned() const {
  return PlinkPlink::saveGame &&
         PlinkPlink::saveGame->unlocked_items.has(entry_.item->itemSubType());
}

std::string Panel_StoreItems::statusText() const {
  return owned() ? kAlreadyUnlocked : "unlockable";
}

uint32_t Panel_StoreItems::statusColor() const {
  return owned() ? kGreen : 0xFFFFFF;
}
