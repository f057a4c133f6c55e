#pragma once
// Scene: what the scripted player sees of the game in one frame, read in the same process from
// the engine's display list (the current state and the native layer above it): the shown nodes
// (visible all the way up, with their alpha), found by name or type, their stage bounds, their
// texts, and whether a touch at a point would reach a node, hit-tested as the engine's touches
// are. It reads only; it never changes the game.
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/DisplayObject.h"
#include "engine/render/Geometry.h"

namespace engine {
class Engine;
}

namespace player {

struct Shown {
  engine::DisplayObject* node = nullptr;
  float alpha = 1;  // the product of the alphas down to it
};

class Scene {
 public:
  // Reads the display list of `engine` as it stands now.
  void refresh(engine::Engine& engine);

  // The current state's type name ("" when none).
  const std::string& state() const { return state_; }
  const std::vector<Shown>& shown() const { return shown_; }
  // The shown nodes named `name` / of type `type`, in tree order.
  std::vector<Shown> named(std::string_view name) const;
  std::vector<Shown> ofType(std::string_view type) const;
  // The first shown node named `name` (null when none).
  engine::DisplayObject* first(std::string_view name) const;
  // A shown node's direct child named `name` (null when none).
  static engine::DisplayObject* child(const engine::DisplayObject* n, std::string_view name);
  // The first shown node named `name` under `root` (depth first).
  static engine::DisplayObject* under(const engine::DisplayObject* root, std::string_view name);
  // A text field's text ("" for any other node).
  static std::string textOf(const engine::DisplayObject* n);

  static engine::Rect bounds(const engine::DisplayObject* n) { return n->getBounds(nullptr); }
  static engine::Point middle(const engine::DisplayObject* n);
  // True when a touch at stage point `p` would go to `n` or to something inside it.
  bool reaches(engine::Point p, const engine::DisplayObject* n) const;
  // `n` can be tapped at its middle: shown, mostly opaque, and the touch reaches it.
  bool tappable(const engine::DisplayObject* n, float minAlpha = 0.5f) const;
  // The first shown node named `name` that can be tapped (null when none). Tap areas that are
  // see-through by design (a card's, a shield's quarters) take minAlpha 0.
  engine::DisplayObject* tappableNamed(std::string_view name, float minAlpha = 0.5f) const;
  float alphaOf(const engine::DisplayObject* n) const;

 private:
  void walk(engine::DisplayObject* n, float alpha);
  engine::Engine* engine_ = nullptr;
  std::string state_;
  std::vector<Shown> shown_;
};

}  // namespace player
