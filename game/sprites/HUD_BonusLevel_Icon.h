#pragma once
// HUD_BonusLevel_Icon ("bonusLevel_icon"): the gauge and button of one bonus level, made with its
// type and the level. The level stands the six icons at the bottom right (Part of the HUD build)
// and shows those whose type is unlocked.
//
// Looks: the skeleton "icon_bonusLevel" (main skeleton clock, no touches), its slots "icon" and
// "fill" showing "elements_icon_bonusLevel_" + type + "_icon" / "_fill"; the gauge is the
// animation "disabled" stopped at the frame equal to the fill (a fill past its last frame, which
// only a hidden icon reaches, shows the last frame); "activated" lights the full icon.
// Public `reference_quad`: the 70 x 70 touch square, centred.
//
// Promises:
// - The fill starts from the record's "currentFill_" + type.
// - updateFill(amount): the fill grows by fill_multiplier x amount. At 100 or more while the
//   icon itself is visible (the holder's visibility does not matter) the fill stays at 100 and
//   the icon activates once ("activated", touches on, isEnabled, "bonusLevel_iconEnabled" panned
//   by the icon's x), leaving the record's field as last written; an active icon that fills on
//   stays as it is. Otherwise the gauge shows the fill and the fill is written to the record.
// - A tap on an active icon (began: scaled to 0.9; ended: back to 1) that ends inside the quad
//   plays "btn_positive_enter", empties the gauge (fill 0, not written until the next
//   updateFill), ends the activation and sends "bonusLevelTriggered" with the type; ending
//   elsewhere leaves it active. Handled touches go no further.
// - The console command "bonusLevel" sends "bonusLevelTriggered" with "jeebjeeb" (the level
//   replaces it with its own when it registers its commands after its icons).
#include <string>

#include "engine/display/DisplayObjectContainer.h"
#include "game/sprites/ReferenceQuad.h"

namespace engine {
class Armature;
class ArmatureDisplay;
}  // namespace engine

class World1_InfiniteLevel;

class HUD_BonusLevel_Icon : public engine::Sprite {
 public:
  HUD_BonusLevel_Icon(std::string bonusType, World1_InfiniteLevel* level);

  void updateFill(double amount);

  const std::string type;
  static constexpr int fill_multiplier = 2;
  // 0 to 100 while visible; read from the record when the icon is made.
  int fill = 0;
  bool isEnabled = false;
  engine::Quad* reference_quad = nullptr;
  // The skeleton, or null without one.
  engine::Armature* skeleton() const;
  const char* typeName() const override { return "HUD_BonusLevel_Icon"; }

 private:
  void showGauge();
  void activate();
  void onTouch(const engine::Event& e);

  World1_InfiniteLevel* level_;
  engine::ArmatureDisplay* skeleton_ = nullptr;
};
