#pragma once
// Screen_Store: the store's screen: in the store state, and in play the screen "store" of the
// level's equip navigator (popped by "complete").
#include "engine/ui/Screen.h"

class Screen_Store : public engine::Screen {
 public:
  Screen_Store() { name = "storeScreen"; }
  const char* typeName() const override { return "Screen_Store"; }
};
