// A pool hand-out and return: one object handed out with a record of three values, then
// killed and taken back at the state's next update, on a pool of 20 pre-made objects with
// views, as the game's creature and coin pools are.
#include <benchmark/benchmark.h>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/framework/Pool.h"
#include "engine/framework/StateObjects.h"

namespace {

struct Coin : engine::GameObject {
  bool now = false;
  bool setProperty(std::string_view n, const engine::ParamValue& v) override {
    if (n == "getCollectedImmediately") {
      now = v.flag();
      return true;
    }
    return GameObject::setProperty(n, v);
  }
};

void BM_PoolHandOutAndReturn(benchmark::State& state) {
  engine::DisplayObjectContainer root;
  engine::StateObjects scene(root);
  auto* pool = scene.makePool<engine::Pool<Coin>>(engine::Params{{"name", "goldcoin"}}, [] {
    auto c = std::make_unique<Coin>();
    c->setGroup(5);
    c->setView(std::make_unique<engine::DisplayObjectContainer>());
    return c;
  });
  int recycled = 0;
  pool->onRecycle = [&](Coin&, const engine::Params&) { ++recycled; };
  pool->premake(20);
  // Some objects stay in use, as in play.
  for (int i = 0; i < 10; ++i) pool->get({{"x", i}, {"y", 0}});
  const engine::Params rec{{"x", 85}, {"y", 325}, {"getCollectedImmediately", false}};
  for (auto _ : state) {
    Coin* c = pool->get(rec);
    c->kill = true;
    scene.update(1.0 / 60);
  }
  benchmark::DoNotOptimize(recycled);
}
BENCHMARK(BM_PoolHandOutAndReturn)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
