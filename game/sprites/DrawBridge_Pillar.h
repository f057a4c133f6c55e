#pragma once
// DrawBridge_Pillar: a pillar of the drawbridge (a DrawBridge_Section).
#include "game/sprites/DrawBridge_Section.h"

class DrawBridge_Pillar : public DrawBridge_Section {
 public:
  using DrawBridge_Section::DrawBridge_Section;
  const char* typeName() const override { return "DrawBridge_Pillar"; }
};
