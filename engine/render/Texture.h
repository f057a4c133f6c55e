#pragma once
// Texture: pixels the renderer can draw. On the SDL backend it owns an SDL_Texture; on the null
// backend it is only a size (and, when made from pixels, a CPU copy of them). Textures are
// shared (std::shared_ptr): the asset manager keeps them by name and images observe them.
// A texture made by a renderer may outlive it; it then simply draws nothing.
//
// TextureRegion: a rectangle of a texture as one picture, with the trim of a packed atlas:
// `region` is where the (trimmed) pixels sit in the texture; `frame` places them in the
// untrimmed picture: frame.x/y are the offset of the trimmed pixels inside it (>= 0) and
// frame.width/height its full size. A region without trim has frame = {0, 0, w, h}.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Geometry.h"

struct SDL_Texture;

namespace engine {

class Texture {
 public:
  Texture(int width, int height, std::string name)
      : width_(width), height_(height), name_(std::move(name)) {}
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;
  ~Texture();

  int width() const { return width_; }
  int height() const { return height_; }
  const std::string& name() const { return name_; }
  // True for render targets (RenderTexture draws into them).
  bool isRenderTarget() const { return renderTarget_; }

  // The backend's texture (null on the null backend, or once the renderer is gone).
  SDL_Texture* sdlTexture() const;
  // Straight RGBA bytes, row by row, when the texture keeps a CPU copy (null backend).
  const std::vector<uint8_t>& pixels() const { return pixels_; }

 private:
  friend class Renderer;
  friend class SdlRenderer;
  friend class NullRenderer;
  int width_, height_;
  std::string name_;
  bool renderTarget_ = false;
  SDL_Texture* sdl_ = nullptr;
  std::weak_ptr<const char> rendererAlive_;
  std::vector<uint8_t> pixels_;
};

struct TextureRegion {
  std::shared_ptr<Texture> texture;
  Rect region;       // in texture pixels
  Rect frame;        // offset of the trimmed pixels in the full picture, and its full size
  std::string name;  // the picture's name (atlas entry or texture), for dumps and logs

  TextureRegion() = default;
  // The whole texture, untrimmed.
  explicit TextureRegion(std::shared_ptr<Texture> t);
  TextureRegion(std::shared_ptr<Texture> t, Rect region);
  TextureRegion(std::shared_ptr<Texture> t, Rect region, Rect frame, std::string name = {})
      : texture(std::move(t)), region(region), frame(frame), name(std::move(name)) {}

  bool valid() const { return texture != nullptr; }
  // The size of the full (untrimmed) picture.
  float width() const { return frame.width; }
  float height() const { return frame.height; }
  // A sub-rectangle of this region (in this region's pixels, trim ignored).
  TextureRegion sub(Rect r) const;
};

}  // namespace engine
