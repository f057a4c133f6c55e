/*
 * Shows a plain captioned screen whose one way out is its button. The scene is built back to
 * front, so the fader added last covers the rest while it clears. A press on the button runs the
 * whole way out in one handler, ending with the state change.
 */
#include "game/states/BackdropState.h"

#include "engine/assets/AssetManager.h"
#include "engine/display/DisplayEvents.h"
#include "engine/display/Image.h"
#include "engine/display/TextField.h"
#include "engine/framework/Engine.h"
#include "game/core/PlinkPlink.h"
#include "game/states/Backdrop.h"
#include "game/states/MainMenuState.h"

namespace {
constexpr float W = engine::kStageWidth, H = engine::kStageHeight;

engine::TextureRegion texture(const char* name) {
  if (!PlinkPlink::assetManager) return {};
  const engine::TextureRegion* t = PlinkPlink::assetManager->getTexture(name);
  return t ? *t : engine::TextureRegion{};
}
}  // namespace

BackdropState::BackdropState(std::string caption) : caption_(std::move(caption)) {}

void BackdropState::initialize() {
  GameState::initialize();
  backgroundColor = 0x000000;
  addChild(makeBackdrop());

  auto caption = std::make_unique<engine::TextField>(engine()->fonts(), W, 120, caption_,
                                                     "chaloops_bold", 60, 0xFFFFFF);
  caption->name = "caption";
  caption->touchable = false;
  // The caption's box is 120 high, so it ends at the stage's middle and the button starts 40 below
  // that.
  caption->y = H / 2 - 120;
  addChild(std::move(caption));

  auto exit = std::make_unique<engine::Button>(texture("elements_tutSession_btn_exit"));
  exit->name = "btn_exit";
  exit->x = W / 2 - exit->width() / 2;
  exit->y = H / 2 + 40;
  btn_exit = addChild(std::move(exit));
  btn_exit->addEventListener(engine::display_events::kTriggered, this, &BackdropState::onExit);

  addScreenFader();
  fadeIn(500);
}

void BackdropState::onExit() {
  // Unhooked first, so a second press during the change cannot save and change state again.
  btn_exit->removeEventListener(engine::display_events::kTriggered, this, &BackdropState::onExit);
  engine()->sounds().pauseAll();
  engine()->sounds().stopAll();
  if (PlinkPlink::saveGame) PlinkPlink::saveGame->save();
  PlinkPlink::flushSaveQueue();
  // Played after stopAll, which would otherwise silence it at once.
  engine()->sounds().playSound("btn_negative_exit");
  if (PlinkPlink::app) PlinkPlink::app->changeState(std::make_unique<MainMenuState>());
}

void BackdropState::disposeShit() {
  // A repeated call ends here, so the listener is taken off once by this method.
  if (disposed_) return;
  disposed_ = true;
  if (btn_exit)
    btn_exit->removeEventListener(engine::display_events::kTriggered, this, &BackdropState::onExit);
}
