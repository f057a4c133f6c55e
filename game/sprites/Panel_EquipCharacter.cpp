/*
 * Draws one knight's card and turns a tap on one of its three areas into a request for the
 * matching picker. The card fills itself when it first joins the stage, and looks up the
 * navigator, the equip bag and the root screen at that moment. Touches on an area drive its
 * highlight; one that ends inside goes on to the trigger step, which writes the knight into the
 * bag before it sends the push event to the root. Card and root share `scrollScreenMoved`, which
 * tells a tap from the end of a drag. The root is held by raw pointer, so a life watch is asked
 * before each later use.
 */
#include "game/sprites/Panel_EquipCharacter.h"

#include "engine/core/Log.h"
#include "engine/display/DisplayEvents.h"
#include "engine/display/Quad.h"
#include "engine/display/Touch.h"
#include "engine/framework/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/StackScreenNavigator.h"
#include "game/core/SaveGame.h"
#include "game/states/EquipArt.h"
#include "game/states/EquipFlow.h"
#include "game/states/Screen_Equip.h"

namespace {

// Splits the card between skin and weapons: at the default height of 410 the weapon areas get the
// remaining 224.5 px.
constexpr float kSkinAreaHeight = 185.5f;

}  // namespace

Panel_EquipCharacter::Panel_EquipCharacter(std::shared_ptr<Unlockable_Character> knight)
    : knight_(std::move(knight)) {
  name = "Panel_EquipCharacter";
  addEventListener(engine::display_events::kAddedToStage, this, &Panel_EquipCharacter::build);
}

Panel_EquipCharacter::~Panel_EquipCharacter() = default;

void Panel_EquipCharacter::build() {
  // Removed first so that rejoining the stage does not add a second set of children. A card
  // without an engine or a knight stays empty.
  removeEventListener(engine::display_events::kAddedToStage, this, &Panel_EquipCharacter::build);
  if (!PlinkPlink::engine || !knight_) return;
  nav_ = equip_flow::navigator();
  bag_ = equip_flow::bag();
  // The cast gives null when the active screen is of another kind; the card is then still drawn,
  // but onButtonTriggered returns early.
  root_ = nav_ ? dynamic_cast<Screen_Equip*>(nav_->activeScreen()) : nullptr;
  if (root_)
    rootWatch_ = root_->lifetime().watch();
  else
    engine::log("equip card: no equip root on the current state; the card opens nothing");

  // Back to front: frame, highlights, texts, pictures, hit areas.
  engine::Image* frame =
      addChild(equip_art::picture("elements_equip_panel_character", "panel_frame"));
  // A frame picture without a size leaves the default 300 x 410, so the layout below still has
  // numbers to work with.
  if (frame->width() > 0) width_ = frame->width();
  if (frame->height() > 0) height_ = frame->height();
  const float w = width_;
  // Takes the centre of the highlight, not its corner, so the place holds for a picture of any
  // size.
  auto highlight = [&](float cx, float cy, const char* n) {
    engine::Image* h = addChild(equip_art::picture("elements_equip_downHighlighter", n));
    h->x = cx - h->width() / 2;
    h->y = cy - h->height() / 2;
    h->visible = false;
    return h;
  };
  skinHighlight = highlight(w / 2, 110, "skinHighlight");
  // At a width of 300 the centres are x 79 for the sword and 223 for the shield.
  swordHighlight = highlight(w * 0.25f + 4, 270, "swordHighlight");
  shieldHighlight = highlight(w * 0.75f - 2, 270, "shieldHighlight");

  auto nameField = equip_art::text(300, 55, knight_->charName(), "chaloops_bold", 30);
  nameField->name = "panel_name";
  nameField->setHAlign(engine::HAlign::Center);
  nameField->setVAlign(engine::VAlign::Center);
  nameField->x = (w - 300) / 2;
  nameField->y = 130;
  nameText = addChild(std::move(nameField));

  engine::Image* picture = addChild(equip_art::picture(knight_->iconName(), "panel_knight"));
  picture->x = w / 2 - picture->width() / 2;
  // Anchored by its bottom edge at y 140: a picture 120 px high starts at 20, and a taller one
  // grows upwards, away from the name.
  picture->y = 140 - picture->height();
  // At a width of 300 the sword's icon is centred at 75 over a text box from 0 to 150, the
  // shield's at 225 over one from 150 to 300.
  addWeapon(knight_->equippedSword(), (w - 300) / 2 + 75, w / 2 - 150, "sword");
  addWeapon(knight_->equippedShield(), (w - 300) / 2 + 225, w / 2, "shield");

  // Added last, so the areas lie over the pictures and texts and are the ones that get the
  // touches.
  skinBtn = addHitArea("skinBtn", (w - 300) / 2, 0, 300, kSkinAreaHeight);
  swordBtn = addHitArea("swordBtn", 0, kSkinAreaHeight, 150, height_ - kSkinAreaHeight);
  shieldBtn = addHitArea("shieldBtn", 150, kSkinAreaHeight, 150, height_ - kSkinAreaHeight);

  // The knight whose picker was opened last flashes once.
  std::shared_ptr<Unlockable_Character> selected = equip_flow::selected(bag_.get());
  // Matched by sub-type, so the bag need not hold the very same object as this card.
  if (selected && selected->charSubType() == knight_->charSubType())
    for (engine::Sprite* area : {skinBtn, swordBtn, shieldBtn}) {
      engine::DisplayObject* d = area;
      d->alpha = 0;
      // One pass up to full alpha and one back make the single flash, which ends at 0, as
      // addHitArea left the area.
      PlinkPlink::engine->tweens()
          .tween(d, 250)
          .to(d, &engine::DisplayObject::alpha, 1.f)
          .reverse()
          .repeat(2);
    }
}

