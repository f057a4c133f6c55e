#pragma once
// KnightInRow: a knight's view in its row (Bunntail_Basic_InRow, Purrpaw_Basic_InRow): a
// transparent 45 x 54 quad whose centre is the view's origin, the knight's centre.
#include "game/sprites/ReferenceQuad.h"

template <class Knight>
class KnightInRow : public engine::Sprite {
 public:
  explicit KnightInRow(Knight* knight, const char* viewName) : knight_(knight) {
    name = viewName;
    _reference_quad = addReferenceQuad(*this, 45, 54, "reference_quad");
  }
  engine::Quad* reference_quad() const { return _reference_quad; }

 protected:
  Knight* knight_;

 private:
  engine::Quad* _reference_quad;
};
