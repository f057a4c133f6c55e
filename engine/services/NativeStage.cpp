/*
 * Maps window pixels onto the stage by taking the inverse of the viewport, so children can be laid
 * out in window coordinates. sync() runs at construction and again each frame; drawWindow() fills
 * the letterbox bars in those same coordinates before the children are drawn over them.
 */
#include "engine/services/NativeStage.h"

#include <nlohmann/json.hpp>

#include "engine/display/DisplayEvents.h"
#include "engine/display/Quad.h"
#include "engine/framework/Engine.h"

namespace engine {

NativeStage::NativeStage(const Renderer& renderer) : renderer_(renderer) {
  name = "nativeStage";
  sync();
  addListener(display_events::kEnterFrame, ListenerKey::tagged(this, "sync"),
              [this](const Event&) { sync(); });
}

NativeStage& NativeStage::attach(Engine& engine) {
  return *engine.nativeLayer().addChild(std::make_unique<NativeStage>(engine.renderer()));
}

void NativeStage::sync() {
  const Viewport& v = renderer_.viewport();
  width_ = v.screenWidth;
  height_ = v.screenHeight;
  // Window pixel w lands on stage pixel (w - offset) / scale.
  scaleX = v.scaleX != 0 ? 1 / v.scaleX : 1;
  scaleY = v.scaleY != 0 ? 1 / v.scaleY : 1;
  // With offset 100 and scale 2, scaleX is 0.5 and x is -50, so window pixel 300 lands on 300 *
  // 0.5 - 50 = 100.
  x = -v.offsetX * scaleX;
  y = -v.offsetY * scaleY;
}

void NativeStage::render(const RenderState& s) {
  drawWindow(s);
}

void NativeStage::drawWindow(const RenderState& s) {
  const Viewport& v = renderer_.viewport();
  const float left = v.offsetX, top = v.offsetY;
  const float right = left + kStageWidth * v.scaleX, bottom = top + kStageHeight * v.scaleY;
  const float w = float(width_), h = float(height_);
  // The side bars take the full height and the other two only the width between them, so no corner
  // is painted twice when alpha is below 1.
  const Rect bars[] = {{0, 0, left, h},
                       {right, 0, w - right, h},
                       {left, 0, right - left, top},
                       {left, bottom, right - left, h - bottom}};
  const Color colour = Color::fromRgb(backgroundColor);
  for (const Rect& r : bars) {
    if (r.isEmpty()) continue;
    Vertex quad[4];
    makeQuadVertices(quad, s.matrix, r, colour, s.alpha);
    s.renderer->drawQuad(nullptr, s.blend, quad);
  }
  DisplayObjectContainer::render(s);
}

void NativeStage::describe(nlohmann::json& out) const {
  out["width"] = width_;
  out["height"] = height_;
  char colour[8];
  // Masked to 24 bits, so the text is seven characters and fits with its terminator.
  std::snprintf(colour, sizeof colour, "#%06X", unsigned(backgroundColor & 0xFFFFFF));
  out["backgroundColor"] = colour;
}

}  // namespace engine
