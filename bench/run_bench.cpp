// A run, as the program enters it on the headless host (desktop services, a fresh data folder,
// the built bundle):
// - one level build: the level's initialize (backdrop, skeleton data, the nineteen pools made
//   with their pre-made objects, the arena's bodies, the HUD, the rules manager), after the
//   previous level's teardown, as a restart builds it. Budget: under 50 ms (printed).
// - one run frame with four creatures in play (placed on the tower spots by the spawner's
//   search, walking in, taking off and flying until they leave): the engine's whole frame
//   (input, timers, the scene's update with the physics step, skeletons, tweens, frame events,
//   the rules manager's part), not drawn. Budget: under 1 ms (printed; the whole frame is
//   measured, an upper bound of its update).
// - one run frame of the full arena (FullArena below: eight creatures in flight, the eight
//   knights away, a coin on every tower spot and bridge section, the ten sections standing),
//   not drawn. Same budget.
// - the full arena drawn by SDL's software renderer at the stage size, against the very same
//   batches submitted as raw SDL_RenderGeometry calls. Budgets: ours at most 1.5 x raw, and at
//   most 40 draw batches (both checked).
// - the busiest arena (BusiestArena below: the full arena with two enemies, a storm, two bombs
//   and every one-shot effect of the pools playing, with their particles): one run frame, not
//   drawn (under 1 ms, printed), and drawn by the software renderer (at most 40 draw batches,
//   checked).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "Budget.h"
#include "GameRun.h"
#include "RawFrame.h"
#include "engine/display/Touch.h"
#include "engine/framework/Pool.h"
#include "engine/framework/State.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SdlRenderer.h"
#include "game/configs/Specs.h"
#include "game/core/GameEvents.h"
#include "game/elements/DrawBridge_Basic.h"
#include "game/elements/GoldCoin.h"
#include "game/elements/Jeebjeeb_Basic.h"
#include "game/elements/Jeebomb.h"
#include "game/elements/Plinkplink_Basic.h"
#include "game/elements/StormCloud_Basic.h"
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

