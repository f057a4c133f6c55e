#pragma once
// HUD_ProTips: a line of pro tips: "PRO TIP: " and one of the tips, bobbing.
#include <string>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/framework/Params.h"

class HUD_ProTips : public engine::Sprite {
 public:
  HUD_ProTips() { name = "proTips"; }
  void showRandomTip() {}
  void stopRandomTipAnimation() {}
  const char* typeName() const override { return "HUD_ProTips"; }
};
