#include "engine/services/NativeStage.h"

#include <nlohmann/json.hpp>

#include "engine/display/DisplayEvents.h"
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
  x = -v.offsetX * scaleX;
  y = -v.offsetY * scaleY;
}

void NativeStage::describe(nlohmann::json& out) const {
  out["width"] = width_;
  out["height"] = height_;
  char colour[8];
  std::snprintf(colour, sizeof colour, "#%06X", unsigned(backgroundColor & 0xFFFFFF));
  out["backgroundColor"] = colour;
}

}  // namespace engine
