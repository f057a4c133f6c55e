// The two screens of the native stage shown before the bundle has loaded.
#include "engine/display/DisplayEvents.h"
#include "engine/display/Image.h"
#include "engine/framework/Engine.h"
#include "engine/framework/State.h"
#include "engine/services/NativeStage.h"
#include "game/core/PlinkPlink.h"
#include "game/states/Screen_PlayGames_SignIn.h"
#include "game/states/Screen_Splash.h"

namespace {

// The native stage's size in window pixels (the stage's when there is none).
void nativeSize(float& w, float& h) {
  // The stage's constants are set first and replaced only when a native stage exists, so both
  // values are filled in either way.
  w = float(engine::kStageWidth);
  h = float(engine::kStageHeight);
  if (PlinkPlink::nativeStage) {
    w = float(PlinkPlink::nativeStage->stageWidth());
    h = float(PlinkPlink::nativeStage->stageHeight());
  }
}

}  // namespace

Screen_Splash::Screen_Splash(engine::NativePictures& pictures, engine::Platform platform)
    : pictures_(pictures), platform_(platform) {
  name = "splash_screen";
  // The pictures are placed once the screen is on the stage, not in the constructor.
  addEventListener(engine::display_events::kAddedToStage, this, &Screen_Splash::onAddedToStage);
}

void Screen_Splash::onAddedToStage() {
  // Removed at once, so adding the screen to a stage again does not build a second set of
  // pictures.
  removeEventListener(engine::display_events::kAddedToStage, this, &Screen_Splash::onAddedToStage);
  float sw, sh;
  nativeSize(sw, sh);
  const float scale = platform_ == engine::Platform::IOS ? 1.f : 2.f;
  // Smoothing is asked for only when the picture is enlarged; at scale 1 it is drawn at its own
  // size.
  const bool smoothed = scale != 1;
  auto place = [&](const char* picture, bool atBottom) {
    auto holder = std::make_unique<engine::DisplayObjectContainer>();
    holder->name = std::string(picture) + "_holder";
    auto img = std::make_unique<engine::Image>(pictures_.picture(picture, smoothed));
    img->name = picture;
    img->setScale(scale);
    // Sizes from the picture: an object without a parent measures in its own space.
    const float w = img->texture().width() * scale, h = img->texture().height() * scale;
    // A 300 x 100 picture at scale 2 measures 600 x 200. In a 1280 x 720 window its holder goes to
    // x 340, with y 260 when centred or 500 at the bottom, which leaves 20 below it.
    holder->x = sw / 2 - w / 2;
    holder->y = atBottom ? sh - h - 20 : sh / 2 - h / 2;
    holder->addChild(std::move(img));
    addChild(std::move(holder));
  };
  place("splash_logo", false);
  place("splash_copy", true);
}

// Makes the button at once, so btn_GSignIn can be used before the screen is shown, and leaves all
// placing to onAddedToStage.
Screen_PlayGames_SignIn::Screen_PlayGames_SignIn(engine::NativePictures& pictures)
    : pictures_(pictures) {
  name = "signIn_screen";
  auto button = engine::NativeButton::fromPicture(pictures_.picture("signIn_button"),
                                                  pictures_.picture("signIn_button", true), 2);
  button->name = "btn_GSignIn";
  // Taken before the move; the screen owns the button, and this plain pointer is good while the
  // button stays its child.
  btn_GSignIn = button.get();
  addChild(std::move(button));
  addEventListener(engine::display_events::kAddedToStage, this,
                   &Screen_PlayGames_SignIn::onAddedToStage);
}

void Screen_PlayGames_SignIn::onAddedToStage() {
  // The text is created below, so hearing this event again would add it twice.
  removeEventListener(engine::display_events::kAddedToStage, this,
                      &Screen_PlayGames_SignIn::onAddedToStage);
  // Shown before any state is current: the stage's own colour.
  if (PlinkPlink::engine) PlinkPlink::engine->stageColor = 0x000000;
  float sw, sh;
  nativeSize(sw, sh);
  auto text = std::make_unique<engine::Image>(pictures_.picture("signIn_text", true));
  text->name = "signIn_text";
  text->setScale(2);
  // At scale 2 half the drawn width equals the texture's own width: a texture 200 wide is drawn
  // 400 wide and starts 200 left of the middle. The height works the same way, with 100 more
  // upward.
  text->x = sw / 2 - text->texture().width();
  text->y = sh / 2 - text->texture().height() - 100;
  // Index 0 puts the text behind the button, which the constructor has already added.
  addChildAt(std::move(text), 0);
  const engine::Rect area = btn_GSignIn->hitArea();
  btn_GSignIn->x = sw / 2 - area.width / 2;
  // The button is centred by its hit area and moved 100 down, as the text was moved 100 up, which
  // keeps the two apart around the middle.
  btn_GSignIn->y = sh / 2 - area.height / 2 + 100;
}
