#pragma once
// Panel_EquipShield: a shield card of the shield picker; equipping swaps the knight's shield.
#include "game/sprites/Panel_EquipWeapon.h"

class Panel_EquipShield : public Panel_EquipWeapon {
 public:
  explicit Panel_EquipShield(std::shared_ptr<Unlockable_Item> shield)
      : Panel_EquipWeapon(std::move(shield), false) {
    name = "Panel_EquipShield";
  }
};
