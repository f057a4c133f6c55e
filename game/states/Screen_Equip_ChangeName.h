#pragma once
// Screen_Equip_ChangeName: the rename screen "changeName" of the equip flow, popped by "complete".
#include "engine/ui/Screen.h"

class Screen_Equip_ChangeName : public engine::Screen {
 public:
  Screen_Equip_ChangeName() { name = "changeName"; }
  const char* typeName() const override { return "Screen_Equip_ChangeName"; }
};
