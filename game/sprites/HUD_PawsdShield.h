#pragma once
// HUD_PawsdShield: the pause shield with its four touch quadrants (resume, invite, title, store);
// its skeleton runs on the level's paused-state clock.
#include <string>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/framework/Params.h"

class World1_InfiniteLevel;

class HUD_PawsdShield : public engine::Sprite {
 public:
  explicit HUD_PawsdShield(World1_InfiniteLevel* level) : level_(level) { name = "pawsd_shield"; }
  void animateAppear() {}
  const char* typeName() const override { return "HUD_PawsdShield"; }

 private:
  World1_InfiniteLevel* level_;
};
