#pragma once
// Panel_EquipSword: a sword card of the sword picker; equipping swaps the knight's sword.
#include "engine/display/DisplayObjectContainer.h"

class Panel_EquipSword : public engine::Sprite {
 public:
  Panel_EquipSword() { name = "Panel_EquipSword"; }
  const char* typeName() const override { return "Panel_EquipSword"; }
};
