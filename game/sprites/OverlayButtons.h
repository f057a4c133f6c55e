#pragma once
// The picture buttons of the level-up screen and the bonus results: no label, the pivot at the
// bottom centre, the art from the loaded textures or the skeleton atlas (OverlayPictures.h).
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/display/Button.h"
#include "game/sprites/OverlayPictures.h"

template <class B>
std::unique_ptr<B> overlayButton(const char* name, const std::string& texture, float x, float y,
                                 const char* who) {
  const engine::TextureRegion* t = overlayTexture(texture);
  if (!t) engine::log(who, ": no texture \"", texture, "\" for ", name, "; the button is bare");
  auto b = std::make_unique<B>(t ? *t : engine::TextureRegion{});
  b->name = name;
  b->pivotX = b->width() / 2;
  b->pivotY = b->height();
  b->x = x;
  b->y = y;
  return b;
}
