#pragma once
// Screen_Splash: the start-up screen on the native stage (window pixels, above the stage),
// from pictures built into the program, since it shows before the asset bundle has loaded: the
// logo centred and the copy line centred 20 px above the bottom, each in a holder, drawn at
// their own size on iOS and twice it elsewhere. It builds itself when added to the stage.
#include "engine/display/DisplayObjectContainer.h"
#include "engine/services/NativePictures.h"
#include "engine/services/Platform.h"

class Screen_Splash : public engine::DisplayObjectContainer {
 public:
  Screen_Splash(engine::NativePictures& pictures, engine::Platform platform);

  const char* typeName() const override { return "Screen_Splash"; }

 private:
  void onAddedToStage();
  engine::NativePictures& pictures_;
  engine::Platform platform_;
};
