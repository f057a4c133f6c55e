#pragma once
// Bunntail_Basic_InRow: a bunntail knight's view in its row (a KnightInRow).
#include "game/sprites/KnightInRow.h"

class Bunntail_Basic;

class Bunntail_Basic_InRow : public KnightInRow<Bunntail_Basic> {
 public:
  explicit Bunntail_Basic_InRow(Bunntail_Basic* knight) : KnightInRow(knight, "bunntail_inRow") {}
  Bunntail_Basic* bunntail() const { return knight_; }
};
