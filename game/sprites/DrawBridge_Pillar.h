#pragma once
// DrawBridge_Pillar: a pillar of the drawbridge (a DrawBridge_Section), drawn by the skeleton
// "pillar".
#include "game/sprites/DrawBridge_Section.h"

class DrawBridge_Pillar : public DrawBridge_Section {
 public:
  static constexpr Kind kKind = {"pillar", {"pillar", nullptr}, 2, 35, false};
  DrawBridge_Pillar(DrawBridge_Basic* bridge, int number)
      : DrawBridge_Section(bridge, number, kKind) {}
  const char* typeName() const override { return "DrawBridge_Pillar"; }
};
