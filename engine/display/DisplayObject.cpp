/*
 * Works out where a display object sits, what it covers and how it is drawn, from its public
 * fields and its chain of parents. No matrix, bound or root is cached: each is recomputed by
 * walking parent_ upwards, so a changed field counts from the next call. Drawing runs the other
 * way: renderTree folds the parent's matrix, alpha and blend mode into a new state and hands it to
 * render.
 */
#include "engine/display/DisplayObject.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/render/Renderer.h"

namespace engine {

DisplayObject::~DisplayObject() = default;

DisplayObject* DisplayObject::root() {
  DisplayObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

const DisplayObject* DisplayObject::root() const {
  const DisplayObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

// A keeper whose watch is untied does not end the walk; the nearest tied watch wins.
LifeWatch DisplayObject::useWatch() const {
  for (const DisplayObject* o = this; o; o = o->parent_)
    if (o->keeper_) {
      LifeWatch w = o->keeper_->useWatch();
      if (w.tied()) return w;
    }
  return {};
}

// The stage flag lives on containers, so a tree whose root is a lone leaf is off stage.
bool DisplayObject::onStage() const {
  auto* r = root()->asContainer();
  return r && r->isStage();
}

Matrix DisplayObject::transformationMatrix() const {
  if (rotation == 0) {
    return {scaleX, 0, 0, scaleY, x - pivotX * scaleX, y - pivotY * scaleY};
  }
  // The translation is chosen so that the pivot lands on (x, y). Unrotated, with x 100, pivotX 10
  // and scaleX 2, tx is 80, and 80 + 10 * 2 is 100 again.
  const float c = std::cos(rotation), s = std::sin(rotation);
  Matrix m{scaleX * c, scaleX * s, -scaleY * s, scaleY * c, 0, 0};
  m.tx = x - (pivotX * m.a + pivotY * m.c);
  m.ty = y - (pivotX * m.b + pivotY * m.d);
  return m;
}

Matrix DisplayObject::getTransformationMatrix(const DisplayObject* targetSpace) const {
  if (targetSpace == this) return {};
  if (targetSpace == parent_ && parent_) return transformationMatrix();
  // Up to the root, then down into the target's space.
  Matrix toRoot;
  // The loop stops before the root, so the root's own transform is left out.
  for (const DisplayObject* o = this; o->parent_; o = o->parent_)
    toRoot = toRoot.concat(o->transformationMatrix());
  if (!targetSpace) return toRoot;
  Matrix targetToRoot;
  for (const DisplayObject* o = targetSpace; o->parent_; o = o->parent_)
    targetToRoot = targetToRoot.concat(o->transformationMatrix());
  // Meaningful only when both objects share a root, since the two chains meet there.
  return toRoot.concat(targetToRoot.inverted());
}

Rect DisplayObject::getBounds(const DisplayObject* targetSpace) const {
  return getTransformationMatrix(targetSpace).transformRect(localBounds());
}

Point DisplayObject::localToGlobal(Point p) const {
  return getTransformationMatrix(nullptr).apply(p);
}

Point DisplayObject::globalToLocal(Point p) const {
  return getTransformationMatrix(nullptr).inverted().apply(p);
}

float DisplayObject::width() const {
  return getBounds(parent_ ? parent_ : this).width;
}
float DisplayObject::height() const {
  return getBounds(parent_ ? parent_ : this).height;
}

void DisplayObject::setWidth(float w) {
  const Rect b = localBounds();
  // The sign survives, so a mirrored object stays mirrored: local width 50 and w 100 give 2 or -2.
  // Zero local width leaves the scale alone and avoids a division by zero.
  if (b.width > 0) scaleX = (scaleX < 0 ? -1.f : 1.f) * w / b.width;
}

void DisplayObject::setHeight(float h) {
  const Rect b = localBounds();
  if (b.height > 0) scaleY = (scaleY < 0 ? -1.f : 1.f) * h / b.height;
}

DisplayObject* DisplayObject::hitTest(Point local) {
  if (!visible || !touchable) return nullptr;
  if (clipRect && !clipRect->contains(local)) return nullptr;
  return localBounds().contains(local) ? this : nullptr;
}

void DisplayObject::removeFromParent() {
  if (parent_) parent_->removeChild(this);
}

void DisplayObject::renderTree(const RenderState& parent) {
  if (!visible || alpha <= 0 || scaleX == 0 || scaleY == 0) return;
  RenderState s;
  s.renderer = parent.renderer;
  s.matrix = transformationMatrix().concat(parent.matrix);
  s.alpha = parent.alpha * alpha;
  s.blend = blendMode == BlendMode::Auto ? parent.blend : blendMode;
  if (clipRect) {
    s.renderer->pushClip(s.matrix.transformRect(*clipRect));
    if (!s.renderer->clipIsEmpty()) render(s);
    // Popped even when nothing was drawn, to match the push.
    s.renderer->popClip();
  } else {
    render(s);
  }
}

void DisplayObject::describe(nlohmann::json& out) const {}

}  // namespace engine
