#pragma once
// Screen_Equip_Shield: the shield picker "equipShield" of the equip flow: the shields of the
// knight's kind that the player owns; in play it can push "store"; it is popped by "complete".
#include "game/states/Screen_Equip_Picker.h"

class Screen_Equip_Shield : public Screen_Equip_Weapons {
 public:
  Screen_Equip_Shield() : Screen_Equip_Weapons(false) { name = "equipShield"; }
  const char* typeName() const override { return "Screen_Equip_Shield"; }
};
