#pragma once
// The particle emitters of the arena's actors (creatures, items, chests): their settings by
// name from the bundle, and their place in the level's particle layer and on its particle clock.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleDisplay.h"
#include "game/core/PlinkPlink.h"
#include "game/elements/ActorLevel.h"

// The bundle's particle settings `name`; the engine's defaults, with a log line naming `who`,
// when the bundle has none.
inline engine::ParticleSettings bundleParticleSettings(const std::string& name, const char* who) {
  if (PlinkPlink::assetManager)
    if (const nlohmann::json* j = PlinkPlink::assetManager->getParticleSettings(name))
      return engine::ParticleSettings::fromJson(*j, name);
  engine::log(who, ": no particle settings \"", name, "\", using the defaults");
  return {};
}

// Puts `emitter` (held by `owned` while it is in no layer) on top of the level's particle layer
// and on its particle clock, emitting `rate` particles a second with the normal blend.
inline void joinParticleLayer(ActorLevel& level, std::unique_ptr<engine::ParticleDisplay>& owned,
                              engine::ParticleDisplay* emitter, double rate) {
  if (!emitter) return;
  emitter->blendMode = engine::BlendMode::Normal;
  emitter->system().settings().emissionRate = rate;
  if (engine::DisplayObjectContainer* layer = level.particleLayer()) {
    if (owned)
      layer->addChild(std::move(owned));
    else if (emitter->parent() != layer)
      layer->addChild(emitter);
  }
  if (!level.particleClock().contains(emitter)) level.particleClock().add(emitter);
}
