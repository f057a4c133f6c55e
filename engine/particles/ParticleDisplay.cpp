/*
 * Draws a particle system as one batch of textured quads and keeps a clock that moves such
 * displays on. render() and localBounds() read the live particles of the owned system at the
 * moment of the call, so they show whatever the last advance left. The clock pairs each display
 * with a life watch and goes through that before touching the pointer.
 */
#include "engine/particles/ParticleDisplay.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <nlohmann/json.hpp>

#include "engine/display/Quad.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {
// Rounds to the nearest byte: 0.5 becomes 128. The clamp is needed because variances can push a
// colour outside 0..1.
uint8_t channel(double v) {
  return uint8_t(std::clamp(v, 0.0, 1.0) * 255 + 0.5);
}
}  // namespace

ParticleDisplay::ParticleDisplay(const ParticleSettings& settings, TextureRegion texture,
                                 Random& random)
    : system_(settings, random), texture_(std::move(texture)) {
  touchable = false;
}

Rect ParticleDisplay::localBounds() const {
  const auto& ps = system_.particles();
  if (ps.empty()) return {};
  // The first particle replaces these extremes; one at (10, 20) of size 4 gives {8, 18, 4, 4}.
  float l = 1e30f, t = 1e30f, r = -1e30f, b = -1e30f;
  for (const Particle& p : ps) {
    const float h = float(p.size) / 2;
    l = std::min(l, float(p.x) - h);
    t = std::min(t, float(p.y) - h);
    r = std::max(r, float(p.x) + h);
    b = std::max(b, float(p.y) + h);
  }
  return {l, t, r - l, b - t};
}

void ParticleDisplay::render(const RenderState& s) {
  const Texture* tex = texture_.texture.get();
  const auto& ps = system_.particles();
  if (!tex || ps.empty() || tex->width() <= 0 || tex->height() <= 0) return;
  BlendMode mode = s.blend;
  if (blendMode == BlendMode::Auto) {
    const auto& st = system_.settings();
    mode = blendModeForFactors(blendFactorFromName(st.blendSource),
                               blendFactorFromName(st.blendDestination));
  }
  const Rect uv{texture_.region.x / tex->width(), texture_.region.y / tex->height(),
                texture_.region.width / tex->width(), texture_.region.height / tex->height()};
  vertices_.resize(ps.size() * 4);
  const double degToRad = std::numbers::pi / 180.0;
  for (size_t i = 0; i < ps.size(); ++i) {
    const Particle& p = ps[i];
    const float size = std::max(0.f, float(p.size));
    const float rot = float(p.rotation * degToRad);
    const float cs = std::cos(rot), sn = std::sin(rot);
    // A square of `size` centred on the particle, turned by its rotation.
    const Matrix local{cs, sn, -sn, cs, float(p.x), float(p.y)};
    const Color c{channel(p.color.r), channel(p.color.g), channel(p.color.b), 255};
    // Opacity travels here and not in the colour, whose alpha stays 255: 0.5 inherited times 0.5
    // of the particle gives 0.25.
    const float a = s.alpha * float(std::clamp(p.color.a, 0.0, 1.0));
    makeQuadVertices(&vertices_[i * 4], local.concat(s.matrix), {-size / 2, -size / 2, size, size},
                     c, a, uv);
  }
  s.renderer->drawQuads(tex, mode, vertices_.data(), ps.size());
}

void ParticleDisplay::describe(nlohmann::json& out) const {
  out["texture"] = texture_.name;
  out["particles"] = system_.numParticles();
  out["emitting"] = system_.isEmitting();
}

void ParticleClock::add(ParticleDisplay* p) {
  // contains() ignores dead entries, so a new display at a destroyed one's address can still be
  // added.
  if (!p || contains(p)) return;
  entries_.push_back({p, p->lifetime().watch()});
}

void ParticleClock::remove(ParticleDisplay* p) {
  std::erase_if(entries_, [p](const Entry& e) { return e.display == p; });
}

bool ParticleClock::contains(const ParticleDisplay* p) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [p](const Entry& e) { return e.display == p && e.watch.alive(); });
}

size_t ParticleClock::size() const {
  return std::count_if(entries_.begin(), entries_.end(),
                       [](const Entry& e) { return e.watch.alive(); });
}

void ParticleClock::advance(double dtMs) {
  std::erase_if(entries_, [](const Entry& e) { return !e.watch.alive(); });
  // Advancing can fire onComplete, whose handlers may change entries_. The loop therefore walks a
  // copy and asks contains() again, which skips displays removed meanwhile; ones added wait for
  // the next call.
  auto snapshot = entries_;
  for (const Entry& e : snapshot)
    if (e.watch.alive() && contains(e.display)) e.display->advanceTime(dtMs / 1000.0);
}

}  // namespace engine
