#pragma once
// Row_Purrpaws: the launch row of the purrpaws, in a band just below the row line (standing at the
// row line), made by the level inside the scene object "row_purrpaws". When it first joins the
// stage it places itself and builds its touch area `reference_quad` (W x H x 200/750, transparent,
// named "row_purrpaws"). It hears "newPurrpawRequested" for the whole level and "trumpetsPlayed"
// until the first one. Picking, dragging, launching, the slots and the knights themselves are the
// row's own rules; until they come initializePurrpaws only records the count asked for.
#include <string>
#include <vector>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Quad.h"

class Purrpaw_Basic;
class World1_InfiniteLevel;

class Row_Purrpaws : public engine::Sprite {
 public:
  explicit Row_Purrpaws(World1_InfiniteLevel* level);

  // Creates and places `count` knights of the row (a game mode's start).
  void initializePurrpaws(int count) { purrpawsRequested = count; }
  // "newPurrpawRequested": the first unlocked knight not yet in the row joins it.
  void activateAPurrpaw() {}
  // "trumpetsPlayed": the idles become dances.
  void onTrumpetsPlayed();

  engine::Quad* reference_quad = nullptr;
  // The knights standing in the row, in pick order, and every knight of the row in creation order.
  std::vector<Purrpaw_Basic*> purrpaws_array;
  std::vector<Purrpaw_Basic*> purrpaws_array_ALL;
  bool isOnTouch = false;
  bool trumpetsHeard = false;
  // The count the last initializePurrpaws asked for (-1: none yet).
  int purrpawsRequested = -1;

  const char* typeName() const override { return "Row_Purrpaws"; }

 private:
  void onAddedToStage();
  World1_InfiniteLevel* level_;
};
