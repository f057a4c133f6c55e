/*
 * Records each submitted batch together with the clip and target in force at that moment, which
 * applyClip() and applyTarget() keep up to date.
 */
#include "engine/render/NullRenderer.h"

namespace engine {

std::shared_ptr<Texture> NullRenderer::createTexture(int width, int height, const uint8_t* rgba,
                                                     std::string name) {
  auto t = std::make_shared<Texture>(width, height, std::move(name));
  if (rgba) t->pixels_.assign(rgba, rgba + size_t(width) * height * 4);
  t->rendererAlive_ = alive_;
  return t;
}

std::shared_ptr<Texture> NullRenderer::createRenderTarget(int width, int height, std::string name) {
  auto t = std::make_shared<Texture>(width, height, std::move(name));
  t->renderTarget_ = true;
  t->rendererAlive_ = alive_;
  return t;
}

void NullRenderer::submit(const Texture* texture, BlendMode mode, const Vertex* v, int vertexCount,
                          const int*, int) {
  // Indices are ignored: a quad is four vertices, so 12 vertices count as 3 quads.
  Batch b{texture, mode, vertexCount / 4, clipped_, clip_, currentTarget_, {}};
  if (keepVertices_) b.vertices.assign(v, v + vertexCount);
  batches_.push_back(std::move(b));
}

void NullRenderer::applyClip(const Rect* clip) {
  clipped_ = clip != nullptr;
  clip_ = clip ? *clip : Rect{};
}

void NullRenderer::clearTarget(Color) {
  // Clearing the screen starts a new record, as beginFrame() does; clearing a render target keeps
  // the batches gathered so far.
  if (!currentTarget_) batches_.clear();
}

}  // namespace engine
