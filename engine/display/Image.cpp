/*
 * Draws the trimmed part of a texture region as one quad, placed where it belongs in the full
 * picture. The drawn size is held apart from the texture, so a new picture is stretched to the old
 * size until readjustSize is called.
 */
#include "engine/display/Image.h"

#include <nlohmann/json.hpp>

#include "engine/display/Quad.h"
#include "engine/render/Renderer.h"

namespace engine {

Image::Image(TextureRegion texture) : texture_(std::move(texture)) {
  readjustSize();
}

void Image::setTexture(TextureRegion t) {
  texture_ = std::move(t);
}

void Image::readjustSize() {
  width_ = texture_.width();
  height_ = texture_.height();
}

void Image::render(const RenderState& s) {
  const Texture* t = texture_.texture.get();
  // Also guards the divisions by frame and texture size below.
  if (!t || t->width() <= 0 || t->height() <= 0 || texture_.frame.width <= 0 ||
      texture_.frame.height <= 0)
    return;
  const TextureRegion& r = texture_;
  // The trimmed pixels, placed in the full picture and scaled to the image's size.
  const float sx = width_ / r.frame.width, sy = height_ / r.frame.height;
  // A frame 100 wide with 80 trimmed pixels starting at 10, shown at width 200, gives a quad from
  // 20, 160 wide.
  const Rect pos{r.frame.x * sx, r.frame.y * sy, r.region.width * sx, r.region.height * sy};
  const Rect uv{r.region.x / t->width(), r.region.y / t->height(), r.region.width / t->width(),
                r.region.height / t->height()};
  Vertex v[4];
  makeQuadVertices(v, s.matrix, pos, color, s.alpha, uv);
  s.renderer->drawQuad(t, s.blend, v);
}

void Image::describe(nlohmann::json& out) const {
  out["texture"] = texture_.name;
}

}  // namespace engine
