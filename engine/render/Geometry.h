#pragma once
// Geometry: the plain value types of the display list. Points and rectangles in pixels (y
// points down), and the 2D affine matrix that maps an object's local space to its parent's.
#include <algorithm>
#include <cmath>

namespace engine {

struct Point {
  float x = 0, y = 0;
  bool operator==(const Point&) const = default;
};

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  float left() const { return x; }
  float top() const { return y; }
  float right() const { return x + width; }
  float bottom() const { return y + height; }
  bool isEmpty() const { return width <= 0 || height <= 0; }
  // Edges count as inside on the top-left and outside on the bottom-right.
  bool contains(float px, float py) const {
    return px >= x && py >= y && px < x + width && py < y + height;
  }
  bool contains(Point p) const { return contains(p.x, p.y); }
  // The overlap of two rectangles (empty, at this one's origin, when they do not meet).
  Rect intersection(const Rect& o) const {
    const float l = std::max(x, o.x), t = std::max(y, o.y);
    const float r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
    if (r <= l || b <= t) return {l, t, 0, 0};
    return {l, t, r - l, b - t};
  }
  // The smallest rectangle holding both.
  Rect united(const Rect& o) const {
    const float l = std::min(x, o.x), t = std::min(y, o.y);
    return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
  }
  bool operator==(const Rect&) const = default;
};

// | a c tx |
// | b d ty |   maps (x, y) to (a x + c y + tx, b x + d y + ty).
struct Matrix {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  Point apply(float x, float y) const { return {a * x + c * y + tx, b * x + d * y + ty}; }
  Point apply(Point p) const { return apply(p.x, p.y); }
  // This transform followed by `then`.
  Matrix concat(const Matrix& then) const {
    return {then.a * a + then.c * b,
            then.b * a + then.d * b,
            then.a * c + then.c * d,
            then.b * c + then.d * d,
            then.a * tx + then.c * ty + then.tx,
            then.b * tx + then.d * ty + then.ty};
  }
  Matrix inverted() const {
    const float det = a * d - b * c;
    if (det == 0) return {0, 0, 0, 0, -tx, -ty};
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  static Matrix translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
  static Matrix scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
  // The bounding box of `r` after this transform.
  Rect transformRect(const Rect& r) const {
    const Point p[4] = {apply(r.x, r.y), apply(r.right(), r.y), apply(r.x, r.bottom()),
                        apply(r.right(), r.bottom())};
    float l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
    for (const Point& q : p) {
      l = std::min(l, q.x);
      t = std::min(t, q.y);
      rr = std::max(rr, q.x);
      bb = std::max(bb, q.y);
    }
    return {l, t, rr - l, bb - t};
  }
};

}  // namespace engine
