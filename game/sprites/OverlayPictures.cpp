/*
 * Looks up overlay art by name and wraps it in pictures; centredPicture builds on overlayPicture,
 * which builds on overlayTexture, so all three share one search order.
 */
#include "game/sprites/OverlayPictures.h"

#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "game/core/PlinkPlink.h"

const engine::TextureRegion* overlayTexture(const std::string& name) {
  if (PlinkPlink::assetManager)
    if (const engine::TextureRegion* t = PlinkPlink::assetManager->getTexture(name)) return t;
  return PlinkPlink::dbFactory ? PlinkPlink::dbFactory->getTexture(name) : nullptr;
}

std::unique_ptr<engine::Image> overlayPicture(const std::string& texture, const char* who) {
  const engine::TextureRegion* t = overlayTexture(texture);
  if (!t) engine::log(who, ": no texture \"", texture, "\"; its picture stays empty");
  auto img = std::make_unique<engine::Image>(t ? *t : engine::TextureRegion{});
  img->name = texture;
  img->touchable = false;
  return img;
}

std::unique_ptr<engine::Image> centredPicture(const std::string& texture, const char* who) {
  auto img = overlayPicture(texture, who);
  // The pivot is worked out once from the present size; a later texture of another size would need
  // it set again.
  img->pivotX = img->width() / 2;
  img->pivotY = img->height() / 2;
  return img;
}
