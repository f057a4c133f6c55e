#pragma once
// Screen_Equip_Skin: the skin picker "equipSkin" of the equip flow; it can push "store" and
// "changeName" and is popped by "complete".
#include "engine/ui/Screen.h"

class Screen_Equip_Skin : public engine::Screen {
 public:
  Screen_Equip_Skin() { name = "equipSkin"; }
  const char* typeName() const override { return "Screen_Equip_Skin"; }
};
