#pragma once
// BackdropState: a state that shows only the backdrop, a caption and an exit button back to
// the title, fading in over 0.5 s. The store and the settings stand on it until
// their own screens are built. The exit button stops every sound, saves and flushes the
// record, plays "btn_negative_exit" and goes back to a new MainMenuState through changeState.
#include <string>

#include "engine/display/Button.h"
#include "game/states/GameState.h"

class BackdropState : public GameState {
 public:
  explicit BackdropState(std::string caption);
  void initialize() override;
  void disposeShit() override;

  engine::Button* btn_exit = nullptr;

 private:
  void onExit();
  std::string caption_;
  bool disposed_ = false;
};
