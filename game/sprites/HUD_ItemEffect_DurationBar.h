#pragma once
// HUD_ItemEffect_DurationBar ("itemEffect_durationBar"): the small bar over an effect's icon that
// shrinks as the effect runs out. Its origin is the bottom centre of a 30 x 3 px backing of
// #476378; the white gauge over it starts at x -15 and its horizontal scale is the share of the
// effect left (1: the whole 30 px, 0: nothing), so it shrinks toward its left end.
//
// One bar per pooled item, made once with the item and kept across its uses; the item drives
// the gauge and hands the bar to the effect-icon row at every collection.
#include <memory>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Quad.h"

class HUD_ItemEffect_DurationBar : public engine::Sprite {
 public:
  static constexpr float kWidth = 30;
  static constexpr float kHeight = 3;
  static constexpr uint32_t kBackingColour = 0x476378;

  HUD_ItemEffect_DurationBar() {
    name = "itemEffect_durationBar";
    touchable = false;
    addBar("durationBar_backing", kBackingColour);
    gauge_ = addBar("durationBar_gauge", 0xFFFFFF);
  }

  // `percentage` is the fraction left, 0 to 1.
  void updateGauge(double percentage) { gauge_->scaleX = float(percentage); }
  engine::Quad* gauge() const { return gauge_; }

 private:
  engine::Quad* addBar(const char* barName, uint32_t colour) {
    auto q = std::make_unique<engine::Quad>(kWidth, kHeight, colour);
    q->name = barName;
    q->x = -kWidth / 2;
    q->y = -kHeight;
    q->touchable = false;
    return addChild(std::move(q));
  }
  engine::Quad* gauge_ = nullptr;
};
