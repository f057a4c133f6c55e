#pragma once
// HUD_TutorialAnimation: the tutorial's full-stage overlay, built hidden, with its skeleton
// "tutorial" on the level's animation clock and its got-it button acting by step.
//
// Run-wide step (class-wide; see GamePlayManager.h): sequence, "start" at first.
#include <string>

#include "engine/ui/Screen.h"

class HUD_TutorialAnimation : public engine::Screen {
 public:
  HUD_TutorialAnimation() {
    name = "tutorial_animation";
    visible = false;
  }

  static inline std::string sequence = "start";

  void showStartAnimation() {}
  void showHelpPlinkAnimation() {}
  void showBunntailRightScreen() {}
  void showPurrpawLeftScreen() {}
  void putUp_tutBridgeSign() {}

  const char* typeName() const override { return "HUD_TutorialAnimation"; }
};