// The program on its way into a run.
struct Run : bench::GameRun {
  explicit Run(bool software = false) : GameRun(software) {}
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
    World1_InfiniteLevel* level = current<World1_InfiniteLevel>();
    // The frames measured are frames of play: a creature's fall does not end these runs (a
    // game over would hold the game).
    level->removeEventListener(GameEvents::gameOver, level, &World1_InfiniteLevel::callGameOver);
    return level;
  }
  // Into a run, past its fade and its first second; null, with `state` skipped, when no run
  // starts.
  World1_InfiniteLevel* play(benchmark::State& state) {
    World1_InfiniteLevel* level = enter();
    if (!level) {
      state.SkipWithError("no run started");
      return nullptr;
    }
    for (int i = 0; i < 30; ++i) engine().runFrame(false);
    return level;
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
  World1_InfiniteLevel* level = run.play(state);
  if (!level) return;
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

// The busiest arena of a run, kept full between frames:
// - eight creatures in flight with their views (skeletons on the running clock, emitters in
//   the particle layer, alerts over them), relaunched when one sinks toward the bridge and
//   brought back over the arena when one nears a tower, as knights would keep them; the play
//   clock is held, so that no ninth comes and the rules' timed return leaves the knights out;
// - all eight knights away: each launched from its row by a touch at full strength, and sent
//   up again at full strength from where it fell once its fall is over (the knights strike the
//   creatures they meet on the way);
// - a gold coin on each of the eight tower spots and over each of the ten bridge sections (the
//   console's "makeGoldAppear" first; whatever spot it leaves bare gets its coin from the
//   level's placer), a coin that leaves being laid again;
// - the ten bridge sections standing (restored whole should one come down).
class FullArena {
 public:
  static constexpr int kCreatures = 8, kKnights = 8, kSpots = 18, kSections = 10;

  struct Count {
    int flying = 0, knightsAway = 0, knights = 0, coins = 0, sections = 0;
    bool full() const {
      return flying == kCreatures && knightsAway == kKnights && knights == kKnights &&
             coins == kSpots && sections == kSections;
    }
  };

  // Builds the arena in `run`'s level; false, with `state` skipped and the counts named, when
  // it is not full.
  bool build(benchmark::State& state, Run& run) {
    run_ = &run;
    level_ = run.play(state);
    if (!level_) return false;
    if (!level_->gpm || !level_->bunntailsRow() || !level_->purrpawsRow() || !level_->drawBridge ||
        !level_->plinkplink_pool || !level_->goldcoin_pool) {
      state.SkipWithError("the run has no arena");
      return false;
    }
    level_->gpm->pausePlayTime();
    launchFlock();
    launchRow(*level_->bunntailsRow(), 0);
    launchRow(*level_->purrpawsRow(), 1);
    run.engine().queueConsoleLine("makeGoldAppear");
    run.engine().runFrame(false);
    spots_ = goldSpots(*level_->gpm);
    keep();
    run.engine().runFrame(false);
    const Count c = count();
    if (!c.full()) {
      std::snprintf(
          why_, sizeof why_,
          "the arena is not full: %d of %d creatures flying, %d of %d knights away (%d in "
          "the rows), %d of %d coins laid, %d of %d sections standing",
          c.flying, kCreatures, c.knightsAway, kKnights, c.knights, c.coins, kSpots, c.sections,
          kSections);
      state.SkipWithError(why_);
      return false;
    }
    return true;
  }

  // Between two frames: puts back what left the arena.
  void keep() {
    const double W = Specs::base_screenWidth;
    level_->plinkplink_pool->forEachInUse([W](Plinkplink_Basic& p) {
      if (p.y() > 360 && p.velocity().y > 0) p.jump(p.x() < W / 2 ? -70 : 250, 1);
      if (p.x() < 150 || p.x() > W - 150) p.setX(W / 2);
    });
    relaunchFallen(*level_->bunntailsRow());
    relaunchFallen(*level_->purrpawsRow());
    for (const GamePlayManager::Point& s : spots_)
      if (!coinAt(s)) level_->place_a_goldcoin(s.x, s.y);
    if (standingSections() < kSections) level_->drawBridge->repairSections("fullRestore");
  }

  World1_InfiniteLevel* level() const { return level_; }

  Count count() const {
    Count c;
    level_->plinkplink_pool->forEachInUse([&c](Plinkplink_Basic& p) {
      c.flying += p.category() == Specs::CATEGORY_PLINKPLINK_LBOUND ||
                  p.category() == Specs::CATEGORY_PLINKPLINK_RBOUND;
    });
    auto knights = [&c](auto& row) {
      c.knights += int(row.all.size());
      for (auto* k : row.all) c.knightsAway += k->isAway;
    };
    knights(*level_->bunntailsRow());
    knights(*level_->purrpawsRow());
    for (const GamePlayManager::Point& s : spots_) c.coins += coinAt(s);
    c.sections = standingSections();
    return c;
  }

 private:
  void launchFlock() {
    const double W = Specs::base_screenWidth;
    for (int i = 0; i < kCreatures; ++i) level_->place_a_plinkplink(i % 2 ? W - 85 : 85, 325);
    int i = 0;
    level_->plinkplink_pool->forEachInUse([&i](Plinkplink_Basic& p) {
      p.body()->setEnabled(true);
      p.setX(300 + 100 * double(i));
      p.setY(150 + 20 * double(i++));
      p.hasJumped = true;
      p.jump(p.directionToFace == "right" ? -70 : 250, 0.6);
    });
  }

  // Launches every standing knight of `row`, one touch each: down on the row, released 110 px
  // below its reference line (a full-strength pull), spread across the arena.
  template <class Row>
  void launchRow(Row& row, int offset) {
    const float y = float(row.referenceY());
    for (int i = 0; i < 2 * kKnights && !row.standing.empty(); ++i) {
      const float x = float(220 + 110 * (2 * (i % 4) + offset));
      run_->engine().queueTouch(0, engine::TouchPhase::Began, x, y);
      run_->engine().runFrame(false);
      run_->engine().queueTouch(0, engine::TouchPhase::Ended, x, y + 110);
      run_->engine().runFrame(false);
    }
  }

  template <class Row>
  void relaunchFallen(Row& row) {
    for (auto* k : row.all)
      if (k->isAway && k->inState_sprite()->alpha == 0)
        k->jump(1, k->inState_sprite()->x, row.referenceY());
  }

  // The rules manager's coin spots: the towers' eight, then one over each bridge section.
  static std::vector<GamePlayManager::Point> goldSpots(const GamePlayManager& g) {
    std::vector<GamePlayManager::Point> s{
        g.goldcoin_leftTower_roof1,    g.goldcoin_leftTower_roof2,   g.goldcoin_leftTower_window1,
        g.goldcoin_leftTower_window2,  g.goldcoin_rightTower_roof1,  g.goldcoin_rightTower_roof2,
        g.goldcoin_rightTower_window1, g.goldcoin_rightTower_window2};
    s.insert(s.end(), std::begin(g.goldcoin_drawBridge_section),
             std::end(g.goldcoin_drawBridge_section));
    return s;
  }

  bool coinAt(const GamePlayManager::Point& s) const {
    bool found = false;
    level_->goldcoin_pool->forEachInUse(
        [&](GoldCoin& c) { found = found || (double(c.x()) == s.x && double(c.y()) == s.y); });
    return found;
  }

  int standingSections() const {
    int n = 0;
    for (const DrawBridge_Section* s : level_->drawBridge->sections_array)
      n += s && !s->hasCollapsed() && !s->isRestoring();
    return n;
  }

  Run* run_ = nullptr;
  World1_InfiniteLevel* level_ = nullptr;
  std::vector<GamePlayManager::Point> spots_;
  char why_[256] = {};
};

// The arena's counts over the measured frames, as counters (means per frame).
struct ArenaCounters {
  double flying = 0, away = 0, coins = 0, sections = 0;
  int64_t frames = 0;
  void add(const FullArena::Count& c) {
    flying += c.flying;
    away += c.knightsAway;
    coins += c.coins;
    sections += c.sections;
    ++frames;
  }
  // Sets the counters; skips `state` when the arena did not stay full (a mean more than one
  // short of a full count) and `checkFull`.
  void report(benchmark::State& state, bool checkFull = true) const {
    const double n = double(std::max<int64_t>(1, frames));
    state.counters["flying"] = flying / n;
    state.counters["knights_away"] = away / n;
    state.counters["coins"] = coins / n;
    state.counters["sections"] = sections / n;
    const bool full = flying / n > FullArena::kCreatures - 1 &&
                      away / n > FullArena::kKnights - 1 && coins / n > FullArena::kSpots - 1 &&
                      sections / n > FullArena::kSections - 1;
    if (checkFull && !full) state.SkipWithError("the arena did not stay full while measured");
  }
};

// Frames of an arena, not drawn: only runFrame is timed; the arena is kept full in between.
template <class Arena, class Counters>
void updateFrames(benchmark::State& state) {
  Run run;
  Arena arena;
  if (!arena.build(state, run)) return;
  Counters seen;
  for (auto _ : state) {
    state.PauseTiming();
    arena.keep();
    state.ResumeTiming();
    run.engine().runFrame(false);
    seen.add(arena.count());
  }
  seen.report(state);
}

void BM_RunFrame_FullArena(benchmark::State& state) {
  updateFrames<FullArena, ArenaCounters>(state);
}
BENCHMARK(BM_RunFrame_FullArena)->Unit(benchmark::kMicrosecond)->Iterations(6000);

// The busiest arena: the full arena above, and two jeebjeebs over it, a storm under way, two
// jeebombs falling and every one-shot effect of the level's pools playing at once, each kept at
// its count (a strike, two clashes, four stubs, four puffs, two wings, two blasts, a teleport
// poof, a blob burst, two water-drop bursts, besides the flying creatures' trail dots), with
// the bursts' particles. Whatever the game's rules take away (an enemy that leaves, a bomb that
// bursts, a storm that ends, an effect that is over) is put back between two frames.
class BusiestArena {
 public:
  static constexpr int kEnemies = 2, kBombs = 2;
  struct Effect {
    const char* pool;
    size_t count;
  };
  static constexpr Effect kEffects[] = {
      {"lightning", 1}, {"swordClash", 2},  {"stub", 4},
      {"puffCloud", 4}, {"flightWings", 2}, {"flightBlast", 2},
      {"teleport", 1},  {"jeebBlob", 1},    {"stormWaterDrop", 2}};

  struct Count {
    FullArena::Count arena;
    int enemies = 0, bombs = 0, effects = 0, trails = 0;
    int kinds = 0;  // of the eleven one-shot pools (the trail dots' two included), those in use
    bool storm = false;
  };

  bool build(benchmark::State& state, Run& run) {
    if (!arena_.build(state, run)) return false;
    level_ = arena_.level();
    for (const auto& p : level_->objects().pools()) pools_[p->name()] = p.get();
    for (const Effect& e : kEffects)
      if (!pools_.count(e.pool)) {
        state.SkipWithError("a pool of the one-shot effects is missing");
        return false;
      }
    keep();
    run.engine().runFrame(false);
    return true;
  }

  void keep() {
    arena_.keep();
    // The rules' own spawn: on a free tower spot, from where it hops into the arena.
    for (int i = int(level_->jeebjeeb_pool->inUseCount()); i < kEnemies; ++i)
      level_->gpm->prepAJeebjeeb();
    for (int i = int(level_->jeebomb_pool->inUseCount()); i < kBombs; ++i)
      level_->place_a_jeebomb();
    if (level_->stormCloud && !level_->stormCloud->inProgress())
      level_->stormCloud->beginStorm("left");
    int k = 0;
    for (const Effect& e : kEffects) {
      engine::PoolBase* pool = pools_[e.pool];
      for (size_t i = pool->inUseCount(); i < e.count; ++i, ++k)
        place(e.pool, 200 + 90 * (k % 11), 120 + 23 * (k % 9));
    }
  }

  Count count() const {
    Count c;
    c.arena = arena_.count();
    c.enemies = int(level_->jeebjeeb_pool->inUseCount());
    c.bombs = int(level_->jeebomb_pool->inUseCount());
    c.storm = level_->stormCloud && level_->stormCloud->inProgress();
    for (const Effect& e : kEffects) {
      c.effects += int(pools_.at(e.pool)->inUseCount());
      c.kinds += pools_.at(e.pool)->inUseCount() > 0;
    }
    for (const char* t : {"plinktrail_bunntail", "plinktrail_purrpaw"}) {
      c.trails += int(pools_.at(t)->inUseCount());
      c.kinds += pools_.at(t)->inUseCount() > 0;
    }
    return c;
  }

 private:
  void place(const std::string& pool, double x, double y) {
    if (pool == "lightning") level_->place_a_lightning(x, 0);
    if (pool == "swordClash") level_->place_a_swordClash(x, y);
    if (pool == "stub") level_->place_a_stub(x, y);
    if (pool == "puffCloud") level_->place_a_puffCloud(x, y);
    if (pool == "flightWings") level_->place_a_flightWingsFX(x, y);
    if (pool == "flightBlast") level_->place_a_flightBlast(x, y, x < 667 ? "right" : "left");
    if (pool == "teleport") level_->place_a_teleportDisappear(x, y);
    if (pool == "jeebBlob") level_->place_a_jeebBlob(x, y);
    if (pool == "stormWaterDrop") level_->place_a_stormWaterDrop(x, y);
  }

  FullArena arena_;
  World1_InfiniteLevel* level_ = nullptr;
  std::map<std::string, engine::PoolBase*> pools_;
};

// The busiest arena's counts over the measured frames (means per frame), reported beside the
// full arena's.
struct BusyCounters {
  static constexpr int kEnemies = BusiestArena::kEnemies, kBombs = BusiestArena::kBombs;
  ArenaCounters arena;
  double enemies = 0, bombs = 0, effects = 0, trails = 0, kinds = 0, storm = 0;
  int64_t frames = 0;
  void add(const BusiestArena::Count& c) {
    arena.add(c.arena);
    enemies += c.enemies;
    bombs += c.bombs;
    effects += c.effects;
    trails += c.trails;
    kinds += c.kinds;
    storm += c.storm;
    ++frames;
  }
  void report(benchmark::State& state) const {
    const double n = double(std::max<int64_t>(1, frames));
    state.counters["enemies"] = enemies / n;
    state.counters["bombs"] = bombs / n;
    state.counters["effects"] = effects / n;
    state.counters["trail_dots"] = trails / n;
    state.counters["effect_kinds"] = kinds / n;
    state.counters["storm"] = storm / n;
    // The bombs break sections faster than their repair puts them back: sections are only
    // counted; everything else is kept at its count.
    arena.report(state, false);
    const bool full = arena.flying / n > FullArena::kCreatures - 1 &&
                      arena.away / n > FullArena::kKnights - 1 &&
                      arena.coins / n > FullArena::kSpots - 1 && enemies / n > kEnemies - 1 &&
                      bombs / n > kBombs - 1 && kinds / n > 10;
    if (!full) state.SkipWithError("the busiest arena did not stay busy while measured");
  }
};

void BM_RunFrame_BusiestArena(benchmark::State& state) {
  updateFrames<BusiestArena, BusyCounters>(state);
}
BENCHMARK(BM_RunFrame_BusiestArena)->Unit(benchmark::kMicrosecond)->Iterations(6000);

// The full arena drawn frame after frame: each iteration plays one frame (not timed), records
// its batches, then draws it both ways in turn, so that the load of a shared machine falls on
// both alike; the counters are each side's median frame in ms, their ratio and our batches.
template <class Arena, class Counters>
void softwareFrames(benchmark::State& state) {
  Run run(true);
  auto* sdl = dynamic_cast<engine::SdlRenderer*>(&run.engine().renderer());
  if (!sdl) {
    state.SkipWithError("no software renderer");
    return;
  }
  Arena arena;
  if (!arena.build(state, run)) return;
  engine::NullRenderer rec;
  rec.setViewport(sdl->viewport());
  bench::RawFrame raw;
  std::vector<double> oursMs, rawMs;
  Counters seen;
  int batches = 0;
  for (auto _ : state) {
    arena.keep();
    run.engine().runFrame(false);
    seen.add(arena.count());
    // Ours first, so that whatever the display list works out at a draw is in its time.
    oursMs.push_back(bench::msOf([&] {
      run.engine().render(false);
      SDL_RenderFlush(sdl->sdl());
    }));
    run.engine().drawStage(rec);
    const auto bg = engine::Color::fromRgb(run.engine().currentState()->backgroundColor);
    if (!raw.take(rec, bg)) {
      state.SkipWithError("a batch draws into a render texture");
      return;
    }
    rawMs.push_back(bench::msOf([&] { raw.draw(sdl->sdl()); }));
    batches = std::max(batches, run.engine().lastFrameBatches());
    if (run.engine().lastFrameBatches() != int(rec.batches().size())) {
      state.SkipWithError("the recorded frame differs from the one drawn");
      return;
    }
  }
  const double o = bench::median(oursMs), r = bench::median(rawMs);
  state.counters["ours_ms"] = o;
  state.counters["raw_ms"] = r;
  state.counters["ratio"] = r > 0 ? o / r : 0;
  state.counters["batches"] = batches;
  seen.report(state);
}
void BM_RunFrame_FullArena_Software(benchmark::State& state) {
  softwareFrames<FullArena, ArenaCounters>(state);
}
BENCHMARK(BM_RunFrame_FullArena_Software)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_RunFrame_BusiestArena_Software(benchmark::State& state) {
  softwareFrames<BusiestArena, BusyCounters>(state);
}
BENCHMARK(BM_RunFrame_BusiestArena_Software)->Unit(benchmark::kMillisecond)->MinTime(2.0);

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
    if (reporter.has("BM_RunFrame_FullArena")) {
      const double t = reporter.ms["BM_RunFrame_FullArena"];
      bench::budgetLine(Gate::Printed, t < 1,
                        "one run frame, full arena (eight creatures in flight, eight knights "
                        "away, 18 coins, ten sections)",
                        "under 1 ms", "%.3f ms", t);
    }
    if (reporter.has("BM_RunFrame_BusiestArena")) {
      const double t = reporter.ms["BM_RunFrame_BusiestArena"];
      bench::budgetLine(Gate::Printed, t < 1,
                        "one run frame, busiest arena (the full arena with two enemies, a storm, "
                        "two bombs and every one-shot effect playing)",
                        "under 1 ms", "%.3f ms", t);
    }
    if (reporter.has("BM_RunFrame_BusiestArena_Software")) {
      auto& c = reporter.counters["BM_RunFrame_BusiestArena_Software"];
      bench::budgetLine(Gate::Checked, c["batches"] <= 40,
                        "draw batches of a busiest-arena run frame", "at most 40", "%.0f batches",
                        c["batches"]);
    }
    if (reporter.has("BM_RunFrame_FullArena_Software")) {
      auto& c = reporter.counters["BM_RunFrame_FullArena_Software"];
      bench::budgetLine(Gate::Checked, c["ratio"] <= 1.5,
                        "full-arena run frame on the software renderer against raw SDL",
                        "at most 1.50", "renderer %.3f ms, raw geometry %.3f ms, ratio %.2f",
                        c["ours_ms"], c["raw_ms"], c["ratio"]);
      bench::budgetLine(Gate::Checked, c["batches"] <= 40, "draw batches of a full-arena run frame",
                        "at most 40", "%.0f batches", c["batches"]);
    }
  });
}
