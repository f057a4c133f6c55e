#include "engine/host/ViewportRule.h"

namespace engine {

Viewport viewportFor(int w, int h) {
  Viewport v;
  v.screenWidth = w;
  v.screenHeight = h;
  if (w <= 0 || h <= 0) return v;
  // Whole numbers: w / h >= 2 exactly when w >= 2 h, with no rounding at 2.0.
  if (int64_t(w) >= 2 * int64_t(h)) {
    const float s = float(h) / kStageHeight;
    v.scaleX = v.scaleY = s;
    v.offsetX = (w - kStageWidth * s) / 2;
    v.offsetY = 0;
  } else {
    v.scaleX = float(w) / kStageWidth;
    v.scaleY = float(h) / kStageHeight;
  }
  return v;
}

Point screenToStage(const Viewport& v, float sx, float sy) {
  return {(sx - v.offsetX) / v.scaleX, (sy - v.offsetY) / v.scaleY};
}

}  // namespace engine
