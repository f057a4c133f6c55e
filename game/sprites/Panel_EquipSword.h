#pragma once
// Panel_EquipSword: a sword card of the sword picker; equipping swaps the knight's sword.
#include "game/sprites/Panel_EquipWeapon.h"

class Panel_EquipSword : public Panel_EquipWeapon {
 public:
  explicit Panel_EquipSword(std::shared_ptr<Unlockable_Item> sword)
      : Panel_EquipWeapon(std::move(sword), true) {
    name = "Panel_EquipSword";
  }
};
