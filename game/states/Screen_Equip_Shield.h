#pragma once
// Screen_Equip_Shield: the shield picker "equipShield" of the equip flow: the shields of the
// knight's kind that the player owns; it can push "store" and is popped by "complete".
#include "engine/ui/Screen.h"

class Screen_Equip_Shield : public engine::Screen {
 public:
  Screen_Equip_Shield() { name = "equipShield"; }
  const char* typeName() const override { return "Screen_Equip_Shield"; }
};
