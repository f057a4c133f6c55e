#pragma once
// Knight_InRow and Knight_InState: a knight's two views. The in-row view (in its row) is a
// transparent 45 x 54 quad centred on its origin, the knight's centre, with the knight's shadow
// 5 px above the quad's bottom edge and the skeleton's feet on that edge. The flight view (the
// knight object's only child) has its pivot at x 22.5 only: its x is the knight's centre and its
// y the knight's top edge.
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Quad.h"

class Knight_Basic;

class Knight_InRow : public engine::Sprite {
 public:
  Knight_InRow(Knight_Basic* knight, const char* viewName);
  engine::Quad* reference_quad() const { return _reference_quad; }
  engine::DisplayObject* shadow() const { return shadow_; }
  Knight_Basic* knight() const { return knight_; }
  // The knight back in the row: group 7, skeleton here standing, shadow shown.
  void animateEnterRow();
  // At a launch the shadow shrinks and fades in 0.5 s.
  void animateShadow();

 private:
  Knight_Basic* knight_;
  engine::Quad* _reference_quad;
  engine::DisplayObject* shadow_ = nullptr;
};

class Knight_InState : public engine::Sprite {
 public:
  Knight_InState(Knight_Basic* knight, const char* viewName);
  engine::Quad* reference_quad() const { return _reference_quad; }
  Knight_Basic* knight() const { return knight_; }
  void animateJump();
  // "plink" or "jeeb".
  void animateHit(const std::string& hitType);

 private:
  Knight_Basic* knight_;
  engine::Quad* _reference_quad;
};
