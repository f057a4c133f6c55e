#pragma once
// Panel_StoreItems: a power-up card of the store: its cost.
#include "engine/display/DisplayObjectContainer.h"

class Panel_StoreItems : public engine::Sprite {
 public:
  Panel_StoreItems() { name = "Panel_StoreItems"; }
  const char* typeName() const override { return "Panel_StoreItems"; }
};
