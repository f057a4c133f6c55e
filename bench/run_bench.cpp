// A run, as the program enters it on the headless host (desktop services, a fresh data folder,
// the built bundle, the null renderer):
// - one level build: the level's initialize (backdrop, skeleton data, the nineteen pools made
//   with their pre-made objects, the arena's bodies, the HUD, the rules manager), after the
//   previous level's teardown, as a restart builds it. Budget: under 50 ms (printed).
// - one run frame with four creatures in play (placed on the tower spots by the spawner's
//   search, walking in, taking off and flying until they leave): the engine's whole frame
//   (input, timers, the scene's update with the physics step, tweens, frame events), not drawn.
//   Budget: its update under 1 ms (printed; the whole frame is measured, an upper bound).
// - one run frame with eight creatures in flight and their views, kept in the air as knights
//   would keep them. Same budget.
// - the same with the eight knights and the ten bridge sections at work: a knight launched at
//   full strength from each row in turn every 20 frames (a touch down and released below the
//   row), each sent home once its fall is over, the creatures wearing the sections and the
//   bridge rebuilt whole every ten seconds. Same budget.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "Budget.h"
#include "engine/display/Touch.h"
#include "engine/host/HeadlessHost.h"
#include "game/configs/Specs.h"
#include "game/core/GameProgram.h"
#include "game/elements/DrawBridge_Basic.h"
#include "game/elements/Plinkplink_Basic.h"
#include "game/levels/World1_InfiniteLevel.h"
#include "game/managers/GamePlayManager.h"
#include "game/sprites/Row_Bunntails.h"
#include "game/sprites/Row_Purrpaws.h"
#include "game/states/LoadPlayState.h"
#include "game/states/MainMenuState.h"

namespace {

constexpr int kMaxFrames = 3000;

// The level whose build is timed on its own.
class TimedLevel : public World1_InfiniteLevel {
 public:
  explicit TimedLevel(double* ms) : ms_(ms) {}
  void initialize() override {
    const auto t0 = std::chrono::steady_clock::now();
    World1_InfiniteLevel::initialize();
    *ms_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  }

 private:
  double* ms_;
};

struct Run {
  std::filesystem::path dir;
  std::unique_ptr<engine::HeadlessHost> host;
  std::unique_ptr<GameProgram> game;

  Run() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "plink-run-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) dir = pattern;
    engine::HostOptions o;
    o.headless = true;
    o.dataDir = dir.string();
    host = std::make_unique<engine::HeadlessHost>(o);
    game = std::make_unique<GameProgram>(*host, PLINK_ASSET_DISK_DIR);
  }
  ~Run() {
    game.reset();
    host.reset();
    std::error_code ec;
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
  }
  engine::Engine& engine() { return host->engine(); }
  template <class S>
  S* current() {
    return dynamic_cast<S*>(engine().currentState());
  }
  template <class F>
  bool runUntil(F done) {
    for (int i = 0; i < kMaxFrames && !done(); ++i) engine().runFrame(false);
    return done();
  }
  // To the title, then into a run in normal play.
  World1_InfiniteLevel* enter() {
    if (!runUntil([&] { return current<MainMenuState>() != nullptr; })) return nullptr;
    PlinkPlink::saveGame->tutorialSessions = 3;
    PlinkPlink::app->changeState(std::make_unique<LoadPlayState>(1));
    if (!runUntil([&] { return current<World1_InfiniteLevel>() != nullptr; })) return nullptr;
    return current<World1_InfiniteLevel>();
  }
};

void BM_LevelBuild(benchmark::State& state) {
  Run run;
  World1_InfiniteLevel* level = run.enter();
  if (!level) {
    state.SkipWithError("no run started");
    return;
  }
  for (auto _ : state) {
    // As a restart does: the old level torn down, a new one made current and built.
    level->disposeShit();
    double ms = 0;
    PlinkPlink::makeCurrent(std::make_unique<TimedLevel>(&ms));
    run.engine().runFrame(false);
    state.SetIterationTime(ms / 1000);
    level = run.current<World1_InfiniteLevel>();
    if (!level) {
      state.SkipWithError("the level was not built");
      return;
    }
  }
  state.counters["pooled"] = double(level->plinkplink_pool->size());
}
BENCHMARK(BM_LevelBuild)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

void BM_RunFrame_FourCreatures(benchmark::State& state) {
  Run run;
  World1_InfiniteLevel* level = run.enter();
  if (!level) {
    state.SkipWithError("no run started");
    return;
  }
  // The fade and the first second over; then four creatures on the four tower spots.
  for (int i = 0; i < 30; ++i) run.engine().runFrame(false);
  // Four creatures in play all along: the spawner's own search puts one on each free spot
  // whenever fewer than four are in use (they walk in, take off and leave by themselves).
  double inUse = 0;
  for (auto _ : state) {
    if (level->plinkplink_pool->inUseCount() < 4) {
      state.PauseTiming();
      for (int i = 0; i < 4 && level->plinkplink_pool->inUseCount() < 4; ++i)
        level->gpm->prepAPlinkplink();
      state.ResumeTiming();
    }
    run.engine().runFrame(false);
    inUse += double(level->plinkplink_pool->inUseCount());
  }
  state.counters["creatures"] = inUse / double(std::max<int64_t>(1, state.iterations()));
}
BENCHMARK(BM_RunFrame_FourCreatures)->Unit(benchmark::kMicrosecond)->Iterations(6000);

