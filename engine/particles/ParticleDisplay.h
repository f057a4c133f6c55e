#pragma once
// ParticleDisplay: a particle system as a display object. It owns its ParticleSystem and draws
// each live particle as its texture, centred on the particle, sized, turned and tinted by it,
// in one batch. The blend factors of its settings choose the blend mode (blendModeForFactors)
// unless blendMode is set on the object. It hits nothing (particles never take touches).
//
// ParticleClock advances the particle displays put on it, once a frame (a FrameSystem), also
// while the game is held; a display that is destroyed leaves its clock by itself.
#include <memory>
#include <vector>

#include "engine/display/DisplayObject.h"
#include "engine/framework/FrameSystem.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/render/Vertex.h"

namespace engine {

class ParticleDisplay : public DisplayObject {
 public:
  ParticleDisplay(const ParticleSettings& settings, TextureRegion texture, Random& random);

  ParticleSystem& system() { return system_; }
  const ParticleSystem& system() const { return system_; }
  const TextureRegion& texture() const { return texture_; }
  void setTexture(TextureRegion t) { texture_ = std::move(t); }

  // Shorthands of the system's own calls.
  void start(double seconds = -1) { system_.start(seconds); }
  void stop(bool clear = false) { system_.stop(clear); }
  void advanceTime(double seconds) { system_.advance(seconds); }

  DisplayObject* hitTest(Point) override { return nullptr; }
  Rect localBounds() const override;
  void render(const RenderState& s) override;
  const char* typeName() const override { return "Particles"; }
  void describe(nlohmann::json& out) const override;

 private:
  ParticleSystem system_;
  TextureRegion texture_;
  std::vector<Vertex> vertices_;
};

class ParticleClock : public FrameSystem {
 public:
  void add(ParticleDisplay* p);
  void remove(ParticleDisplay* p);
  bool contains(const ParticleDisplay* p) const;
  void clear() { entries_.clear(); }
  size_t size() const;
  void advance(double dtMs) override;

 private:
  struct Entry {
    ParticleDisplay* display;
    LifeWatch watch;
  };
  std::vector<Entry> entries_;
};

}  // namespace engine
