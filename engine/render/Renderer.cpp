#include "engine/render/Renderer.h"

#include "engine/core/Log.h"
#include "engine/render/Png.h"

namespace engine {

Renderer::Renderer() : alive_(std::make_shared<const char>(0)) {}

Renderer::~Renderer() = default;

Matrix Renderer::baseMatrix() const {
  return target_ ? Matrix{} : viewport_.matrix();
}

Rect Renderer::stageRect() const {
  if (target_) return {0, 0, float(target_->width()), float(target_->height())};
  return {viewport_.offsetX, viewport_.offsetY, kStageWidth * viewport_.scaleX,
          kStageHeight * viewport_.scaleY};
}

void Renderer::beginFrame(Color background) {
  vertices_.clear();
  clips_.clear();
  batches_ = 0;
  if (target_) setTarget(nullptr, false);
  applyClip(nullptr);
  clearTarget(Color{0, 0, 0, 255});
  fillRect(stageRect(), Color{background.r, background.g, background.b, 255});
}

void Renderer::endFrame() {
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
  if (!vertices_.empty() && (texture != batchTexture_ || mode != batchMode_)) flush();
  batchTexture_ = texture;
  batchMode_ = mode;
  vertices_.insert(vertices_.end(), v, v + quadCount * 4);
}

void growQuadIndices(std::vector<int>& indices, size_t quadCount) {
  const size_t have = indices.size() / 6;
  if (have >= quadCount) return;
  indices.resize(quadCount * 6);
  for (size_t q = have; q < quadCount; ++q) {
    const int b = int(q * 4);
    int* i = &indices[q * 6];
    i[0] = b;
    i[1] = b + 1;
    i[2] = b + 2;
    i[3] = b + 2;
    i[4] = b + 1;
    i[5] = b + 3;
  }
}

void Renderer::flush() {
  if (vertices_.empty()) return;
  const size_t quads = vertices_.size() / 4;
  growQuadIndices(indices_, quads);
  submit(batchTexture_, batchMode_, vertices_.data(), int(vertices_.size()), indices_.data(),
         int(quads * 6));
  ++batches_;
  vertices_.clear();
}

void Renderer::pushClip(const Rect& r) {
  flush();
  Rect c = clips_.empty() ? r : clips_.back().intersection(r);
  clips_.push_back(c);
  applyClip(&clips_.back());
}

void Renderer::popClip() {
  flush();
  if (!clips_.empty()) clips_.pop_back();
  applyClip(clips_.empty() ? nullptr : &clips_.back());
}

void Renderer::setTarget(Texture* target, bool clear) {
  flush();
  target_ = target;
  applyTarget(target);
  applyClip(nullptr);
  if (clear) clearTarget(Color{0, 0, 0, 0});
}

bool Renderer::saveScreenshot(const std::string& path) {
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
