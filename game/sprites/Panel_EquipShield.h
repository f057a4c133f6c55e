#pragma once
// Panel_EquipShield: a shield card of the shield picker; equipping swaps the knight's shield.
#include "engine/display/DisplayObjectContainer.h"

class Panel_EquipShield : public engine::Sprite {
 public:
  Panel_EquipShield() { name = "Panel_EquipShield"; }
  const char* typeName() const override { return "Panel_EquipShield"; }
};
