/*
 * Builds the settings scene from back to front and takes it down once. The skeleton data is
 * registered before the settings screen is created, and the fader comes last so that it covers
 * both.
 */
#include "game/states/SettingsState.h"

#include <algorithm>

#include "engine/assets/AssetManager.h"
#include "engine/audio/SoundManager.h"
#include "engine/display/Image.h"
#include "engine/framework/Engine.h"
#include "engine/framework/StateObjects.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "game/core/ElementsSkeletonData.h"
#include "game/core/PlinkPlink.h"
#include "game/states/Screen_Settings.h"

SettingsState::SettingsState() {
  name = "SettingsState";
}

void SettingsState::initialize() {
  GameState::initialize();
  backgroundColor = 0x000000;
  registerElementsSkeletonData();

  const engine::TextureRegion* t =
      PlinkPlink::assetManager ? PlinkPlink::assetManager->getTexture("background") : nullptr;
  auto bg = std::make_unique<engine::Image>(t ? *t : engine::TextureRegion{});
  bg->name = "background_image";
  bg->touchable = false;
  const float w = bg->texture().width(), h = bg->texture().height();
  // The larger ratio covers both directions: if the stage is twice the texture's width and three
  // times its height, the scale is 3. An empty texture is left unscaled, which avoids dividing by
  // zero.
  if (w > 0 && h > 0)
    bg->setScale(std::max(float(engine::kStageHeight) / h, float(engine::kStageWidth) / w));
  background_image = addChild(std::move(bg));

  settings_screen = addChild(std::make_unique<Screen_Settings>());
  addScreenFader();
  fadeIn(500);
}

void SettingsState::disposeShit() {
  if (disposed_) return;
  disposed_ = true;
  if (engine()) engine()->sounds().stopAll();
  objects().skeletonClock().clear();
  if (PlinkPlink::dbFactory) PlinkPlink::dbFactory->clear();
  if (background_image) background_image->removeFromParent();
  background_image = nullptr;
  // The screen stays a child here; only its own release runs.
  if (settings_screen) settings_screen->disposeShit();
}