// `iconX` is the icon's centre, while `textLeft` is the left edge of the 150 px name box. The
// weapon is looked up among the owned items; if it is missing, neither icon nor name is added.
void Panel_EquipCharacter::addWeapon(const std::string& subType, float iconX, float textLeft,
                                     const char* prefix) {
  std::shared_ptr<Unlockable_Item> item =
      PlinkPlink::saveGame ? PlinkPlink::saveGame->unlocked_items.get(subType) : nullptr;
  if (!item) {
    engine::log("equip card: ", knight_->charSubType(), " holds \"", subType,
                "\", which the record does not own; its place stays empty");
    return;
  }
  engine::Image* icon =
      addChild(equip_art::picture(item->iconName(), std::string("panel_") + prefix + "Icon"));
  icon->x = iconX - icon->width() / 2;
  // The icon stands on y 315, where the name box begins; that box ends at 405, inside the default
  // height of 410.
  icon->y = 315 - icon->height();
  auto t = equip_art::text(150, 90, item->itemName(), "chaloops_bold", 25);
  t->name = std::string("panel_") + prefix + "Name";
  t->setHAlign(engine::HAlign::Center);
  t->setVAlign(engine::VAlign::Center);
  t->setLeading(-10);
  t->x = textLeft;
  t->y = 315;
  addChild(std::move(t));
}

engine::Sprite* Panel_EquipCharacter::addHitArea(const char* n, float x, float y, float w,
                                                 float h) {
  auto area = std::make_unique<engine::Sprite>();
  area->name = n;
  // The quad gives the sprite its extent, for hit tests and for the bounds check at the end of a
  // touch. Alpha 0 hides it without making it untouchable.
  area->addChild(std::make_unique<engine::Quad>(w, h, 0xFFFFFF));
  area->x = x;
  area->y = y;
  area->alpha = 0;
  engine::Sprite* a = addChild(std::move(area));
  a->addEventListener(engine::display_events::kTouch, this, &Panel_EquipCharacter::onButtonTouch);
  return a;
}

// Any pointer other than the first two falls to the shield, so callers must pass one of the three
// areas.
engine::Image* Panel_EquipCharacter::highlightOf(const engine::Sprite* area) const {
  return area == skinBtn ? skinHighlight : area == swordBtn ? swordHighlight : shieldHighlight;
}

// A root that is missing or gone counts as not moved.
bool Panel_EquipCharacter::rootMoved() const {
  return root_ && rootWatch_.alive() && root_->scrollScreenMoved;
}

void Panel_EquipCharacter::onButtonTouch(const engine::Event& e) {
  auto te = e.data.record<engine::TouchEvent>();
  if (!te) return;
  // One handler serves all three areas: the first one with a touch in the event is dealt with and
  // the rest are skipped.
  for (engine::Sprite* area : {skinBtn, swordBtn, shieldBtn}) {
    const engine::Touch* t = te->getTouch(area);
    if (!t) continue;
    if (t->phase == engine::TouchPhase::Began) highlightOf(area)->visible = true;
    // Checked on each move, so the highlight goes out once the finger's movement counts as
    // scrolling.
    if (t->phase == engine::TouchPhase::Moved) highlightOf(area)->visible = !rootMoved();
    if (t->phase == engine::TouchPhase::Ended &&
        area->getBounds(nullptr).contains({t->globalX, t->globalY}))
      onButtonTriggered(area);
    return;
  }
}

void Panel_EquipCharacter::onButtonTriggered(engine::Sprite* area) {
  // After a push the card ignores further taps, so a quick second tap cannot open another picker.
  if (opened_) return;
  if (!root_ || !rootWatch_.alive()) return;
  Screen_Equip* root = root_;
  if (!root->scrollScreenMoved) {
    // The picker's cards read the selected knight from the bag, so it must be there before the
    // push event goes out.
    equip_flow::select(bag_.get(), knight_);
    if (nav_) nav_->pushTransition = engine::Transition::SlideUp;
    auto data = std::make_shared<engine::Params>();
    // A root without a tab navigator sends an empty tab id.
    data->set("scrollScreenCurrentTab",
              root->tabNavigator ? root->tabNavigator->activeTabId() : std::string());
    data->set("scrollScreenPosition", double(root->pageScrollPosition()));
    const char* push = area == skinBtn    ? "equipSkin"
                       : area == swordBtn ? "equipSword"
                                          : "equipShield";
    root->dispatchEvent(push, engine::EventData::record(data));
    store_art::playSound("btn_positive_enter");
    for (engine::Sprite* a : {skinBtn, swordBtn, shieldBtn}) {
      // A flash still running would go on changing the alpha, so it is stopped before the area is
      // hidden.
      if (PlinkPlink::engine) PlinkPlink::engine->tweens().removeTweens(a);
      a->alpha = 0;
    }
    highlightOf(area)->visible = true;
    opened_ = true;
  } else {
    for (engine::Image* h : {skinHighlight, swordHighlight, shieldHighlight}) h->visible = false;
  }
  // Cleared after a drag too, or the next plain tap would be taken for the end of that drag.
  root->scrollScreenMoved = false;
}
