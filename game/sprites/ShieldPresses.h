#pragma once
// ShieldPresses: the press mechanics of the shield menus (the game-over shields, the pause
// shield). A menu is cut into pieces; each piece is a transparent touch quad of the piece's name
// (alpha 0, still hit by touches) over a child skeleton drawn in a slot of the menu's skeleton.
//
// Promises:
// - A quad stops every touch event it hears. While the owner says the menu answers
//   (Hooks::answering), "began" plays the piece's "down" once and "ended", wherever the finger
//   is then, runs Hooks::released and plays the piece's "up" once; the piece acts (Hooks::act)
//   when that "up" completes, so the action comes once the piece has sprung back. "moved" does
//   nothing.
// - A piece waits for one "up" at a time; dropPending() forgets every press still waiting, so
//   an "up" that completes afterwards acts on nothing.
// - A piece without its child skeleton (or whose skeleton has no "up") acts as soon as its touch
//   ends.
//
// Lifetime: owned by the menu; the hearers it adds to the quads and the child skeletons end
// with it.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Events.h"
#include "engine/display/DisplayObject.h"

namespace engine {
class Armature;
class DisplayObjectContainer;
class Quad;
}  // namespace engine

class ShieldPresses : public engine::Object {
 public:
  struct Piece {
    const char* name;   // of the quad and of the child skeleton
    const char* slot;   // of the menu's skeleton that holds the child skeleton
    engine::Rect area;  // the quad, in the menu's space
    engine::Armature* armature = nullptr;
    engine::Quad* quad = nullptr;
  };
  struct Hooks {
    std::function<bool()> answering;                  // whether the quads answer touches now
    std::function<void(const Piece&)> released = {};  // a press let go, before its "up"
    std::function<void(const Piece&)> act;            // what the piece does
  };

  ShieldPresses(std::vector<Piece> pieces, Hooks hooks);
  ~ShieldPresses() override;

  // Adds the quads to `menu` in the pieces' order.
  void addQuads(engine::DisplayObjectContainer& menu);
  // Takes each piece's child skeleton from its slot of `skeleton` (null: none). Answers the
  // names of the pieces left without a skeleton that has "up".
  std::vector<std::string> findArmatures(engine::Armature* skeleton);
  // The child skeleton of the piece of that name, or null.
  engine::Armature* armature(const std::string& name) const;
  std::vector<Piece>& pieces() { return pieces_; }
  void dropPending();

 private:
  void onTouch(const engine::Event& e);
  void onUpComplete(const engine::Event& e);
  Piece* pieceNamed(const std::string& name);

  std::vector<Piece> pieces_;
  Hooks hooks_;
};

// Whether `a` exists and has the animation `animation`.
bool hasAnimation(const engine::Armature* a, const char* animation);
