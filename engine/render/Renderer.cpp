/*
 * Gathers quads into batches, so that neighbours with the same texture and blend mode go out in
 * one submit(). drawQuads() adds to the pending batch and flush() sends it; a change of clip or
 * target flushes first. Between beginRow() and endRow() quads are kept per item instead, and
 * spillRow() later feeds them back through drawQuads(), reordered so that similar items share
 * batches. Drawing belongs between beginFrame() and endFrame().
 */
#include "engine/render/Renderer.h"

#include "engine/core/Log.h"
#include "engine/render/Png.h"

namespace engine {

Renderer::Renderer() : alive_(std::make_shared<const char>(0)) {}

Renderer::~Renderer() = default;

Matrix Renderer::baseMatrix() const {
  // A render target is drawn in its own pixels, so the viewport's scale and offset apply to the
  // screen alone.
  return target_ ? Matrix{} : viewport_.matrix();
}

Rect Renderer::stageRect() const {
  if (target_) return {0, 0, float(target_->width()), float(target_->height())};
  return {viewport_.offsetX, viewport_.offsetY, kStageWidth * viewport_.scaleX,
          kStageHeight * viewport_.scaleY};
}

void Renderer::beginFrame(Color background) {
  // Leftovers of an unfinished frame are dropped before setTarget() below, whose spillRow() and
  // flush() would otherwise draw them.
  vertices_.clear();
  rowDepth_ = 0;
  keeping_ = false;
  rowItemCount_ = 0;
  rowVertices_.clear();
  clips_.clear();
  batches_ = 0;
  if (target_) setTarget(nullptr, false);
  applyClip(nullptr);
  // The whole screen goes black first and the stage is filled over it, so any bars around the
  // stage stay black.
  clearTarget(Color{0, 0, 0, 255});
  fillRect(stageRect(), Color{background.r, background.g, background.b, 255});
}

void Renderer::endFrame() {
  // A row still open is drawn in item order. spillRow() leaves the depth alone, so it is reset
  // here.
  spillRow(false);
  rowDepth_ = 0;
  flush();
  lastFrameBatches_ = batches_;
}

void Renderer::drawQuad(const Texture* texture, BlendMode mode, const Vertex v[4]) {
  drawQuads(texture, mode, v, 1);
}

void Renderer::drawQuads(const Texture* texture, BlendMode mode, const Vertex* v,
                         size_t quadCount) {
  if (quadCount == 0 || clipIsEmpty()) return;
  if (mode == BlendMode::Auto) mode = BlendMode::Normal;
  if (keeping_) {
    if (rowItemCount_ == 0) nextItem();
    std::vector<Run>& runs = rowItems_[rowItemCount_ - 1];
    // A run is a stretch of one item's quads with the same texture and mode. It stores an offset,
    // not a pointer, because rowVertices_ may move as it grows.
    if (runs.empty() || runs.back().texture != texture || runs.back().mode != mode)
      runs.push_back({texture, mode, rowVertices_.size(), 0});
    rowVertices_.insert(rowVertices_.end(), v, v + quadCount * 4);
    runs.back().count += quadCount * 4;
    return;
  }
  if (!vertices_.empty() && (texture != batchTexture_ || mode != batchMode_)) flush();
  batchTexture_ = texture;
  batchMode_ = mode;
  vertices_.insert(vertices_.end(), v, v + quadCount * 4);
}

namespace {

constexpr int kSplitOn03[6] = {0, 1, 3, 3, 2, 0};
constexpr int kSplitOn12[6] = {0, 1, 2, 2, 1, 3};

// The diagonal 0-3 runs from top-left to bottom-right (or back) when it goes right and down
// alike; a quad mirrored on one axis has it rising, and 1-2 falling.
const int* splitFor(const Vertex* q) {
  const float dx = q[3].position.x - q[0].position.x, dy = q[3].position.y - q[0].position.y;
  // With corner 0 at (0, 0) and 3 at (10, 10), both differences are positive and 0-3 is the split.
  // Mirrored in x, 0 is at (10, 0) and 3 at (0, 10), so 1-2 is used, which is the same line on
  // screen.
  return (dx >= 0) == (dy >= 0) ? kSplitOn03 : kSplitOn12;
}

}  // namespace

// Extends a reusable list that always splits on 0-3, filling in just the new quads; quad 1 gets 4,
// 5, 7, 7, 6, 4. It never shrinks the list.
void growQuadIndices(std::vector<int>& indices, size_t quadCount) {
  const size_t have = indices.size() / 6;
  if (have >= quadCount) return;
  indices.resize(quadCount * 6);
  for (size_t q = have; q < quadCount; ++q)
    for (int k = 0; k < 6; ++k) indices[q * 6 + k] = int(q * 4) + kSplitOn03[k];
}

// Picks the split per quad, so the result depends on the vertices and can't be reused for others.
// base is the index of the first vertex.
void appendQuadIndices(std::vector<int>& indices, const Vertex* v, size_t quadCount, int base) {
  const size_t at = indices.size();
  indices.resize(at + quadCount * 6);
  int* out = indices.data() + at;
  for (size_t q = 0; q < quadCount; ++q, base += 4, out += 6) {
    const int* split = splitFor(v + q * 4);
    for (int k = 0; k < 6; ++k) out[k] = base + split[k];
  }
}

// True for an upright rectangle in one colour whose texture area is upright too. The comparison is
// exact, and mirrored quads pass because only equality is tested.
bool isRectangleCopy(const Vertex* v) {
  auto sameColour = [](const Vertex::Rgba& a, const Vertex::Rgba& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
  };
  return v[0].position.y == v[1].position.y && v[2].position.y == v[3].position.y &&
         v[0].position.x == v[2].position.x && v[1].position.x == v[3].position.x &&
         v[0].tex_coord.y == v[1].tex_coord.y && v[2].tex_coord.y == v[3].tex_coord.y &&
         v[0].tex_coord.x == v[2].tex_coord.x && v[1].tex_coord.x == v[3].tex_coord.x &&
         sameColour(v[0].color, v[1].color) && sameColour(v[0].color, v[2].color) &&
         sameColour(v[0].color, v[3].color);
}

void Renderer::flush() {
  if (vertices_.empty()) return;
  const size_t quads = vertices_.size() / 4;
  indices_.clear();
  appendQuadIndices(indices_, vertices_.data(), quads);
  submit(batchTexture_, batchMode_, vertices_.data(), int(vertices_.size()), indices_.data(),
         int(indices_.size()));
  ++batches_;
  vertices_.clear();
}

void Renderer::beginRow() {
  // A nested row joins the outer one; just the outermost call starts keeping quads.
  if (rowDepth_++ > 0) return;
  keeping_ = true;
  rowItemCount_ = 0;
  rowVertices_.clear();
}

void Renderer::nextItem() {
  if (!keeping_ || rowDepth_ > 1) return;
  // Item lists are reused between rows to save allocations, so rowItemCount_, not
  // rowItems_.size(), says how many are in use.
  if (rowItems_.size() <= rowItemCount_) rowItems_.emplace_back();
  rowItems_[rowItemCount_++].clear();
}

void Renderer::endRow() {
  if (rowDepth_ == 0 || --rowDepth_ > 0) return;
  spillRow(true);
}

void Renderer::spillRow(bool interleaved) {
  if (!keeping_) return;
  // Must come before drawing: while keeping_ is set, drawQuads() would append to the very vertices
  // being read.
  keeping_ = false;
  auto draw = [&](const Run& r) {
    drawQuads(r.texture, r.mode, rowVertices_.data() + r.first, r.count / 4);
  };
  if (interleaved) {
    // Takes the first run of each item, then the second, and so on. Three items that each draw
    // picture A and then text B go out as A A A B B B, two batches instead of six. Items that
    // overlap may therefore change their stacking.
    for (size_t k = 0;; ++k) {
      bool any = false;
      for (size_t i = 0; i < rowItemCount_; ++i)
        if (k < rowItems_[i].size()) {
          draw(rowItems_[i][k]);
          any = true;
        }
      if (!any) break;
    }
  } else {
    for (size_t i = 0; i < rowItemCount_; ++i)
      for (const Run& r : rowItems_[i]) draw(r);
  }
  rowItemCount_ = 0;
  rowVertices_.clear();
}

void Renderer::pushClip(const Rect& r) {
  // Quads drawn so far belong to the old clip, so they must leave before it changes. The rest of
  // an open row is then drawn directly, without interleaving.
  spillRow(false);
  flush();
  // A nested clip is cut to its parent, so it can only shrink the visible area.
  Rect c = clips_.empty() ? r : clips_.back().intersection(r);
  clips_.push_back(c);
  applyClip(&clips_.back());
}

void Renderer::popClip() {
  spillRow(false);
  flush();
  if (!clips_.empty()) clips_.pop_back();
  applyClip(clips_.empty() ? nullptr : &clips_.back());
}

void Renderer::setTarget(Texture* target, bool clear) {
  // Pending quads must reach the old target before it is replaced.
  spillRow(false);
  flush();
  target_ = target;
  applyTarget(target);
  applyClip(nullptr);
  if (clear) clearTarget(Color{0, 0, 0, 0});
}

bool Renderer::saveScreenshot(const std::string& path) {
  // Without this, quads still waiting in a row or batch would be absent from the picture.
  spillRow(false);
  flush();
  std::vector<uint8_t> px;
  int w = 0, h = 0;
  if (!readPixels(px, w, h)) {
    log("screenshot: this renderer has no pixels to save to ", path);
    return false;
  }
  return writePng(path, w, h, px.data());
}

}  // namespace engine
