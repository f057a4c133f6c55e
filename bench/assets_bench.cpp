// Loading the whole asset bundle, as the game does at start-up (budget: under 0.5 s in
// Release, printed). Prints the time per load and the texture memory the bundle takes.
#include <benchmark/benchmark.h>

#include "Budget.h"
#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SdlRenderer.h"

namespace {

void loadBundle(benchmark::State& state, engine::Renderer& renderer) {
  size_t memory = 0, textures = 0, failed = 0;
  for (auto _ : state) {
    engine::AssetManager assets(renderer);
    assets.enqueue(PLINK_ASSET_DISK_DIR);
    bool done = false;
    assets.loadQueue(nullptr, [&] { done = true; });
    benchmark::DoNotOptimize(done);
    memory = assets.textureMemory();
    textures = assets.textureCount();
    failed = assets.failedFiles();
  }
  state.counters["texture_MB"] = double(memory) / 1048576.0;
  state.counters["textures"] = double(textures);
  state.counters["failed_files"] = double(failed);
}

// Textures made by SDL's software renderer, as headless pictures are drawn.
void BM_LoadBundle_SdlSoftware(benchmark::State& state) {
  auto renderer = engine::SdlRenderer::offscreen(1334, 750);
  if (!renderer) {
    state.SkipWithError("no software renderer");
    return;
  }
  loadBundle(state, *renderer);
}
BENCHMARK(BM_LoadBundle_SdlSoftware)->Unit(benchmark::kMillisecond)->Iterations(5);

// Textures kept only as pixels: the decoding and bookkeeping alone.
void BM_LoadBundle_Null(benchmark::State& state) {
  engine::NullRenderer renderer;
  loadBundle(state, renderer);
}
BENCHMARK(BM_LoadBundle_Null)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  return bench::runWithBudgets(argc, argv, [](bench::TimeReporter& reporter) {
    const std::pair<const char*, const char*> loads[] = {
        {"BM_LoadBundle_SdlSoftware", "loading the bundle, software renderer"},
        {"BM_LoadBundle_Null", "loading the bundle, null renderer"}};
    for (auto [name, what] : loads) {
      if (!reporter.has(name)) continue;
      const double t = reporter.ms[name];
      bench::budgetLine(bench::Gate::Printed, t < 500, what, "under 500 ms", "%.0f ms, %.1f MB", t,
                        reporter.counters[name]["texture_MB"]);
    }
  });
}
