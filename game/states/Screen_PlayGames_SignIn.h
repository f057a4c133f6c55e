#pragma once
// Screen_PlayGames_SignIn: the Android sign-in screen on the native stage, shown when Play
// Games cannot sign the player in silently: the sign-in text 100 px above the centre and the
// button `btn_GSignIn` 100 px below it, both at twice their pictures' size. The application
// listens for the end of a touch on the button; the screen has no handler of its own.
#include "engine/display/DisplayObjectContainer.h"
#include "engine/services/NativeButton.h"
#include "engine/services/NativePictures.h"

class Screen_PlayGames_SignIn : public engine::DisplayObjectContainer {
 public:
  explicit Screen_PlayGames_SignIn(engine::NativePictures& pictures);

  // Made with the screen, placed when it is added to the stage.
  engine::NativeButton* btn_GSignIn = nullptr;

  const char* typeName() const override { return "Screen_PlayGames_SignIn"; }

 private:
  void onAddedToStage();
  engine::NativePictures& pictures_;
};
