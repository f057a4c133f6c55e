#pragma once
// Screen_Settings: the settings screen (music and effects mute and volume, level reset,
// credits). Its controls are the settings' own rules.
#include "engine/ui/Screen.h"

class Screen_Settings : public engine::Screen {
 public:
  Screen_Settings() { name = "settingsScreen"; }
  // The confirmed level reset.
  void resetLVL() {}
  const char* typeName() const override { return "Screen_Settings"; }
};
