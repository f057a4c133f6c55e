#pragma once
// Panel_StoreArsenals: a sword or shield card of the store: its cost and the spare copies owned.
#include "engine/display/DisplayObjectContainer.h"

class Panel_StoreArsenals : public engine::Sprite {
 public:
  Panel_StoreArsenals() { name = "Panel_StoreArsenals"; }
  const char* typeName() const override { return "Panel_StoreArsenals"; }
};
