#pragma once
// DrawBridge_DeckR: a right-hand deck of the drawbridge (a DrawBridge_Section).
#include "game/sprites/DrawBridge_Section.h"

class DrawBridge_DeckR : public DrawBridge_Section {
 public:
  using DrawBridge_Section::DrawBridge_Section;
  const char* typeName() const override { return "DrawBridge_DeckR"; }
};
