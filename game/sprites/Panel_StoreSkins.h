#pragma once
// Panel_StoreSkins: a skin card of the store: its cost, and "already unlocked" or its unlock text.
#include "engine/display/DisplayObjectContainer.h"

class Panel_StoreSkins : public engine::Sprite {
 public:
  Panel_StoreSkins() { name = "Panel_StoreSkins"; }
  const char* typeName() const override { return "Panel_StoreSkins"; }
};
