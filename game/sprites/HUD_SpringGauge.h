#pragma once
// HUD_SpringGauge: the launch gauge ("springGauge") that the rows find in "hud_springGauge" and
// move to the picked knight's x. Back to front: the full picture (bottom centre 25 px above the
// origin, hidden), the cancel sign (centred 100 px above, hidden) and the spring skeleton
// "springGauge", held still on its "charge" animation at the pull's whole pixels (0 to 99).
//
// Promises:
// - animateGauge shows the gauge. A pull of 0 or less shows the spring at frame 0 and, on an
//   upward move, the cancel sign (a sideways move keeps the sign as it was). A pull of 100 or more
//   hides the sign and the spring and pops the full picture in, then blinks it without end (a
//   second such pull lets the blink go on). A pull in between shows the spring, hides the
//   sign and stops the full picture.
// - animateRelease hides the gauge and plays "gauge_cancel" at volume 0.3 when the cancel sign
//   shows; the sign's state stays for the next touch.
// - Missing art (a picture or the skeleton) is logged; the gauge keeps its rules without it.
#include "engine/display/DisplayObjectContainer.h"

namespace engine {
class ArmatureDisplay;
class Image;
}  // namespace engine

class HUD_SpringGauge : public engine::Sprite {
 public:
  HUD_SpringGauge();
  ~HUD_SpringGauge() override;
  // The pull below the row's touch line (px), and whether the touch moved up.
  void animateGauge(double touch_displacement, bool touchDirectionUp);
  void animateRelease();
  const char* typeName() const override { return "HUD_SpringGauge"; }

  engine::DisplayObject* fullPicture() const { return full_; }
  engine::DisplayObject* cancelSign() const { return cancel_; }
  engine::ArmatureDisplay* spring() const { return spring_; }
  // The frame the spring is held at.
  int springFrame() const { return frame_; }
  // Whether the full picture pops in or blinks.
  bool fullIsAnimating() const;

 private:
  void stopFull();
  engine::DisplayObject* full_ = nullptr;
  engine::DisplayObject* cancel_ = nullptr;
  engine::ArmatureDisplay* spring_ = nullptr;
  int frame_ = 0;
};
