#pragma once
// HUD_SpringGauge: the launch gauge ("springGauge") that the rows find in "hud_springGauge" and
// move to the picked knight's x. Its looks are the gauge's own rules.
#include "engine/display/DisplayObjectContainer.h"

class HUD_SpringGauge : public engine::Sprite {
 public:
  HUD_SpringGauge() {
    name = "springGauge";
    touchable = false;
  }
  // The displacement below the row's touch line, and whether the touch moved up.
  void animateGauge(double touch_displacement, bool touchDirectionUp) {}
  void animateRelease() {}
  const char* typeName() const override { return "HUD_SpringGauge"; }
};
