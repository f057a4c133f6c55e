#pragma once
// SettingsState: the settings, entered from the title through the state change. Its start
// registers the skeleton data and atlases under "elements" where absent, puts the texture
// "background" under everything (scaled uniformly to cover the stage), the settings screen
// "settings_screen" over it and the fader on top, faded from opaque to clear over 0.5 s. Its
// release stops every sound, clears the skeleton clock, empties the skeletal factory and lets
// go of the backdrop and of every control's listeners; it may be asked for more than once.
#include "game/states/GameState.h"

class Screen_Settings;
namespace engine {
class Image;
}

class SettingsState : public GameState {
 public:
  SettingsState();

  void initialize() override;
  void disposeShit() override;

  Screen_Settings* settings_screen = nullptr;
  engine::Image* background_image = nullptr;

  const char* typeName() const override { return "SettingsState"; }

 private:
  bool disposed_ = false;
};
