#pragma once
// StoreState: the store. Its screens come with the store's work; until then it shows its
// backdrop and a way back to the title.
#include "game/states/BackdropState.h"

class StoreState : public BackdropState {
 public:
  StoreState() : BackdropState("Store") { name = "StoreState"; }
  const char* typeName() const override { return "StoreState"; }
};
