#pragma once
// ParticleSystem: an emitter and its live particles, simulated in the emitter's own space
// (pixels, y down, angles in degrees where 90 points straight down). Settings come from a JSON
// object (docs/particle-format.md) and every field can be changed after creation; the emitter
// type (gravity or radial) can be switched between bursts. Every random draw comes from the
// engine's one random source, so a run replays exactly.
//
// Promises: start(duration) emits for `duration` seconds (negative: until stopped); stop()
// ends the emission and lets live particles finish; stop(true) also clears them; advance(dt)
// moves time on by dt seconds; the completion notice fires once when, after a stop or the end
// of a timed start, no particle is left.
#include <cstddef>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Events.h"
#include "engine/core/Random.h"

namespace engine {

struct ParticleColor {
  double r = 1, g = 1, b = 1, a = 1;
};

struct ParticleSettings {
  enum class EmitterType { Gravity = 0, Radial = 1 };
  EmitterType emitterType = EmitterType::Gravity;
  int maxParticles = 100;
  double lifespan = 1, lifespanVariance = 0;            // seconds
  double startSize = 20, startSizeVariance = 0;         // px
  double endSize = 20, endSizeVariance = 0;             // px
  double emitAngle = 270, emitAngleVariance = 0;        // degrees
  double startRotation = 0, startRotationVariance = 0;  // degrees
  double endRotation = 0, endRotationVariance = 0;      // degrees
  double emitterX = 0, emitterY = 0;                    // px
  double emitterXVariance = 0, emitterYVariance = 0;    // px
  // Gravity emitter:
  double speed = 100, speedVariance = 0;  // px/s
  double gravityX = 0, gravityY = 0;      // px/s^2
  double radialAcceleration = 0, radialAccelerationVariance = 0;
  double tangentialAcceleration = 0, tangentialAccelerationVariance = 0;
  // Radial emitter:
  double maxRadius = 100, maxRadiusVariance = 0;
  double minRadius = 0, minRadiusVariance = 0;
  double rotatePerSecond = 0, rotatePerSecondVariance = 0;  // degrees/s
  // Colours, each channel 0..1:
  ParticleColor startColor, startColorVariance{0, 0, 0, 0};
  ParticleColor endColor, endColorVariance{0, 0, 0, 0};
  // GL-style blend factor names ("ONE", "SRC_ALPHA", "ONE_MINUS_SRC_ALPHA", ...).
  std::string blendSource = "SRC_ALPHA", blendDestination = "ONE_MINUS_SRC_ALPHA";
  // Particles per second; 0 means maxParticles / lifespan.
  double emissionRate = 0;

  // Reads the fields present in `json`; a field of the wrong type keeps its default with a log
  // line naming `origin`.
  static ParticleSettings fromJson(const nlohmann::json& json, const std::string& origin);
  nlohmann::json toJson() const;
};

struct Particle {
  double x = 0, y = 0;
  double startX = 0, startY = 0;
  double velocityX = 0, velocityY = 0;
  double radialAcceleration = 0, tangentialAcceleration = 0;
  double emitRadius = 0, emitRadiusDelta = 0;
  double emitRotation = 0, emitRotationDelta = 0;  // radians
  double rotation = 0, rotationDelta = 0;          // degrees
  double size = 0, sizeDelta = 0;
  ParticleColor color, colorDelta;
  double timeCurrent = 0, timeTotal = 0;
};

class ParticleSystem {
 public:
  ParticleSystem(const ParticleSettings& settings, Random& random);

  ParticleSettings& settings() { return settings_; }
  const ParticleSettings& settings() const { return settings_; }

  // Emits for `seconds` (negative: until stopped).
  void start(double seconds = -1);
  void stop(bool clearParticles = false);
  void clear();
  // Moves time on by `seconds`.
  void advance(double seconds);

  bool isEmitting() const { return emissionTime_ != 0; }
  size_t numParticles() const { return particles_.size(); }
  const std::vector<Particle>& particles() const { return particles_; }
  double emissionRate() const;

  // Fired once when the emission is over and the last particle is gone.
  Notifier<> onComplete;

 private:
  void emitOne(double passed);
  void advanceParticle(Particle& p, double passed) const;
  double vary(double base, double variance);

  ParticleSettings settings_;
  Random& random_;
  std::vector<Particle> particles_;
  double emissionTime_ = 0;  // seconds left; negative = endless; 0 = not emitting
  double frameTime_ = 0;
  bool awaitingCompletion_ = false;
};

}  // namespace engine
