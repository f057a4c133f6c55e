// The equip pickers' cards: each kind's face and what a tap changes.
#include "engine/core/Log.h"
#include "engine/framework/Engine.h"
#include "game/core/GameEvents.h"
#include "game/core/SaveGame.h"
#include "game/elements/Knight_Basic.h"
#include "game/levels/World1_InfiniteLevel.h"
#include "game/sprites/KnightInRow.h"
#include "game/sprites/Panel_EquipSkin.h"
#include "game/sprites/Panel_EquipWeapon.h"
#include "game/states/EquipArt.h"
#include "game/states/EquipFlow.h"

namespace {

// Card width in px, used here to centre the badge and size the description box.
constexpr float S = Panel_EquipCard::kSize;

}  // namespace

// --- Swords and shields ---

Panel_EquipWeapon::Panel_EquipWeapon(std::shared_ptr<Unlockable_Item> weapon, bool sword)
    : weapon_(std::move(weapon)), sword_(sword) {}

// Compares sub-types, not pointers, so it holds for different objects that stand for the same
// weapon. With no knight selected the answer is false, and the card is then judged by its copies
// alone.
bool Panel_EquipWeapon::heldBySelected() const {
  std::shared_ptr<Unlockable_Character> k = equip_flow::selected(bag_.get());
  return k && (sword_ ? k->equippedSword() : k->equippedShield()) == weapon_->itemSubType();
}

void Panel_EquipWeapon::addFace() {
  const Unlockable_Item& w = *weapon_;
  auto list = equip_flow::justAdded(bag_.get(), w.wielderType(), sword_);
  // Building the face also changes the bag: the list must be read before takeOff, or the badge
  // would never be made.
  if (equip_flow::holds(list.get(), w.itemSubType())) {
    equip_flow::takeOff(list.get(), w.itemSubType());
    auto band = std::make_unique<engine::Sprite>();
    band->name = "newBadge";
    // The badge lies above the touch square, so it must let touches through to it.
    band->touchable = false;
    band->addChild(std::make_unique<engine::Quad>(150, 20, 0x008000));
    auto t = equip_art::text(150, 20, "JUST ADDED", "neuzeit_black", smallTextSize());
    t->name = "newText";
    t->setHAlign(engine::HAlign::Center);
    t->setVAlign(engine::VAlign::Center);
    band->addChild(std::move(t));
    // (300 - 150) / 2 puts the badge from x 75 to 225; with its height of 20 it ends at y 26,
    // where the name's box has just begun at 24.
    band->x = (S - 150) / 2;
    band->y = 6;
    newBadge = addChild(std::move(band));
  }
  addText(w.itemName(), "chaloops_bold", 30, 24, 55)->name = "panel_name";
  addIcon(w.iconName(), 118);
  engine::TextField* d = addText(w.itemDescription(), "chaloops_regular", 20, 160, 100);
  d->name = "panel_description";
  // The box runs from y 160 to 260; filling it from the top keeps a short description close under
  // the icon.
  d->setVAlign(engine::VAlign::Top);
  // Wrapped 10 px inside the card's sides, as the store's cards are: a line as wide as the card
  // would run over its rim.
  d->setBoxSize(S - 20, d->boxHeight());
  d->x = 10;
  if (heldBySelected())
    addStatus("EQUIPPED", kEquippedGreen);
  else
    addStatus("x" + std::to_string(w.quantity()), 0xFFFFFF);
}

// `quantity` counts spare copies only, so the two tests are independent: a held weapon with 2
// spares is greyed and reads "EQUIPPED", one with none that is not held is greyed and reads "x0".
bool Panel_EquipWeapon::isGreyed() const {
  return weapon_->quantity() <= 0 || heldBySelected();
}

