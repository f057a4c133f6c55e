// The tween manager's per-frame cost with 500 running tweens (two properties each, eased,
// endless and reversing, like the game's hovering and blinking pictures).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/SimClock.h"
#include "engine/tween/Tween.h"

namespace {

struct Sprite : engine::Object {
  float x = 0, alpha = 0;
};

void BM_Advance500Tweens(benchmark::State& state) {
  engine::TweenManager m;
  std::vector<Sprite> sprites(500);
  const char* curves[] = {"easeOut", "easeInOut", "easeOutBack", "easeOutBounce", "linear"};
  for (size_t i = 0; i < sprites.size(); ++i) {
    Sprite& s = sprites[i];
    m.tweenOf(&s, 300 + 7.0 * static_cast<double>(i))
        .to(&s, &Sprite::x, 100)
        .to(&s, &Sprite::alpha, 1)
        .ease(curves[i % 5])
        .repeat(0)
        .reverse();
  }
  for (auto _ : state) m.advance(engine::SimClock::frameMs());
  benchmark::DoNotOptimize(sprites.data());
  state.counters["tweens"] = static_cast<double>(m.count());
}
BENCHMARK(BM_Advance500Tweens)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
