#pragma once
// RenderTexture: a texture that display objects are drawn into. Show it with an Image of
// region(). draw() renders an object with its own transform (as if the texture were its
// parent) and adds to what is there; clear() makes it transparent. Call these outside the
// engine's render step (from updates, callbacks or handlers).
#include <memory>
#include <string>

#include "engine/display/DisplayObject.h"
#include "engine/render/Renderer.h"

namespace engine {

class RenderTexture {
 public:
  RenderTexture(Renderer& renderer, int width, int height, std::string name = "render_texture");

  const std::shared_ptr<Texture>& texture() const { return texture_; }
  TextureRegion region() const { return TextureRegion(texture_); }
  int width() const { return texture_->width(); }
  int height() const { return texture_->height(); }

  void draw(DisplayObject& object);
  // Draws with an extra transform applied after the object's own, and an alpha.
  void draw(DisplayObject& object, const Matrix& after, float alpha = 1);
  void clear();

 private:
  Renderer* renderer_;
  std::shared_ptr<Texture> texture_;
};

}  // namespace engine
