/*
 * Flattens the display list into one array of visible nodes per refresh, then answers the player's
 * questions from it. The native layer is walked before the current state, so a name found in both
 * resolves to the native layer's node. Lookups by name, type or alpha scan that array, while the
 * child, bounds and touch queries read the live tree. The array holds plain pointers, so refresh
 * must run again once the tree has changed.
 */
#include "tools/player/Scene.h"

#include <cstring>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/TextField.h"
#include "engine/framework/Engine.h"
#include "engine/framework/State.h"

namespace player {

void Scene::refresh(engine::Engine& engine) {
  engine_ = &engine;
  shown_.clear();
  engine::State* s = engine.currentState();
  state_ = s ? s->typeName() : "";
  walk(&engine.nativeLayer(), 1);
  if (s) walk(s, 1);
}

// An invisible node cuts off its whole subtree, but a fully transparent one is still listed.
// Alphas multiply on the way down: 0.5 over 0.8 gives 0.4.
void Scene::walk(engine::DisplayObject* n, float alpha) {
  if (!n->visible) return;
  alpha *= n->alpha;
  shown_.push_back({n, alpha});
  if (engine::DisplayObjectContainer* c = n->asContainer())
    for (const auto& kid : c->children()) walk(kid.get(), alpha);
}

std::vector<Shown> Scene::named(std::string_view name) const {
  std::vector<Shown> out;
  for (const Shown& s : shown_)
    if (s.node->name == name) out.push_back(s);
  return out;
}

std::vector<Shown> Scene::ofType(std::string_view type) const {
  std::vector<Shown> out;
  for (const Shown& s : shown_)
    if (type == s.node->typeName()) out.push_back(s);
  return out;
}

engine::DisplayObject* Scene::first(std::string_view name) const {
  for (const Shown& s : shown_)
    if (s.node->name == name) return s.node;
  return nullptr;
}

engine::DisplayObject* Scene::child(const engine::DisplayObject* n, std::string_view name) {
  const engine::DisplayObjectContainer* c = n ? n->asContainer() : nullptr;
  if (!c) return nullptr;
  for (const auto& kid : c->children())
    if (kid->visible && kid->name == name) return kid.get();
  return nullptr;
}

// An earlier sibling's descendants win over a later sibling, because each subtree is searched
// before moving on.
engine::DisplayObject* Scene::under(const engine::DisplayObject* root, std::string_view name) {
  const engine::DisplayObjectContainer* c = root ? root->asContainer() : nullptr;
  if (!c) return nullptr;
  for (const auto& kid : c->children()) {
    if (!kid->visible) continue;
    if (kid->name == name) return kid.get();
    if (engine::DisplayObject* found = under(kid.get(), name)) return found;
  }
  return nullptr;
}

std::string Scene::textOf(const engine::DisplayObject* n) {
  // The type name guards the cast below.
  if (!n || std::strcmp(n->typeName(), "TextField") != 0) return "";
  return static_cast<const engine::TextField*>(n)->text();
}

engine::Point Scene::middle(const engine::DisplayObject* n) {
  const engine::Rect b = bounds(n);
  return {b.x + b.width / 2, b.y + b.height / 2};
}

bool Scene::reaches(engine::Point p, const engine::DisplayObject* n) const {
  if (!engine_) return false;
  // The engine's touch order: the native layer first, then the state.
  engine::DisplayObjectContainer* roots[] = {&engine_->nativeLayer(), engine_->currentState()};
  for (engine::DisplayObjectContainer* root : roots) {
    if (!root) continue;
    // The hit test works in the root's own coordinates, so the stage point is mapped back through
    // its matrix.
    const engine::Point local = root->transformationMatrix().inverted().apply(p);
    engine::DisplayObject* hit = root->hitTest(local);
    if (!hit) continue;
    for (const engine::DisplayObject* o = hit; o; o = o->parent())
      if (o == n) return true;
    // Whatever was hit takes the touch, so the layer below is not tried.
    return false;
  }
  return false;
}

float Scene::alphaOf(const engine::DisplayObject* n) const {
  for (const Shown& s : shown_)
    if (s.node == n) return s.alpha;
  return 0;
}

// The cheap checks come first and the hit test last.
bool Scene::tappable(const engine::DisplayObject* n, float minAlpha) const {
  if (!n || alphaOf(n) < minAlpha || !n->touchable) return false;
  const engine::Rect b = bounds(n);
  if (b.width <= 0 || b.height <= 0) return false;
  const engine::Point m = middle(n);
  if (m.x < 0 || m.y < 0 || m.x > 1334 || m.y > 750) return false;
  return reaches(m, n);
}

// Unlike first(), this goes on past a namesake that is covered, faded or off the stage.
engine::DisplayObject* Scene::tappableNamed(std::string_view name, float minAlpha) const {
  for (const Shown& s : shown_)
    if (s.node->name == name && tappable(s.node, minAlpha)) return s.node;
  return nullptr;
}

}  // namespace player
