#pragma once
// Vertex: what the renderer draws quads from.
#include <cstdint>

namespace engine {

// One corner of a drawn quad: target pixels, colour, texture coordinates. Laid out as SDL's
// own vertex, so the SDL backend hands batches to SDL without copying (it checks the layout).
struct Vertex {
  struct Point {
    float x, y;
  };
  struct Rgba {
    uint8_t r, g, b, a;
  };
  Point position;
  Rgba color;
  Point tex_coord;
};

}  // namespace engine
