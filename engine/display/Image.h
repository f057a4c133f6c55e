#pragma once
// Image: a picture from a texture region, drawn at its full (untrimmed) size from its origin,
// tinted by `color` (white = as drawn). An image without a texture draws nothing and is hit
// like an empty rectangle of its last size.
#include "engine/display/DisplayObject.h"
#include "engine/render/Color.h"
#include "engine/render/Texture.h"

namespace engine {

class Image : public DisplayObject {
 public:
  explicit Image(TextureRegion texture);

  const TextureRegion& texture() const { return texture_; }
  // Changes the picture; the size stays until readjustSize().
  void setTexture(TextureRegion t);
  // Takes the size of the current picture.
  void readjustSize();

  Color color;

  Rect localBounds() const override { return {0, 0, width_, height_}; }
  void render(const RenderState& s) override;
  const char* typeName() const override { return "Image"; }
  void describe(nlohmann::json& out) const override;

 private:
  TextureRegion texture_;
  float width_ = 0, height_ = 0;
};

}  // namespace engine
