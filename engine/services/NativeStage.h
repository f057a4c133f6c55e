#pragma once
// NativeStage: the native display layer, an overlay above the stage placed in window pixels,
// with its own size (the screen's) and background colour. The splash, the sign-in screen, the
// ad banner, the like button and the stand-ins' windows live on it.
//
// It is a child of the engine's native layer, which is drawn over the current state and hit
// first: a touch that begins on one of its objects is its own for all its phases, and one that
// meets nothing on it goes on to the stage. Its transform is the inverse of the viewport, so
// that its children are placed, drawn and touched in window pixels whatever the letterbox; it
// follows the renderer's viewport once a frame (and on sync()). The headless tree dump shows it
// with its size and colour, its children's bounds in stage coordinates.
#include <cstdint>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/render/Renderer.h"

namespace engine {

class Engine;

class NativeStage : public DisplayObjectContainer {
 public:
  // Follows `renderer`'s viewport, which must outlive the stage.
  explicit NativeStage(const Renderer& renderer);
  // Makes the native stage on the engine's native layer (following the engine's renderer).
  static NativeStage& attach(Engine& engine);

  // Takes the viewport now (the host's screen may have changed).
  void sync();
  // The native stage's size: the screen's, in window pixels.
  int stageWidth() const { return width_; }
  int stageHeight() const { return height_; }

  // The colour the native stage shows beside the stage: the bars around a letterboxed stage
  // are drawn in it, under the native stage's children. 0xRRGGBB.
  uint32_t backgroundColor = 0x000000;

  void render(const RenderState& s) override;
  const char* typeName() const override { return "NativeStage"; }
  void describe(nlohmann::json& out) const override;

 private:
  void drawWindow(const RenderState& s);
  const Renderer& renderer_;
  int width_ = 0, height_ = 0;
};

}  // namespace engine
