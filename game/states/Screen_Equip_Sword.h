#pragma once
// Screen_Equip_Sword: the sword picker "equipSword" of the equip flow: the swords of the knight's
// kind that the player owns; it can push "store" and is popped by "complete".
#include "engine/ui/Screen.h"

class Screen_Equip_Sword : public engine::Screen {
 public:
  Screen_Equip_Sword() { name = "equipSword"; }
  const char* typeName() const override { return "Screen_Equip_Sword"; }
};
