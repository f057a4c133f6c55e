#pragma once
// Quad: a rectangle of one colour, width x height from its origin. It takes touches even at
// alpha 0 (the game uses clear quads as touch areas).
#include "engine/display/DisplayObject.h"
#include "engine/render/Color.h"
#include "engine/render/Vertex.h"

namespace engine {

class Quad : public DisplayObject {
 public:
  Quad(float width, float height, uint32_t rgb = 0xFFFFFF)
      : quadWidth(width), quadHeight(height), color(Color::fromRgb(rgb)) {}

  float quadWidth, quadHeight;
  Color color;

  Rect localBounds() const override { return {0, 0, quadWidth, quadHeight}; }
  void render(const RenderState& s) override;
  const char* typeName() const override { return "Quad"; }
  void describe(nlohmann::json& out) const override;
};

// The four vertices of a rectangle `r` under `m`, coloured `c` with `alpha`, with texture
// coordinates `uv` (u, v, width, height in 0..1).
void makeQuadVertices(Vertex out[4], const Matrix& m, const Rect& r, Color c, float alpha,
                      const Rect& uv = {0, 0, 1, 1});

}  // namespace engine
