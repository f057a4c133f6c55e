#pragma once
// DrawBridge_DeckL: a left-hand deck of the drawbridge (a DrawBridge_Section), drawn by the
// skeleton "deckL".
#include "game/sprites/DrawBridge_Section.h"

class DrawBridge_DeckL : public DrawBridge_Section {
 public:
  static constexpr Kind kKind = {"deckL", {"brickL", "brickR"}, 3, 25, true};
  DrawBridge_DeckL(DrawBridge_Basic* bridge, int number)
      : DrawBridge_Section(bridge, number, kKind) {}
  const char* typeName() const override { return "DrawBridge_DeckL"; }
};
