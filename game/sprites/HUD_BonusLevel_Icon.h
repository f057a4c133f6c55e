#pragma once
// HUD_BonusLevel_Icon: the icon of one bonus level, made with its sub-type and the level; its
// fill (0 to 100) starts from the record's "currentFill_" + type. Public `reference_quad`: its
// 70 x 70 touch square, centred. updateFill grows the fill and keeps the record's field up to
// date; lighting up when full, the tap that starts the bonus level and the console command
// "bonusLevel" are the icon's own rules still to come.
#include <string>

#include "engine/display/DisplayObjectContainer.h"
#include "game/sprites/ReferenceQuad.h"

class World1_InfiniteLevel;

class HUD_BonusLevel_Icon : public engine::Sprite {
 public:
  HUD_BonusLevel_Icon(std::string bonusType, World1_InfiniteLevel* level);

  // The fill grows by fill_multiplier x amount. A visible icon stops at 100 and leaves the
  // record's field as last written; below 100, or while hidden (the fill then grows without
  // limit), the fill is written to the record's "currentFill_" + type.
  void updateFill(double amount);

  const std::string type;
  static constexpr int fill_multiplier = 2;
  // 0 to 100 while visible; read from the record when the icon is made.
  int fill = 0;
  engine::Quad* reference_quad = nullptr;
  const char* typeName() const override { return "HUD_BonusLevel_Icon"; }

 private:
  World1_InfiniteLevel* level_;
};
