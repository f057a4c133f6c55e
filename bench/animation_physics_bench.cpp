// The animation and physics services under the load of a busy run: 200 armatures of 12 bones
// advanced and drawn, 2,000 live particles advanced and drawn, and a physics step of 60 bodies
// with 20 touching contacts; then all three together as one frame. Drawing goes to the null
// renderer, so the figures are the engine's own cost of submitting the geometry. Budget of the
// frame of all three: under 1 ms (printed).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Budget.h"
#include "engine/particles/ParticleDisplay.h"
#include "engine/physics/Physics.h"
#include "engine/render/NullRenderer.h"
#include "engine/skeleton/SkeletonFactory.h"

namespace {

using namespace engine;

// One armature of 12 bones in a chain of limbs, a slot per bone, one looping animation that
// keys every bone.
nlohmann::json twelveBoneData() {
  nlohmann::json bones = nlohmann::json::array(), slots = nlohmann::json::array();
  nlohmann::json keys = nlohmann::json::object();
  for (int i = 0; i < 12; ++i) {
    nlohmann::json b{{"name", "b" + std::to_string(i)}, {"x", 6}};
    if (i > 0) b["parent"] = "b" + std::to_string(i / 2);
    bones.push_back(b);
    slots.push_back({{"name", "s" + std::to_string(i)},
                     {"bone", "b" + std::to_string(i)},
                     {"displays", {{{"name", "part"}}}}});
    keys["b" + std::to_string(i)] = {{{"frame", 0}, {"rotation", 0}, {"ease", "easeInOut"}},
                                     {{"frame", 12}, {"rotation", 20}, {"y", 3}},
                                     {{"frame", 24}, {"rotation", 0}}};
  }
  return {{"name", "bench"},
          {"frameRate", 24},
          {"armatures",
           {{{"name", "knight"},
             {"bones", bones},
             {"slots", slots},
             {"animations",
              {{{"name", "idle"}, {"duration", 24}, {"playTimes", 0}, {"bones", keys}}}}}}}};
}

struct Scene {
  NullRenderer renderer;
  SkeletonFactory factory;
  WorldClock clock;
  std::vector<std::unique_ptr<ArmatureDisplay>> armatures;
  Random random{1};
  ParticleClock particleClock;
  std::vector<std::unique_ptr<ParticleDisplay>> emitters;
  PhysicsWorld world;
  std::vector<std::unique_ptr<PhysicsBody>> bodies;

  Scene() {
    renderer.setKeepVertices(false);
    auto tex = renderer.createTexture(256, 256, nullptr, "atlas");
    auto atlas = std::make_shared<TextureAtlas>(tex);
    atlas->addRegion("part", {0, 0, 20, 12});
    factory.addSkeletonData(SkeletonData::parse(twelveBoneData(), "bench"), "elements");
    factory.addTextureAtlas(atlas, "elements");
    for (int i = 0; i < 200; ++i) {
      armatures.push_back(factory.buildArmatureDisplay("knight"));
      armatures.back()->x = float(i % 20) * 60;
      armatures.back()->y = float(i / 20) * 70;
      armatures.back()->armature().play("idle");
      armatures.back()->armature().advanceTime(i * 0.01);
      clock.add(&armatures.back()->armature());
    }
    // 2,000 live particles: 20 emitters of 100, each at its steady state.
    ParticleSettings ps;
    ps.maxParticles = 100;
    ps.lifespan = 2;
    ps.emissionRate = 100;
    ps.speed = 40;
    ps.emitAngleVariance = 180;
    for (int i = 0; i < 20; ++i) {
      emitters.push_back(std::make_unique<ParticleDisplay>(ps, TextureRegion(tex), random));
      emitters.back()->start();
      particleClock.add(emitters.back().get());
    }
    for (int f = 0; f < 180; ++f) particleClock.advance(1000.0 / 60);
    // 60 bodies: the floor, 20 balls resting on it (the touching contacts) and 39 balls
    // floating apart in the air (awake, moving, touching nothing).
    BodyDef floor;
    floor.type = BodyType::Static;
    floor.position = {667, 700};
    FixtureDef fb;
    fb.width = 1334;
    fb.height = 20;
    floor.fixtures.push_back(fb);
    bodies.push_back(world.createBody(floor, nullptr));
    for (int i = 0; i < 59; ++i) {
      BodyDef d;
      d.position = {30.0 + i * 21, i < 20 ? 680.0 : 100.0 + i * 3};
      d.allowSleep = false;
      if (i >= 20) d.gravityScale = 0;
      FixtureDef f;
      f.shape = FixtureDef::Shape::Circle;
      f.radius = 10;
      f.restitution = 0.3;
      d.fixtures.push_back(f);
      bodies.push_back(world.createBody(d, nullptr));
      if (i >= 20) bodies.back()->setAngularVelocity(1);
    }
  }

  void animate() {
    clock.advanceTime(1.0 / 60);
    renderer.beginFrame({});
    for (auto& a : armatures) a->renderTree({&renderer, Matrix{}, 1, BlendMode::Normal});
    renderer.endFrame();
  }
  void particles() {
    particleClock.advance(1000.0 / 60);
    renderer.beginFrame({});
    for (auto& e : emitters) e->renderTree({&renderer, Matrix{}, 1, BlendMode::Normal});
    renderer.endFrame();
  }
  void physics() { world.step(); }
};

void BM_Armatures200x12BonesAdvancedAndDrawn(benchmark::State& state) {
  Scene s;
  for (auto _ : state) s.animate();
}
BENCHMARK(BM_Armatures200x12BonesAdvancedAndDrawn)->Unit(benchmark::kMicrosecond);

void BM_Particles2000AdvancedAndDrawn(benchmark::State& state) {
  Scene s;
  for (auto _ : state) s.particles();
  state.counters["particles"] = double(s.emitters.size() * s.emitters[0]->system().numParticles());
}
BENCHMARK(BM_Particles2000AdvancedAndDrawn)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStep60Bodies(benchmark::State& state) {
  Scene s;
  for (int i = 0; i < 60; ++i) s.physics();  // let the resting ones settle
  for (auto _ : state) s.physics();
  state.counters["touching"] = double(s.bodies[0]->touchingFixtures().size());
}
BENCHMARK(BM_PhysicsStep60Bodies)->Unit(benchmark::kMicrosecond);

// One busy frame: the three together (the physics steps every second frame; counted in full
// here, the worse case).
void BM_AllTogetherOneFrame(benchmark::State& state) {
  Scene s;
  for (auto _ : state) {
    s.animate();
    s.particles();
    s.physics();
  }
}
BENCHMARK(BM_AllTogetherOneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::runWithBudgets(argc, argv, [](bench::TimeReporter& reporter) {
    if (!reporter.has("BM_AllTogetherOneFrame")) return;
    const double t = reporter.ms["BM_AllTogetherOneFrame"];
    bench::budgetLine(bench::Gate::Printed, t < 1.0,
                      "a busy frame of armatures, particles and physics", "under 1 ms", "%.3f ms",
                      t);
  });
}
