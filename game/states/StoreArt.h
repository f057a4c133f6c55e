#pragma once
// The store family's pictures and sounds: a texture by name from the asset manager (a missing
// one is empty, with one log line naming it) and a sound played by id.
#include <string>

#include "engine/assets/AssetManager.h"
#include "engine/audio/SoundManager.h"
#include "engine/core/Log.h"
#include "engine/framework/Engine.h"
#include "game/core/PlinkPlink.h"

namespace store_art {

inline engine::TextureRegion texture(const std::string& name) {
  if (!PlinkPlink::assetManager) return {};
  const engine::TextureRegion* t = PlinkPlink::assetManager->getTexture(name);
  if (!t) engine::log("store: no texture \"", name, "\"; its picture stays empty");
  return t ? *t : engine::TextureRegion{};
}

inline void playSound(const char* id) {
  if (PlinkPlink::engine) PlinkPlink::engine->sounds().playSound(id);
}

}  // namespace store_art
