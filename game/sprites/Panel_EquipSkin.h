#pragma once
// Panel_EquipSkin: a skin card of the skin picker; equipping dresses the knight in the skin.
#include "engine/display/DisplayObjectContainer.h"

class Panel_EquipSkin : public engine::Sprite {
 public:
  Panel_EquipSkin() { name = "Panel_EquipSkin"; }
  const char* typeName() const override { return "Panel_EquipSkin"; }
};
