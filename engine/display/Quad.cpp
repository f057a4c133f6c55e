/*
 * Turns a rectangle into four transformed, coloured vertices, and uses them to draw an untextured
 * quad.
 */
#include "engine/display/Quad.h"
#include "engine/render/Renderer.h"

#include <nlohmann/json.hpp>

namespace engine {

void makeQuadVertices(Vertex out[4], const Matrix& m, const Rect& r, Color c, float alpha,
                      const Rect& uv) {
  // The 0.5 rounds to nearest: 255 at alpha 0.5 gives 128. Alpha must stay within 0 to 1 for the
  // byte to hold it.
  const Vertex::Rgba col{c.r, c.g, c.b, static_cast<uint8_t>(c.a * alpha + 0.5f)};
  const float xs[2] = {r.x, r.x + r.width}, ys[2] = {r.y, r.y + r.height};
  const float us[2] = {uv.x, uv.x + uv.width}, vs[2] = {uv.y, uv.y + uv.height};
  for (int i = 0; i < 4; ++i) {
    // Bit 0 picks the right edge and bit 1 the bottom, so the order is top left, top right, bottom
    // left, bottom right.
    const int cx = i & 1, cy = i >> 1;
    const Point p = m.apply(xs[cx], ys[cy]);
    out[i].position = {p.x, p.y};
    out[i].color = col;
    out[i].tex_coord = {us[cx], vs[cy]};
  }
}

void Quad::render(const RenderState& s) {
  Vertex v[4];
  makeQuadVertices(v, s.matrix, localBounds(), color, s.alpha);
  s.renderer->drawQuad(nullptr, s.blend, v);
}

void Quad::describe(nlohmann::json& out) const {
  char hex[8];
  std::snprintf(hex, sizeof hex, "#%06X", unsigned(color.rgb()));
  out["color"] = hex;
}

}  // namespace engine
