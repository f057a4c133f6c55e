/*
 * Assembles the store scene and releases it once. initialize() hands over to loadScreen(), which
 * stacks background, navigator and fader in that order. Movement between screens is data: each
 * navigator item maps an event name to the id of the screen to open, so the ids used in the maps
 * must match the ones added.
 */
#include "game/states/StoreState.h"

#include <algorithm>

#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"
#include "engine/framework/Engine.h"
#include "engine/framework/StateObjects.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "game/core/ElementsSkeletonData.h"
#include "game/core/PlinkPlink.h"
#include "game/states/Screen_Equip.h"
#include "game/states/Screen_Equip_ChangeName.h"
#include "game/states/Screen_Equip_Shield.h"
#include "game/states/Screen_Equip_Skin.h"
#include "game/states/Screen_Equip_Sword.h"
#include "game/states/Screen_Store.h"
#include "game/states/StoreArt.h"

namespace {

constexpr float W = engine::kStageWidth, H = engine::kStageHeight;

using Item = engine::StackScreenItem;

}  // namespace

void StoreState::initialize() {
  GameState::initialize();
  backgroundColor = 0x000000;
  loadScreen();
}

void StoreState::loadScreen() {
  registerElementsSkeletonData();

  // The background covers the stage from its top-left corner.
  auto bg = std::make_unique<engine::Image>(store_art::texture("background"));
  bg->name = "background";
  bg->touchable = false;
  const float tw = bg->texture().width(), th = bg->texture().height();
  // Taking the larger ratio leaves no bare edge; the surplus runs off the right or the bottom. An
  // empty texture skips the division by zero.
  if (tw > 0 && th > 0) bg->setScale(std::max(H / th, W / tw));
  background_ = addChild(std::move(bg));

  auto nav =
      std::make_unique<engine::StackScreenNavigator>(engine() ? &engine()->tweens() : nullptr);
  nav->name = "store_screenNavigator";
  navigator_ = addChild(std::move(nav));
  navigator_->addScreen(
      Item::of<Screen_Store>("storeScreen", {{"equipScreen", "equipScreen"}}, false));
  auto equip = Item::of<Screen_Equip>(
      "equipScreen",
      {{"equipSword", "equipSword"}, {"equipShield", "equipShield"}, {"equipSkin", "equipSkin"}});
  // The bag must be filled before the next line, which moves the item and its properties into the
  // navigator.
  Screen_Equip::presetBag(*equip.properties);
  navigator_->addScreen(std::move(equip));
  navigator_->addScreen(Item::of<Screen_Equip_Sword>("equipSword"));
  navigator_->addScreen(Item::of<Screen_Equip_Shield>("equipShield"));
  navigator_->addScreen(Item::of<Screen_Equip_Skin>("equipSkin", {{"changeName", "changeName"}}));
  navigator_->addScreen(Item::of<Screen_Equip_ChangeName>("changeName"));
  // Comes after the items are added, since it picks the root by its id.
  navigator_->setRootScreen("storeScreen");

  addScreenFader();
  fadeIn(500);
}

void StoreState::disposeShit() {
  if (disposed_) return;
  disposed_ = true;
  engine::log("AM I GETTING DISPOSED?!?!?!");
  objects().skeletonClock().clear();
  if (PlinkPlink::dbFactory) PlinkPlink::dbFactory->clear();
  if (navigator_) {
    // The screens go while the navigator is still in place; then it is detached and the pointer
    // nulled, so navigator() gives null after release.
    navigator_->clearScreens();
    navigator_->removeFromParent();
    navigator_ = nullptr;
  }
  if (background_) {
    background_->removeFromParent();
    background_ = nullptr;
  }
  removeAllListeners();
}