// Both early returns come before the first change, so a failed lookup leaves the record, the level
// and the knight as they were.
void Panel_EquipWeapon::equip() {
  SaveGame* record = PlinkPlink::saveGame.get();
  std::shared_ptr<Unlockable_Character> selected = equip_flow::selected(bag_.get());
  if (!record || !selected) {
    engine::log("equip: no record or no knight selected; the weapon stays");
    return;
  }
  // A wielder type of "bunntail" gives the map name "unlocked_bunntails". The selected knight only
  // supplies the sub-type; the object that changes is the record's own entry.
  RecordMap<Unlockable_Character>* map =
      record->knightMapByName("unlocked_" + weapon_->wielderType() + "s");
  std::shared_ptr<Unlockable_Character> entry = map ? map->get(selected->charSubType()) : nullptr;
  if (!entry) {
    engine::log("equip: the record has no ", weapon_->wielderType(), " \"", selected->charSubType(),
                "\"; the weapon stays");
    return;
  }
  const std::string& sub = entry->charSubType();
  World1_InfiniteLevel* level = equip_flow::level();
  if (level) {
    // The handler of the weapon given back goes before the knight binds the new one.
    const std::string old = sword_ ? entry->equippedSword() : entry->equippedShield();
    // The old weapon is looked up in the owned items first, then in `unlockable_items`. If neither
    // has it, no handler is removed and the swap still goes on.
    std::shared_ptr<Unlockable_Item> back = record->unlocked_items.get(old);
    if (!back) back = record->unlockable_items.get(old);
    if (back)
      for (Knight_Basic* k : equip_flow::knightsOf(*level, weapon_->wielderType()))
        if (k && k->type() && k->type()->charSubType() == sub && k->unbindEffect(*back)) break;
  }
  // Runs in play and out of it. After this line the entry names the new weapon, so the old
  // sub-type has to be read earlier.
  equip_flow::swapWeapon(*record, *entry, *weapon_, sword_);
  if (level) {
    // Sent even when no knight with this sub-type stands in the row; only the re-dressing below
    // needs one.
    level->dispatchEvent(std::string(GameEvents::newWeaponEquipped_) + sub);
    if (Knight_Basic* k = equip_flow::knightOf(*level, weapon_->wielderType(), sub))
      k->updateEquipDisplay();
  }
}

// --- Skins ---

Panel_EquipSkin::Panel_EquipSkin(std::shared_ptr<Unlockable_Skin> skin) : skin_(std::move(skin)) {
  name = "Panel_EquipSkin";
}

// A knight without a skin wears none, so the null test on `equippedSkin` comes before the names
// are compared.
bool Panel_EquipSkin::worn() const {
  std::shared_ptr<Unlockable_Character> k = equip_flow::selected(bag_.get());
  return k && k->equippedSkin() && k->equippedSkin()->skinName() == skin_->skinName();
}

void Panel_EquipSkin::addFace() {
  addIcon("elements_icon_" + skin_->charType() + "_" + skin_->skinName(), 120);
  addText(skin_->skinName() + " skin", "chaloops_bold", 30, 185, 55)->name = "panel_name";
  if (worn())
    addStatus("EQUIPPED", kEquippedGreen);
  else
    addStatus("N/A", 0xFFFFFF);
}

// A skin has no copy count here, so wearing it is the only thing that greys its card.
bool Panel_EquipSkin::isGreyed() const {
  return worn();
}

void Panel_EquipSkin::equip() {
  SaveGame* record = PlinkPlink::saveGame.get();
  std::shared_ptr<Unlockable_Character> selected = equip_flow::selected(bag_.get());
  RecordMap<Unlockable_Character>* map =
      record ? record->knightMapByName("unlocked_" + skin_->charType() + "s") : nullptr;
  std::shared_ptr<Unlockable_Character> entry =
      map && selected ? map->get(selected->charSubType()) : nullptr;
  // One test covers three cases: no record, no knight selected, and a record without that knight.
  if (!entry) {
    engine::log("equip: no knight of the record to wear the skin \"", skin_->skinName(), "\"");
    return;
  }
  entry->equippedSkin(*skin_);
  // Panel_EquipCharacter draws the knight from `iconName`, so it must change together with the
  // skin. The name is put together exactly as in addFace.
  entry->iconName("elements_icon_" + skin_->charType() + "_" + skin_->skinName());
  // Saved after both fields are set, so skin and icon go into the record as a pair.
  record->save();
  if (World1_InfiniteLevel* level = equip_flow::level())
    if (Knight_Basic* k = equip_flow::knightOf(*level, skin_->charType(), entry->charSubType()))
      k->updateEquipDisplay();
}
