/*
 * Makes the background picture from the shared asset manager's "background" texture, taking scale
 * and position from the texture's own size.
 */
#include "game/states/Backdrop.h"

#include "engine/assets/AssetManager.h"
#include "engine/render/StageSize.h"
#include "game/core/PlinkPlink.h"

std::unique_ptr<engine::Image> makeBackdrop() {
  const engine::TextureRegion* t =
      PlinkPlink::assetManager ? PlinkPlink::assetManager->getTexture("background") : nullptr;
  auto bg = std::make_unique<engine::Image>(t ? *t : engine::TextureRegion{});
  bg->name = "background_image";
  bg->touchable = false;
  const float h = bg->texture().height(), w = bg->texture().width();
  // A height of 0 would divide by zero, so the scale then stays 1.
  const float scale = h > 0 ? float(engine::kStageHeight) / h : 1;
  bg->setScale(scale);
  bg->x = (float(engine::kStageWidth) - w * scale) / 2;
  return bg;
}
