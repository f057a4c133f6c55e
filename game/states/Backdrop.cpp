#include "game/states/Backdrop.h"

#include "engine/assets/AssetManager.h"
#include "game/core/PlinkPlink.h"

std::unique_ptr<engine::Image> makeBackdrop() {
  const engine::TextureRegion* t =
      PlinkPlink::assetManager ? PlinkPlink::assetManager->getTexture("background") : nullptr;
  auto bg = std::make_unique<engine::Image>(t ? *t : engine::TextureRegion{});
  bg->name = "background_image";
  bg->touchable = false;
  if (bg->height() > 0) bg->setScale(float(engine::kStageHeight) / bg->height());
  bg->x = (float(engine::kStageWidth) - bg->width()) / 2;
  return bg;
}
