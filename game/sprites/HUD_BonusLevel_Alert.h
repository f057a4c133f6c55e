#pragma once
// HUD_BonusLevel_Alert ("bonusLevel_alert"): the announcement of a bonus level, in the level's
// alerts holder; play goes on under it and it takes no touches. It builds the first time it
// joins the stage and hides: the skeleton "bonusLevel_popUp" at (W/2, 200) on the main skeleton
// clock, and one caption per bonus-level type ("elements_bonusLevel_copy_" + type, centred at
// (W/2, H/2 - 150)), all hidden.
//
// animateAppear(type): the fanfare "bonusLevel_appear" with the music ducked (OverlayParts.h);
// "base", one of six exclamations on "message1", the alert and the skeleton shown, "appear".
// When "appear" completes the skeleton plays "disappear" (and hides at its end) while the type's
// caption fades in (0.6 s); 4000 ms after the fade-in, while the alert is on the stage, the
// caption fades out (0.3 s) and the caption and the alert hide. Without the skeleton (logged) the
// caption comes at once.
#include <string>

#include "engine/display/DisplayObjectContainer.h"

namespace engine {
class Armature;
class ArmatureDisplay;
class Image;
}  // namespace engine

class World1_InfiniteLevel;

class HUD_BonusLevel_Alert : public engine::Sprite {
 public:
  static constexpr double kCaptionInMs = 600;
  static constexpr double kCaptionHoldMs = 4000;
  static constexpr double kCaptionOutMs = 300;

  explicit HUD_BonusLevel_Alert(World1_InfiniteLevel* level);

  void animateAppear(const std::string& bonusLevel_type);

  engine::Image* bonusLVLSession_copy_drawbridge = nullptr;
  engine::Image* bonusLVLSession_copy_jeebjeeb = nullptr;
  engine::Image* bonusLVLSession_copy_bunntail = nullptr;
  engine::Image* bonusLVLSession_copy_purrpaw = nullptr;
  engine::Image* bonusLVLSession_copy_warriorOfWuv = nullptr;
  engine::Image* bonusLVLSession_copy_bossjeeb = nullptr;
  // The caption of a type, or null.
  engine::Image* caption(const std::string& type) const;
  engine::ArmatureDisplay* skeletonDisplay() const { return skeleton_; }
  const char* typeName() const override { return "HUD_BonusLevel_Alert"; }

 private:
  void build();
  void onSkeletonComplete(const engine::Event& e);
  void showCaption();

  World1_InfiniteLevel* level_;
  engine::ArmatureDisplay* skeleton_ = nullptr;
  std::string type_;
};
