#pragma once
// SdlRenderer: the renderer on an SDL_Renderer. Each batch is one SDL_RenderGeometry call;
// SDL's own batching (SDL_HINT_RENDER_BATCHING, set before the renderer is made) merges the
// state changes between them. Made either for a window, or on a software surface of a given
// size for headless pictures (no video driver needed).
#include <SDL.h>

#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class SdlRenderer : public Renderer {
 public:
  // A renderer for `window` (accelerated when it can, software otherwise), asking for vsync;
  // null on failure, with a log line.
  static std::unique_ptr<SdlRenderer> forWindow(SDL_Window* window);
  // A software renderer drawing into an off-screen RGBA surface of that size.
  static std::unique_ptr<SdlRenderer> offscreen(int width, int height);
  ~SdlRenderer() override;

  std::shared_ptr<Texture> createTexture(int width, int height, const uint8_t* rgba,
                                         std::string name) override;
  std::shared_ptr<Texture> createRenderTarget(int width, int height, std::string name) override;
  void present() override;
  bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;

  SDL_Renderer* sdl() const { return renderer_; }
  // True when presenting waits for the display's refresh.
  bool vsync() const;
  // Switches waiting for the refresh on or off; false when the renderer cannot.
  bool setVsync(bool on);
  // SDL's name of the renderer ("opengl", "software", ...).
  const char* name() const;
  // The size of what it draws into (the window's drawable, or the surface).
  void outputSize(int& w, int& h) const;

 protected:
  void submit(const Texture* texture, BlendMode mode, const Vertex* v, int vertexCount,
              const int* indices, int indexCount) override;
  void applyClip(const Rect* clip) override;
  void applyTarget(Texture* target) override;
  void clearTarget(Color c) override;
  void fillRect(const Rect& r, Color c) override;

 private:
  SdlRenderer(SDL_Renderer* r, SDL_Surface* surface) : renderer_(r), surface_(surface) {}
  // True for SDL's software renderer (off-screen, or a window without acceleration).
  bool isSoftware() const;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // owned, for the off-screen kind
  mutable bool software_ = false, softwareKnown_ = false;
  std::vector<SDL_Vertex> tileVertices_;
  std::vector<int> tileIndices_;
};

// The SDL blend mode used for one of ours.
SDL_BlendMode toSdlBlendMode(BlendMode mode);

// Our vertices as SDL's (the same layout; SdlRenderer.cpp checks it).
inline const SDL_Vertex* toSdlVertices(const Vertex* v) {
  return reinterpret_cast<const SDL_Vertex*>(v);
}
inline const Vertex* fromSdlVertices(const SDL_Vertex* v) {
  return reinterpret_cast<const Vertex*>(v);
}

}  // namespace engine
