#pragma once
// Purrpaw_Basic_InRow: a purrpaw knight's view in its row (a KnightInRow).
#include "game/sprites/KnightInRow.h"

class Purrpaw_Basic;

class Purrpaw_Basic_InRow : public KnightInRow<Purrpaw_Basic> {
 public:
  explicit Purrpaw_Basic_InRow(Purrpaw_Basic* knight) : KnightInRow(knight, "purrpaw_inRow") {}
  Purrpaw_Basic* purrpaw() const { return knight_; }
};
