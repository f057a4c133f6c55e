// The title screen, as the program starts to it on the headless host with the desktop's
// services, a fresh data folder and the built bundle:
// - start-up: the host's engine, the program, the whole bundle loaded and the frames run until
//   the title is current; headless (null renderer) and with SDL's software renderer making the
//   textures. The title must find the whole bundle loaded (nothing left in the queue, no file
//   skipped as damaged). Budget: under 1.5 s (printed).
// - one title frame drawn by SDL's software renderer at the stage size, once the title's
//   entrance has played (budget: under 8 ms, printed), and its draw batches (at most 40,
//   checked).
// A run's frame drawn is measured with the run (run_bench.cpp).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include "Budget.h"
#include "GameRun.h"
#include "engine/assets/AssetManager.h"
#include "engine/render/SdlRenderer.h"
#include "game/core/PlinkPlink.h"
#include "game/states/MainMenuState.h"

namespace {

constexpr int kMaxStartFrames = 2000;
// Frames after the title becomes current, for its entrance to play out.
constexpr int kSettleFrames = 240;

struct TitleRun : bench::GameRun {
  int frames = 0;

  explicit TitleRun(bool software) : GameRun(software) {}
  bool atTitle() { return dynamic_cast<MainMenuState*>(engine().currentState()) != nullptr; }
  bool runToTitle() {
    while (!atTitle() && frames < kMaxStartFrames) {
      engine().runFrame(false);
      ++frames;
    }
    return atTitle();
  }
};

void startToTitle(benchmark::State& state, bool software) {
  int frames = 0;
  double textures = 0, textureMb = 0;
  for (auto _ : state) {
    TitleRun run(software);
    if (!run.runToTitle()) {
      state.SkipWithError("the title never became current");
      return;
    }
    frames = run.frames;
    const engine::AssetManager* assets = PlinkPlink::assetManager;
    if (!assets || assets->isLoading() || assets->queued() > 0 || assets->failedFiles() > 0) {
      state.SkipWithError("the title showed before the whole bundle was loaded");
      return;
    }
    textures = double(assets->textureCount());
    textureMb = double(assets->textureMemory()) / (1 << 20);
    state.PauseTiming();
    run.game.reset();  // tearing down is not start-up
    run.host.reset();
    state.ResumeTiming();
  }
  state.counters["frames"] = frames;
  state.counters["textures"] = textures;
  state.counters["texture_MB"] = textureMb;
}

void BM_StartToTitle_Headless(benchmark::State& state) {
  startToTitle(state, false);
}
void BM_StartToTitle_Software(benchmark::State& state) {
  startToTitle(state, true);
}
BENCHMARK(BM_StartToTitle_Headless)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_StartToTitle_Software)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TitleFrame_Software(benchmark::State& state) {
  TitleRun run(true);
  if (!run.runToTitle()) {
    state.SkipWithError("the title never became current");
    return;
  }
  for (int i = 0; i < kSettleFrames; ++i) run.engine().runFrame(false);
  auto* sdl = dynamic_cast<engine::SdlRenderer*>(&run.engine().renderer());
  if (!sdl) {
    state.SkipWithError("no software renderer");
    return;
  }
  for (auto _ : state) {
    run.engine().render(false);
    SDL_RenderFlush(sdl->sdl());
  }
  state.counters["batches"] = run.engine().lastFrameBatches();
}
BENCHMARK(BM_TitleFrame_Software)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
  return bench::runWithBudgets(argc, argv, [](bench::TimeReporter& reporter) {
    using bench::Gate;
    const std::pair<const char*, const char*> starts[] = {
        {"BM_StartToTitle_Headless", "start-up to the title, headless"},
        {"BM_StartToTitle_Software", "start-up to the title, software renderer"}};
    for (auto [name, what] : starts) {
      if (!reporter.has(name)) continue;
      const double t = reporter.ms[name];
      bench::budgetLine(Gate::Printed, t < 1500, what, "under 1500 ms", "%.0f ms", t);
    }
    if (reporter.has("BM_TitleFrame_Software")) {
      const double t = reporter.ms["BM_TitleFrame_Software"];
      const double batches = reporter.counters["BM_TitleFrame_Software"]["batches"];
      bench::budgetLine(Gate::Printed, t < 8, "title frame on the software renderer", "under 8 ms",
                        "%.2f ms", t);
      bench::budgetLine(Gate::Checked, batches <= 40, "draw batches of a title frame", "at most 40",
                        "%.0f batches", batches);
    }
  });
}
