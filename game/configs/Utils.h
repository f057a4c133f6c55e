#pragma once
// Utils: conversions between the display and the physics world (30 pixels a metre), angle
// helpers, the stereo pan of a place on the stage and the one random-integer helper behind every
// random pick of the game. All are pure except randomNumber, which draws once from the run's random
// source (PlinkPlink::random).
#include <cstdint>

#include "engine/render/StageSize.h"

class Utils {
 public:
  static constexpr double PI = 3.141592653589793;

  static constexpr double P2M(double pixels) { return pixels / pixelsPerMeter; }
  static constexpr double M2P(double meters) { return meters * pixelsPerMeter; }
  // Whole degrees, rounded down: R2D(-0.01) is -1.
  static double R2D(double radians);
  static constexpr double D2R(double degrees) { return degrees * PI / 180; }
  // The opposite direction: degrees + 180, less 360 once when that reaches 360.
  static constexpr double D2OD(double degrees) {
    double d = degrees + 180;
    return d >= 360 ? d - 360 : d;
  }
  // Direction of (delta_x, delta_y) on the screen (y down), clockwise from +x, in [0, 2 pi).
  static double getRadians(double delta_x, double delta_y);
  // A whole number from low to high, both included: floor(r x (1 + high - low)) + low with r
  // uniform in [0, 1), the fraction then dropped toward zero. Fractional bounds are accepted
  // (25.5..100.3 yields 25..100) and an empty range (high = low - 1) always yields low.
  static int32_t randomNumber(double low = 0, double high = 1);
  // The stereo pan of a sound made at stage x: -1 at the left edge, 0 mid-stage, 1 at the
  // right edge (and beyond them outside the stage; the sound layer clamps).
  static constexpr double soundPan(double x) {
    constexpr double half = engine::kStageWidth / 2.0;
    return -((half - x) / half);
  }

 private:
  static constexpr double pixelsPerMeter = 30;
};
