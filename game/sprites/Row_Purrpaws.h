#pragma once
// Row_Purrpaws: the launch row of the purrpaws (a LaunchRow), in a band just below the row line
// (standing at the row line), made by the level inside the scene object "row_purrpaws"; its touch
// area is named "row_purrpaws". It hears "newPurrpawRequested" for the whole level (also the
// console's "requestPurrpaw") and "trumpetsPlayed" until the first one.
#include "game/elements/Purrpaw_Basic.h"
#include "game/sprites/LaunchRow.h"

class Row_Purrpaws : public LaunchRow<Purrpaw_Basic> {
 public:
  static const RowKind kKind;
  explicit Row_Purrpaws(World1_InfiniteLevel* level) : LaunchRow(kKind, level) {
    name = "Row_Purrpaws";
  }

  void initializePurrpaws(int allowedAmmo) { fill(allowedAmmo); }
  void activateAPurrpaw() { activateOne(); }

  std::vector<Purrpaw_Basic*>& purrpaws_array = standing;
  std::vector<Purrpaw_Basic*>& purrpaws_array_ALL = all;
  Purrpaw_Basic*& nearest_purrpaw = nearest;

  int& purrpawsRequested = requested;

  const char* typeName() const override { return "Row_Purrpaws"; }
};
