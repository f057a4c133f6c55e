#pragma once
// DrawBridge_DeckL: a left-hand deck of the drawbridge (a DrawBridge_Section).
#include "game/sprites/DrawBridge_Section.h"

class DrawBridge_DeckL : public DrawBridge_Section {
 public:
  using DrawBridge_Section::DrawBridge_Section;
  const char* typeName() const override { return "DrawBridge_DeckL"; }
};
