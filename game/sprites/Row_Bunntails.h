#pragma once
// Row_Bunntails: the launch row of the bunntails (a LaunchRow), in a band just above the row line
// (its pivot on its bottom edge, standing at the row line), made by the level inside the scene
// object "row_bunntails"; its touch area is named "row_bunntails". It hears
// "newBunntailRequested" for the whole level (also the console's "requestBunntail") and
// "trumpetsPlayed" until the first one.
#include "game/elements/Bunntail_Basic.h"
#include "game/sprites/LaunchRow.h"

class Row_Bunntails : public LaunchRow<Bunntail_Basic> {
 public:
  static const RowKind kKind;
  explicit Row_Bunntails(World1_InfiniteLevel* level) : LaunchRow(kKind, level) {
    name = "Row_Bunntails";
  }

  // Fills the row with its first knights (a game mode's start).
  void initializeBunntails(int allowedAmmo) { fill(allowedAmmo); }
  // "newBunntailRequested": the first unlocked knight not yet in the row joins it.
  void activateABunntail() { activateOne(); }

  // The knights standing in the row, in pick order, and every knight of the row in creation order.
  std::vector<Bunntail_Basic*>& bunntails_array = standing;
  std::vector<Bunntail_Basic*>& bunntails_array_ALL = all;
  Bunntail_Basic*& nearest_bunntail = nearest;

  int& bunntailsRequested = requested;

  const char* typeName() const override { return "Row_Bunntails"; }
};
