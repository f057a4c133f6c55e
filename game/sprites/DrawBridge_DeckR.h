#pragma once
// DrawBridge_DeckR: a right-hand deck of the drawbridge (a DrawBridge_Section), drawn by the
// skeleton "deckR".
#include "game/sprites/DrawBridge_Section.h"

class DrawBridge_DeckR : public DrawBridge_Section {
 public:
  static constexpr Kind kKind = {"deckR", {"brickL", "brickR"}, 3, 25, true};
  DrawBridge_DeckR(DrawBridge_Basic* bridge, int number)
      : DrawBridge_Section(bridge, number, kKind) {}
  const char* typeName() const override { return "DrawBridge_DeckR"; }
};
