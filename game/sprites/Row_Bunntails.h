#pragma once
// Row_Bunntails: the launch row of the bunntails, in a band just above the row line (its pivot on
// its bottom edge, standing at the row line), made by the level inside the scene object
// "row_bunntails". When it first joins the stage it places itself and builds its touch area
// `reference_quad` (W x H x 200/750, transparent, named "row_bunntails"). It hears
// "newBunntailRequested" for the whole level and "trumpetsPlayed" until the first one. Picking,
// dragging, launching, the slots and the knights themselves are the row's own rules; until they
// come initializeBunntails only records the count asked for.
#include <string>
#include <vector>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Quad.h"

class Bunntail_Basic;
class World1_InfiniteLevel;

class Row_Bunntails : public engine::Sprite {
 public:
  explicit Row_Bunntails(World1_InfiniteLevel* level);

  // Creates and places `count` knights of the row (a game mode's start).
  void initializeBunntails(int count) { bunntailsRequested = count; }
  // "newBunntailRequested": the first unlocked knight not yet in the row joins it.
  void activateABunntail() {}
  // "trumpetsPlayed": the idles become dances.
  void onTrumpetsPlayed();

  engine::Quad* reference_quad = nullptr;
  // The knights standing in the row, in pick order, and every knight of the row in creation order.
  std::vector<Bunntail_Basic*> bunntails_array;
  std::vector<Bunntail_Basic*> bunntails_array_ALL;
  bool isOnTouch = false;
  bool trumpetsHeard = false;
  // The count the last initializeBunntails asked for (-1: none yet).
  int bunntailsRequested = -1;

  const char* typeName() const override { return "Row_Bunntails"; }

 private:
  void onAddedToStage();
  World1_InfiniteLevel* level_;
};
