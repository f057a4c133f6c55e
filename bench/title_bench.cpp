// The title screen, as the program starts to it on the headless host with the desktop's
// services, a fresh data folder and the built bundle:
// - start-up: the host's engine, the program, the whole bundle loaded and the frames run until
//   the title is current; headless (null renderer) and with SDL's software renderer making the
//   textures. Budget: under 1.5 s (printed).
// - one title frame drawn by SDL's software renderer at the stage size, once the title's
//   entrance has played (budget: under 8 ms, printed), and its draw batches (at most 40,
//   checked);
// - the run's scene: a player past the tutorial goes from the title into a run (as the play
//   button does) and plays five seconds untouched; one frame of it drawn by SDL's software
//   renderer (printed, no budget of its own) and its draw batches (at most 40, checked).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "Budget.h"
#include "engine/host/HeadlessHost.h"
#include "engine/render/SdlRenderer.h"
#include "engine/services/SqliteBackend.h"
#include "game/core/GameProgram.h"
#include "game/core/SaveGameCodec.h"
#include "game/levels/World1_InfiniteLevel.h"
#include "game/states/LoadPlayState.h"
#include "game/states/MainMenuState.h"

namespace {

constexpr int kMaxStartFrames = 2000;
// Frames after the title becomes current, for its entrance to play out.
constexpr int kSettleFrames = 240;

struct TitleRun {
  std::filesystem::path dir;
  std::unique_ptr<engine::HeadlessHost> host;
  std::unique_ptr<GameProgram> game;
  int frames = 0;

  // Starts the program; `software` draws with SDL's software renderer (a screenshot is asked
  // for at a frame the run never reaches, which is what makes the host draw). A `record`
  // waits in the back-end for the guest, as an earlier session left it.
  explicit TitleRun(bool software, const SaveGame* record = nullptr) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "plink-title-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) dir = pattern;
    if (record) {
      engine::TimerService timers;
      engine::Settings settings;
      engine::SqliteBackend store(
          dir.string(), settings, [](std::function<void()> fn) { fn(); }, timers);
      store.queueSave(SaveGame::ENTITY_TYPE, store.currentPlayer().id + SaveGame::ID_SUFFIX,
                      SaveGameCodec::toJson(*record));
      store.flush();
    }
    engine::HostOptions o;
    o.headless = true;
    o.dataDir = dir.string();
    if (software) o.screenshots.push_back({uint64_t(1) << 40, (dir / "never.png").string()});
    host = std::make_unique<engine::HeadlessHost>(o);
    game = std::make_unique<GameProgram>(*host, PLINK_ASSET_DISK_DIR);
  }
  ~TitleRun() {
    game.reset();
    host.reset();
    std::error_code ec;
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
  }
  engine::Engine& engine() { return host->engine(); }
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
  for (auto _ : state) {
    TitleRun run(software);
    if (!run.runToTitle()) {
      state.SkipWithError("the title never became current");
      return;
    }
    frames = run.frames;
    state.PauseTiming();
    run.game.reset();  // tearing down is not start-up
    run.host.reset();
    state.ResumeTiming();
  }
  state.counters["frames"] = frames;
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

void BM_RunFrame_Software(benchmark::State& state) {
  SaveGame record;
  record.tutorialSessions = 3;  // past the tutorial: normal play
  TitleRun run(true, &record);
  if (!run.runToTitle()) {
    state.SkipWithError("the title never became current");
    return;
  }
  run.game->app().changeState(std::make_unique<LoadPlayState>(1));
  for (int i = 0; i < 600 && !dynamic_cast<World1_InfiniteLevel*>(run.engine().currentState()); ++i)
    run.engine().runFrame(false);
  if (!dynamic_cast<World1_InfiniteLevel*>(run.engine().currentState())) {
    state.SkipWithError("the run never became current");
    return;
  }
  for (int i = 0; i < 300; ++i) run.engine().runFrame(false);
  auto* sdl = dynamic_cast<engine::SdlRenderer*>(&run.engine().renderer());
  for (auto _ : state) {
    run.engine().render(false);
    SDL_RenderFlush(sdl->sdl());
  }
  state.counters["batches"] = run.engine().lastFrameBatches();
}
BENCHMARK(BM_RunFrame_Software)->Unit(benchmark::kMillisecond)->MinTime(1.0);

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
    if (reporter.has("BM_RunFrame_Software")) {
      const double batches = reporter.counters["BM_RunFrame_Software"]["batches"];
      std::printf("run frame on the software renderer: %.2f ms\n",
                  reporter.ms["BM_RunFrame_Software"]);
      bench::budgetLine(Gate::Checked, batches <= 40, "draw batches of a run frame", "at most 40",
                        "%.0f batches", batches);
    }
  });
}