// Eight creatures in flight over the arena, with their views (skeletons on the running clock,
// emitters in the particle layer, alerts over them): the knights' part is played by
// relaunching any that sinks toward the bridge, and the play clock is held so that no ninth
// comes. Budget: a run frame's update under 1 ms (printed; the whole frame is measured).
void BM_RunFrame_EightCreaturesInFlight(benchmark::State& state) {
  Run run;
  World1_InfiniteLevel* level = run.enter();
  if (!level) {
    state.SkipWithError("no run started");
    return;
  }
  for (int i = 0; i < 30; ++i) run.engine().runFrame(false);
  level->gpm->pausePlayTime();
  const double W = Specs::base_screenWidth;
  for (int i = 0; i < 8; ++i) level->place_a_plinkplink(i % 2 ? W - 85 : 85, 325);
  std::vector<Plinkplink_Basic*> flock;
  level->plinkplink_pool->forEachInUse([&](Plinkplink_Basic& p) { flock.push_back(&p); });
  for (size_t i = 0; i < flock.size(); ++i) {
    Plinkplink_Basic* p = flock[i];
    p->body()->setEnabled(true);
    p->setX(300 + 100 * double(i));
    p->setY(150 + 20 * double(i));
    p->hasJumped = true;
    p->jump(p->directionToFace == "right" ? -70 : 250, 0.6);
  }
  double flying = 0;
  for (auto _ : state) {
    for (Plinkplink_Basic* p : flock) {
      if (p->y() > 360 && p->velocity().y > 0) p->jump(p->x() < W / 2 ? -70 : 250, 1);
      if (p->x() < 150 || p->x() > W - 150) p->setX(W / 2);
    }
    run.engine().runFrame(false);
    for (Plinkplink_Basic* p : flock) flying += p->category() == 4 || p->category() == 8;
  }
  state.counters["flying"] = flying / double(std::max<int64_t>(1, state.iterations()));
}
BENCHMARK(BM_RunFrame_EightCreaturesInFlight)->Unit(benchmark::kMicrosecond)->Iterations(6000);

// Sends home every knight of the row whose fall is over (the rules' timed return stands in).
template <class Row>
void returnFallen(Row& row) {
  for (auto* k : row.all)
    if (k->isAway && k->inState_sprite()->alpha == 0) k->returnToRow();
}

void BM_RunFrame_KnightsAndBridge(benchmark::State& state) {
  Run run;
  World1_InfiniteLevel* level = run.enter();
  if (!level || !level->bunntailsRow() || !level->purrpawsRow() || !level->drawBridge) {
    state.SkipWithError("no run started");
    return;
  }
  for (int i = 0; i < 30; ++i) run.engine().runFrame(false);
  Row_Bunntails& bunntails = *level->bunntailsRow();
  Row_Purrpaws& purrpaws = *level->purrpawsRow();
  int frame = 0, launches = 0;
  double away = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < 4 && level->plinkplink_pool->inUseCount() < 4; ++i)
      level->gpm->prepAPlinkplink();
    returnFallen(bunntails);
    returnFallen(purrpaws);
    if (frame % 600 == 599) level->drawBridge->repairSections("fullRestore");
    // A launch: down on the picked knight's row this frame, released 110 px lower the next.
    const bool cat = (frame / 20) % 2 == 1;
    const float y0 = cat ? 600 : 530;
    if (frame % 20 == 0 && !(cat ? purrpaws.standing.empty() : bunntails.standing.empty()))
      run.engine().queueTouch(0, engine::TouchPhase::Began, 400, y0);
    if (frame % 20 == 1) {
      run.engine().queueTouch(0, engine::TouchPhase::Ended, 400, y0 + 110);
      ++launches;
    }
    state.ResumeTiming();
    run.engine().runFrame(false);
    ++frame;
    for (auto* k : bunntails.all) away += k->isAway;
    for (auto* k : purrpaws.all) away += k->isAway;
  }
  state.counters["knights"] = double(bunntails.all.size() + purrpaws.all.size());
  state.counters["away"] = away / double(std::max<int64_t>(1, state.iterations()));
  state.counters["launches"] = launches;
}
BENCHMARK(BM_RunFrame_KnightsAndBridge)->Unit(benchmark::kMicrosecond)->Iterations(6000);

}  // namespace

int main(int argc, char** argv) {
  return bench::runWithBudgets(argc, argv, [](bench::TimeReporter& reporter) {
    using bench::Gate;
    if (reporter.has("BM_LevelBuild")) {
      const double t = reporter.ms["BM_LevelBuild"];
      bench::budgetLine(Gate::Printed, t < 50, "one level build", "under 50 ms", "%.2f ms", t);
    }
    if (reporter.has("BM_RunFrame_FourCreatures")) {
      const double t = reporter.ms["BM_RunFrame_FourCreatures"];
      bench::budgetLine(Gate::Printed, t < 1, "one run frame, four creatures in play", "under 1 ms",
                        "%.3f ms", t);
    }
    if (reporter.has("BM_RunFrame_EightCreaturesInFlight")) {
      const double t = reporter.ms["BM_RunFrame_EightCreaturesInFlight"];
      bench::budgetLine(Gate::Printed, t < 1, "one run frame, eight creatures in flight",
                        "under 1 ms", "%.3f ms", t);
    }
    if (reporter.has("BM_RunFrame_KnightsAndBridge")) {
      const double t = reporter.ms["BM_RunFrame_KnightsAndBridge"];
      bench::budgetLine(Gate::Printed, t < 1, "one run frame, eight knights and the bridge at work",
                        "under 1 ms", "%.3f ms", t);
    }
  });
}
