#pragma once
// Screen_Equip_Sword: the sword picker "equipSword" of the equip flow: the swords of the knight's
// kind that the player owns; in play it can push "store"; it is popped by "complete".
#include "game/states/Screen_Equip_Picker.h"

class Screen_Equip_Sword : public Screen_Equip_Weapons {
 public:
  Screen_Equip_Sword() : Screen_Equip_Weapons(true) { name = "equipSword"; }
  const char* typeName() const override { return "Screen_Equip_Sword"; }
};
