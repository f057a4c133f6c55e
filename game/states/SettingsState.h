#pragma once
// SettingsState: the settings. Its screens come with the settings' work; until then it shows
// its backdrop and a way back to the title.
#include "game/states/BackdropState.h"

class SettingsState : public BackdropState {
 public:
  SettingsState() : BackdropState("Settings") { name = "SettingsState"; }
  const char* typeName() const override { return "SettingsState"; }
};
