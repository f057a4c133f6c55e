/*
 * Draws display objects into a texture by switching the renderer's target and then restoring the
 * previous one, so an outer target survives.
 */
#include "engine/display/RenderTexture.h"

namespace engine {

RenderTexture::RenderTexture(Renderer& renderer, int width, int height, std::string name)
    : renderer_(&renderer), texture_(renderer.createRenderTarget(width, height, std::move(name))) {}

void RenderTexture::draw(DisplayObject& object) {
  draw(object, Matrix{}, 1);
}

void RenderTexture::draw(DisplayObject& object, const Matrix& after, float alpha) {
  Texture* previous = renderer_->target();
  renderer_->setTarget(texture_.get(), false);
  // `after` stands in for the parent's matrix; the object's real parents contribute neither
  // transform nor alpha.
  RenderState s{renderer_, after, alpha, BlendMode::Normal};
  object.renderTree(s);
  renderer_->setTarget(previous, false);
}

void RenderTexture::clear() {
  Texture* previous = renderer_->target();
  // The `true` asks for the clear; nothing is drawn.
  renderer_->setTarget(texture_.get(), true);
  renderer_->setTarget(previous, false);
}

}  // namespace engine
