/*
 * Reads and writes particle settings as JSON and simulates the particles they describe. advance()
 * ages the live particles, then turns elapsed time into births, then checks for completion.
 * emitOne() draws a particle's start and end values once and stores the change per second, so
 * advanceParticle() only has to add. Both read settings_ as it stands at that moment, so edits
 * take effect without a restart.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr double kDegToRad = std::numbers::pi / 180.0;

// Leaves `out` untouched when the key is absent or its type is wrong, so the caller's default
// survives. Any JSON number is accepted for a numeric field: 2.7 read into an int becomes 2.
template <class T>
void readField(const nlohmann::json& j, const char* key, T& out, const std::string& origin) {
  auto it = j.find(key);
  if (it == j.end()) return;
  if constexpr (std::is_same_v<T, std::string>) {
    if (it->is_string()) {
      out = it->get<std::string>();
      return;
    }
  } else {
    if (it->is_number()) {
      out = it->get<T>();
      return;
    }
  }
  log("particles: ", origin, ": field '", key, "' has the wrong type; keeping its default");
}

void readColor(const nlohmann::json& j, const char* key, ParticleColor& out,
               const std::string& origin) {
  auto it = j.find(key);
  if (it == j.end()) return;
  if (!it->is_object()) {
    log("particles: ", origin, ": field '", key, "' is not a colour object; keeping its default");
    return;
  }
  // Channels are read one by one, so a colour that gives only "a" keeps its default r, g and b.
  readField(*it, "r", out.r, origin);
  readField(*it, "g", out.g, origin);
  readField(*it, "b", out.b, origin);
  readField(*it, "a", out.a, origin);
}

nlohmann::json colorJson(const ParticleColor& c) {
  return {{"r", c.r}, {"g", c.g}, {"b", c.b}, {"a", c.a}};
}

}  // namespace

// clang-format off
#define PLINK_PARTICLE_NUMBER_FIELDS(X) \
  X(maxParticles) \
  X(lifespan) \
  X(lifespanVariance) \
  X(startSize) \
  X(startSizeVariance) \
  X(endSize) \
  X(endSizeVariance) \
  X(emitAngle) \
  X(emitAngleVariance) \
  X(startRotation) \
  X(startRotationVariance) \
  X(endRotation) \
  X(endRotationVariance) \
  X(emitterX) \
  X(emitterY) \
  X(emitterXVariance) \
  X(emitterYVariance) \
  X(speed) \
  X(speedVariance) \
  X(gravityX) \
  X(gravityY) \
  X(radialAcceleration) \
  X(radialAccelerationVariance) \
  X(tangentialAcceleration) \
  X(tangentialAccelerationVariance) \
  X(maxRadius) \
  X(maxRadiusVariance) \
  X(minRadius) \
  X(minRadiusVariance) \
  X(rotatePerSecond) \
  X(rotatePerSecondVariance) \
  X(emissionRate)
// clang-format on

ParticleSettings ParticleSettings::fromJson(const nlohmann::json& j, const std::string& origin) {
  ParticleSettings s;
  if (!j.is_object()) {
    log("particles: ", origin, " is not a JSON object; using the default settings");
    return s;
  }
// The member's name is also its JSON key, so renaming a listed field changes the file format.
// toJson() expands the same list, which keeps reading and writing in step.
#define X(name) readField(j, #name, s.name, origin);
  PLINK_PARTICLE_NUMBER_FIELDS(X)
#undef X
  readField(j, "blendSource", s.blendSource, origin);
  readField(j, "blendDestination", s.blendDestination, origin);
  readColor(j, "startColor", s.startColor, origin);
  readColor(j, "startColorVariance", s.startColorVariance, origin);
  readColor(j, "endColor", s.endColor, origin);
  readColor(j, "endColorVariance", s.endColorVariance, origin);
  std::string type = "gravity";
  readField(j, "emitterType", type, origin);
  if (type == "radial") {
    s.emitterType = EmitterType::Radial;
  } else if (type != "gravity") {
    log("particles: ", origin, ": unknown emitterType '", type, "'; using gravity");
  }
  // A negative count becomes 0, which emits nothing.
  s.maxParticles = std::clamp(s.maxParticles, 0, 100000);
  // Written as a negated comparison so that NaN is caught as well as zero and negatives;
  // emissionRate() divides by this value.
  if (!(s.lifespan > 0)) s.lifespan = 0.001;
  return s;
}

nlohmann::json ParticleSettings::toJson() const {
  nlohmann::json j;
#define X(name) j[#name] = name;
  PLINK_PARTICLE_NUMBER_FIELDS(X)
#undef X
  j["emitterType"] = emitterType == EmitterType::Radial ? "radial" : "gravity";
  j["blendSource"] = blendSource;
  j["blendDestination"] = blendDestination;
  j["startColor"] = colorJson(startColor);
  j["startColorVariance"] = colorJson(startColorVariance);
  j["endColor"] = colorJson(endColor);
  j["endColorVariance"] = colorJson(endColorVariance);
  return j;
}

ParticleSystem::ParticleSystem(const ParticleSettings& settings, Random& random)
    : settings_(settings), random_(random) {}

// The derived rate replaces particles about as fast as they die: 100 particles living 2 s give 50
// a second.
double ParticleSystem::emissionRate() const {
  if (settings_.emissionRate > 0) return settings_.emissionRate;
  return settings_.lifespan > 0 ? settings_.maxParticles / settings_.lifespan : 0;
}

// Any negative duration is stored as -1, the endless mark. Live particles from an earlier burst
// stay, and completion waits for them too.
void ParticleSystem::start(double seconds) {
  emissionTime_ = seconds < 0 ? -1 : seconds;
  frameTime_ = 0;
  awaitingCompletion_ = true;
}

// Fires nothing itself: even with the particles cleared, the completion notice comes from the next
// advance() with a positive time.
void ParticleSystem::stop(bool clearParticles) {
  emissionTime_ = 0;
  if (clearParticles) clear();
}

void ParticleSystem::clear() {
  particles_.clear();
}

// A draw of 0 gives base - variance and 0.5 gives base. Zero variance takes no draw, so giving a
// field its first variance shifts every later draw from the shared source.
double ParticleSystem::vary(double base, double variance) {
  if (variance == 0) return base;
  return base + variance * (random_.next() * 2.0 - 1.0);
}

void ParticleSystem::advance(double seconds) {
  // Zero, negative and NaN times do nothing, not even the completion check.
  if (!(seconds > 0)) return;
  // Live particles first, so the ones born below start fresh.
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    if (p.timeCurrent + seconds < p.timeTotal) {
      advanceParticle(p, seconds);
      ++i;
    } else {
      // The last particle fills the gap and `i` stays, so the moved one is still looked at in this
      // pass. Drawing order is therefore not birth order.
      particles_[i] = particles_.back();
      particles_.pop_back();
    }
  }
  if (emissionTime_ != 0) {
    const double rate = emissionRate();
    if (rate > 0) {
      const double between = 1.0 / rate;
      // A timed emission never emits past its end, even when advanced by more at once.
      frameTime_ += emissionTime_ > 0 ? std::min(seconds, emissionTime_) : seconds;
      // frameTime_ is the time not yet covered by births, and each newborn gets what is left of it
      // as its age. At 10 a second, an advance of 0.25 s emits at ages 0.25, 0.15 and 0.05 and
      // leaves -0.05, so the next birth is due 0.05 s into the following advance.
      while (frameTime_ > 0) {
        // At the limit the birth is skipped but its time is still used up, so no backlog bursts
        // out when room returns.
        if (particles_.size() < static_cast<size_t>(settings_.maxParticles)) emitOne(frameTime_);
        frameTime_ -= between;
      }
    }
    if (emissionTime_ > 0) {
      emissionTime_ -= seconds;
      if (emissionTime_ < 1e-9) emissionTime_ = 0;  // frame times do not add up exactly
    }
  }
  if (awaitingCompletion_ && emissionTime_ == 0 && particles_.empty()) {
    // Cleared before firing, so a handler that calls start() arms the notice for the new burst.
    awaitingCompletion_ = false;
    onComplete.fire();
  }
}

// The order of the vary() calls is part of a replay: moving one hands different random numbers to
// the fields after it.
void ParticleSystem::emitOne(double passed) {
  const ParticleSettings& s = settings_;
  Particle p;
  // The floor keeps the divisions by `life` below finite when variance takes the lifespan to zero
  // or less.
  const double life = std::max(0.01, vary(s.lifespan, s.lifespanVariance));
  p.timeTotal = life;
  p.x = vary(s.emitterX, s.emitterXVariance);
  p.y = vary(s.emitterY, s.emitterYVariance);
  // The unvaried emitter centre, from which radial and tangential acceleration take their
  // direction.
  p.startX = s.emitterX;
  p.startY = s.emitterY;

  const double angle = vary(s.emitAngle, s.emitAngleVariance) * kDegToRad;
  const double speed = vary(s.speed, s.speedVariance);
  p.velocityX = speed * std::cos(angle);
  p.velocityY = speed * std::sin(angle);

  const double startRadius = vary(s.maxRadius, s.maxRadiusVariance);
  const double endRadius = vary(s.minRadius, s.minRadiusVariance);
  p.emitRadius = startRadius;
  // Deltas are per second of this particle's own life: going from 100 to 0 in 2 s is -50.
  p.emitRadiusDelta = (endRadius - startRadius) / life;
  p.emitRotation = angle;
  p.emitRotationDelta = vary(s.rotatePerSecond, s.rotatePerSecondVariance) * kDegToRad;
  p.radialAcceleration = vary(s.radialAcceleration, s.radialAccelerationVariance);
  p.tangentialAcceleration = vary(s.tangentialAcceleration, s.tangentialAccelerationVariance);

  const double startSize = std::max(0.1, vary(s.startSize, s.startSizeVariance));
  const double endSize = std::max(0.1, vary(s.endSize, s.endSizeVariance));
  p.size = startSize;
  p.sizeDelta = (endSize - startSize) / life;

  const double startRot = vary(s.startRotation, s.startRotationVariance);
  const double endRot = vary(s.endRotation, s.endRotationVariance);
  p.rotation = startRot;
  p.rotationDelta = (endRot - startRot) / life;

  auto varyColor = [&](const ParticleColor& c, const ParticleColor& v) {
    // Braces evaluate left to right, which fixes the draw order as r, g, b, a; function arguments
    // would not.
    return ParticleColor{vary(c.r, v.r), vary(c.g, v.g), vary(c.b, v.b), vary(c.a, v.a)};
  };
  const ParticleColor c0 = varyColor(s.startColor, s.startColorVariance);
  const ParticleColor c1 = varyColor(s.endColor, s.endColorVariance);
  p.color = c0;
  p.colorDelta = {(c1.r - c0.r) / life, (c1.g - c0.g) / life, (c1.b - c0.b) / life,
                  (c1.a - c0.a) / life};

  advanceParticle(p, passed);
  particles_.push_back(p);
}

void ParticleSystem::advanceParticle(Particle& p, double passed) const {
  // Never runs past the end of life, so the values stop at their end values even when a newborn is
  // older than its lifespan.
  passed = std::min(passed, p.timeTotal - p.timeCurrent);
  p.timeCurrent += passed;
  if (settings_.emitterType == ParticleSettings::EmitterType::Radial) {
    p.emitRotation += p.emitRotationDelta * passed;
    p.emitRadius += p.emitRadiusDelta * passed;
    // Placed from the emitter's present position, so moving the emitter carries live radial
    // particles along. The minus puts angle 0 to the left of the centre.
    p.x = settings_.emitterX - std::cos(p.emitRotation) * p.emitRadius;
    p.y = settings_.emitterY - std::sin(p.emitRotation) * p.emitRadius;
  } else {
    const double dx = p.x - p.startX, dy = p.y - p.startY;
    // The floor avoids dividing by zero for a particle still at its start, which then gets no
    // radial or tangential push.
    const double dist = std::max(0.01, std::sqrt(dx * dx + dy * dy));
    const double rx = dx / dist, ry = dy / dist;
    const double radX = rx * p.radialAcceleration, radY = ry * p.radialAcceleration;
    // The outward direction turned a quarter: right of the start (1, 0) it is (0, 1), downwards on
    // screen.
    const double tanX = -ry * p.tangentialAcceleration, tanY = rx * p.tangentialAcceleration;
    // Velocity changes before position, so the new speed already counts in this step: from rest,
    // gravity 100 over 0.1 s gives speed 10 and a move of 1 px.
    p.velocityX += passed * (settings_.gravityX + radX + tanX);
    p.velocityY += passed * (settings_.gravityY + radY + tanY);
    p.x += p.velocityX * passed;
    p.y += p.velocityY * passed;
  }
  p.size += p.sizeDelta * passed;
  p.rotation += p.rotationDelta * passed;
  p.color.r += p.colorDelta.r * passed;
  p.color.g += p.colorDelta.g * passed;
  p.color.b += p.colorDelta.b * passed;
  p.color.a += p.colorDelta.a * passed;
}

}  // namespace engine
