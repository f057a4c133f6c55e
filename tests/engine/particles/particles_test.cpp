/*
 * Advances a particle system in steps of 1/60 s and checks its live counts and completion signal,
 * then checks settings read from JSON. The simulation tests share one small effect and a seeded
 * random source, so a run can be repeated exactly. Emission begins with start, and advance carries
 * it on.
 */
#include <gtest/gtest.h>

#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"

using namespace engine;

namespace {
// At 20 a second and a 1 s life about 20 particles are live at once, well under the cap of 50, so
// the cap does not shape the counts.
ParticleSettings basic() {
  ParticleSettings s;
  s.maxParticles = 50;
  s.lifespan = 1.0;
  s.emissionRate = 20;
  s.speed = 60;
  s.speedVariance = 20;
  s.emitAngle = 90;
  s.emitAngleVariance = 30;
  s.gravityY = 100;
  return s;
}
constexpr double kFrame = 1.0 / 60.0;
}  // namespace

TEST(Particles, CountsOverTimeAreFixedByTheSeed) {
  auto run = [](uint64_t seed) {
    Random r(seed);
    ParticleSystem ps(basic(), r);
    ps.start(2.0);
    std::vector<size_t> counts;
    std::vector<double> firstX;
    // Sample k is taken at frame 30 * (k + 1), so counts[2] is at 1.5 s, counts[4] at 2.5 s and
    // counts[7] at 4 s.
    for (int f = 1; f <= 240; ++f) {
      ps.advance(kFrame);
      if (f % 30 == 0) {
        counts.push_back(ps.numParticles());
        firstX.push_back(ps.particles().empty() ? 0 : ps.particles()[0].x);
      }
    }
    return std::pair{counts, firstX};
  };
  auto [counts, xs] = run(7);
  // 20 per second with a 1 s life: ~10 after 0.5 s, ~20 while steady, none 1 s after the end
  // (samples every 0.5 s).
  EXPECT_NEAR(double(counts[0]), 10, 1);
  EXPECT_NEAR(double(counts[2]), 20, 1);
  EXPECT_NEAR(double(counts[3]), 20, 1);
  EXPECT_NEAR(double(counts[4]), 10, 1);  // emission ended at 2 s
  EXPECT_EQ(counts[7], 0u);
  EXPECT_EQ(run(7), run(7));
  // Only the positions are compared, since two seeds may well give equal counts.
  EXPECT_NE(run(7).second, run(8).second);
}

TEST(Particles, CompletionOnceAfterTimedStartOrStopAndBursts) {
  Random r(1);
  ParticleSystem ps(basic(), r);
  int done = 0;
  ps.onComplete.connect([&] { ++done; });
  ps.start(0.5);
  for (int f = 0; f < 30; ++f) ps.advance(kFrame);
  EXPECT_FALSE(ps.isEmitting());
  EXPECT_EQ(done, 0);  // particles still live
  // The last particle is born by about 0.5 s and lives 1 s, so some 60 frames empty the system and
  // 70 leave slack.
  for (int f = 0; f < 70; ++f) ps.advance(kFrame);
  EXPECT_EQ(done, 1);
  for (int f = 0; f < 70; ++f) ps.advance(kFrame);
  EXPECT_EQ(done, 1);

  // Endless, then stop: live particles finish; stop(true) clears at once.
  ps.start();
  for (int f = 0; f < 60; ++f) ps.advance(kFrame);
  ASSERT_GT(ps.numParticles(), 0u);
  ps.stop(true);
  EXPECT_EQ(ps.numParticles(), 0u);
  ps.advance(kFrame);
  EXPECT_EQ(done, 2);

  // A burst: started for 0.5 s and advanced by 1 s at once gives exactly the 0.5 s emission.
  ps.settings().emissionRate = 50;
  ps.settings().maxParticles = 100;
  ps.start(0.5);
  // Emitting for the whole second would give 50 particles; the time past the end must add none.
  ps.advance(1.0);
  EXPECT_EQ(ps.numParticles(), 25u);
  EXPECT_FALSE(ps.isEmitting());
}

TEST(Particles, SettingsFromJsonKeepDefaultsForBadFields) {
  // The capture has to exist before the first parse, or the warning would be missed.
  LogCapture cap;
  auto s = ParticleSettings::fromJson({{"maxParticles", 30},
                                       {"emitterType", "radial"},
                                       {"speed", "fast"},
                                       {"startColor", {{"r", 0.5}}},
                                       {"blendSource", "ONE"}},
                                      "test.json");
  EXPECT_EQ(s.maxParticles, 30);
  EXPECT_EQ(s.emitterType, ParticleSettings::EmitterType::Radial);
  EXPECT_DOUBLE_EQ(s.speed, 100);
  EXPECT_TRUE(cap.contains("test.json: field 'speed' has the wrong type"));
  EXPECT_DOUBLE_EQ(s.startColor.r, 0.5);
  EXPECT_DOUBLE_EQ(s.startColor.g, 1.0);
  EXPECT_EQ(s.blendSource, "ONE");
  auto round = ParticleSettings::fromJson(s.toJson(), "round");
  EXPECT_EQ(round.toJson(), s.toJson());
  ParticleSettings::fromJson(nlohmann::json::array(), "arr.json");
  EXPECT_TRUE(cap.contains("arr.json is not a JSON object"));
}
