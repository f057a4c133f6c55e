// The particle bursts: storm water drops and jeeb blobs. Each owns one emitter for all its uses,
// on the level's particle clock, which advances it every frame.
#include <functional>

#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleDisplay.h"
#include "game/core/PlinkPlink.h"
#include "game/elements/ActorLevel.h"
#include "game/sprites/FX_JeebBlob.h"
#include "game/sprites/FX_StormWaterDrop.h"

namespace {

// The named settings with the effect's own values over them, or the defaults with a log line.
engine::ParticleSettings settingsOf(const char* name,
                                    const std::function<void(engine::ParticleSettings&)>& own) {
  engine::ParticleSettings s;
  const nlohmann::json* j =
      PlinkPlink::assetManager ? PlinkPlink::assetManager->getParticleSettings(name) : nullptr;
  if (j)
    s = engine::ParticleSettings::fromJson(*j, name);
  else
    engine::log("effect: no particle settings \"", name, "\"; using the defaults");
  own(s);
  return s;
}

engine::TextureRegion textureOf(const char* name) {
  const engine::TextureRegion* t =
      PlinkPlink::assetManager ? PlinkPlink::assetManager->getTexture(name) : nullptr;
  if (!t) engine::log("effect: no texture \"", name, "\"; its particles stay empty");
  return t ? *t : engine::TextureRegion{};
}

// The emitter in `view` on the level's particle clock; null without the run's random source.
engine::ParticleDisplay* makeEmitter(ActorLevel& level, engine::Sprite& view,
                                     const engine::ParticleSettings& s, const char* texture) {
  if (!PlinkPlink::random) {
    engine::log("effect: no random source; the burst shows nothing");
    return nullptr;
  }
  auto d = std::make_unique<engine::ParticleDisplay>(s, textureOf(texture), *PlinkPlink::random);
  d->name = texture;
  d->touchable = false;
  engine::ParticleDisplay* p = view.addChild(std::move(d));
  level.particleClock().add(p);
  return p;
}

// Leaves play (through `kill`) once the emission is over and its last particle is gone; the
// listener is tied to the effect's use.
void leaveWhenDone(engine::ParticleDisplay* p, engine::GameObject& effect) {
  p->system().onComplete.disconnectAll(&effect);
  p->system().onComplete.connect([&effect] { effect.kill = true; }, &effect,
                                 effect.lifetime().watch());
}

void reset(engine::ParticleDisplay* p, engine::GameObject& effect) {
  if (!p) return;
  p->system().onComplete.disconnectAll(&effect);
  p->stop(true);
}

}  // namespace

// ---- storm water drops ---------------------------------------------------------------------

FX_StormWaterDrop::FX_StormWaterDrop(ActorLevel& level) : PooledEffect(level, 9) {
  const auto s = settingsOf("particle_stormWaterDrop", [](engine::ParticleSettings& s) {
    s.blendSource = "ONE";
    s.blendDestination = "ONE";
    s.emissionRate = 40;
    s.gravityY = 0;
    s.startSize = 15;
    s.startSizeVariance = 15;
    s.emitterXVariance = 30;
    s.emitAngle = 90;
    s.emitAngleVariance = 0;
    s.lifespan = 2;
    s.lifespanVariance = 2;
    s.speedVariance = 30;
  });
  emitter_ = makeEmitter(level, *view_, s, "elements_stormWaterDrop");
}

void FX_StormWaterDrop::onRecycle() {
  if (!emitter_) {
    kill = true;
    return;
  }
  leaveWhenDone(emitter_, *this);
  emitter_->start(kEmitSeconds);
}

void FX_StormWaterDrop::onDispose() {
  reset(emitter_, *this);
}

// ---- jeeb blob -----------------------------------------------------------------------------

FX_JeebBlob::FX_JeebBlob(ActorLevel& level) : PooledEffect(level, 8) {
  const auto s = settingsOf("particle_jeebBlob", [](engine::ParticleSettings& s) {
    s.blendSource = "SRC_ALPHA";
    s.blendDestination = "ONE";
    s.emissionRate = 50;
  });
  emitter_ = makeEmitter(level, *view_, s, "elements_jeeb_blob");
}

void FX_JeebBlob::onRecycle() {
  if (!emitter_) {
    kill = true;
    return;
  }
  leaveWhenDone(emitter_, *this);
  emitter_->start(kEmitSeconds);
  emitter_->advanceTime(kBurstSeconds);
}

void FX_JeebBlob::onDispose() {
  reset(emitter_, *this);
}
