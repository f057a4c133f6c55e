#pragma once
// Panel_EquipWeapon: a sword or shield card of a weapon picker (Panel_EquipSword,
// Panel_EquipShield), made with the record's own `unlocked_items` entry of the weapon.
//
// Face: the "JUST ADDED" badge when the kind's just-added list of its slot holds the weapon at
// build (every occurrence is then taken off the list, so the badge shows once, for whichever
// knight of the kind opens the picker first), the name, the icon, the description and the
// status: "EQUIPPED" in green when the selected knight holds it, else "x" + the spare copies.
// Greyed with no spare copy or when held.
//
// A tap swaps the weapon (equip_flow::swapWeapon). In play, first the knight's handler for the
// weapon given back is taken off the level's events (the first knight of the row with that
// sub-type that has it registered; a flag weapon has none), and after the swap
// "newWeaponEquipped_" + sub-type is sent on the level and the knight is re-dressed. A knight not
// in its row is left alone; it wears the weapon when it is next made.
#include <memory>

#include "game/elements/Unlockable_Item.h"
#include "game/sprites/Panel_EquipCard.h"

class Panel_EquipWeapon : public Panel_EquipCard {
 public:
  Panel_EquipWeapon(std::shared_ptr<Unlockable_Item> weapon, bool sword);

  const std::shared_ptr<Unlockable_Item>& weapon() const { return weapon_; }
  engine::Sprite* newBadge = nullptr;
  const char* typeName() const override {
    return sword_ ? "Panel_EquipSword" : "Panel_EquipShield";
  }

 protected:
  void addFace() override;
  bool isGreyed() const override;
  void equip() override;

 private:
  bool heldBySelected() const;
  std::shared_ptr<Unlockable_Item> weapon_;
  bool sword_;
};
