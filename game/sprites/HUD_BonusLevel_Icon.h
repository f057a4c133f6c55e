#pragma once
// HUD_BonusLevel_Icon: the icon of one bonus level, made with its sub-type and the level; its
// fill (0 to 100) starts from the record's "currentFill_" + type. Public `reference_quad`: its
// 70 x 70 touch square, centred. Growing the fill, becoming a button and the console command
// "bonusLevel" are the icon's own rules.
#include <string>

#include "engine/display/DisplayObjectContainer.h"
#include "game/sprites/ReferenceQuad.h"

class World1_InfiniteLevel;

class HUD_BonusLevel_Icon : public engine::Sprite {
 public:
  HUD_BonusLevel_Icon(std::string bonusType, World1_InfiniteLevel* level)
      : type(std::move(bonusType)), level_(level) {
    name = "bonusLvl_icon_" + type;
    reference_quad = addReferenceQuad(*this, 70, 70, "reference_quad");
  }

  void updateFill(double amount) {}

  const std::string type;
  engine::Quad* reference_quad = nullptr;
  const char* typeName() const override { return "HUD_BonusLevel_Icon"; }

 private:
  World1_InfiniteLevel* level_;
};
