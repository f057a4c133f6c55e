// The busiest frames of a played run: ten minutes of the scripted player's play (Played below)
// replayed from its script, its seed and its starting record on the headless host in this process,
// drawn by SDL's software renderer at the stage size. Frames are told apart by their kind: the
// current screen (its state's type), whether the game is held (a pause, a game over, a level-up
// screen: the playing flag down) and whether the frame builds the screen (the frame a state
// becomes current); frames before the title first shows are start-up, and a frame that asks the
// back-end for a save (SaveWatch.h) is a saving one.
// - A first pass (BM_PlayedRun_Survey) times every frame's update (the engine's whole frame,
//   not drawn: an upper bound of the update), records its draw batches and quads, and keeps
//   per kind the frames with the slowest update and those with the most quads (a saving
//   frame's draw counts with its screen's frames that do not save: it draws what they draw).
// - Later passes (BM_PlayedRun_Measure, one replay per iteration) time the update of the
//   frames kept, and draw those with the most quads twice: by our renderer (first, so that
//   what the display list works out at a draw is in its time) and as the very same batches
//   submitted as raw SDL_RenderGeometry calls (RawFrame.h). Each kept frame's figure is its
//   median over the passes. A replay that goes another way than the survey is an error.
// Budgets per kind: the slowest update under 1 ms (printed, as every absolute time is; the
// frames that save are a kind of their own, whose save waits for the disk, see SaveWatch.h; a
// screen's building frame under 50 ms, the level build's budget, printed; start-up frames are
// start-up's, title_bench.cpp); our draw
// of the busiest frames at most 1.5 x raw (checked; printed for kinds of fewer than 20 quads);
// at most 40 draw batches on any frame of the run (checked).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Budget.h"
#include "GameRun.h"
#include "RawFrame.h"
#include "SaveWatch.h"
#include "engine/framework/Calendar.h"
#include "engine/framework/State.h"
#include "game/states/MainMenuState.h"
#include "tools/player/Session.h"

namespace {

constexpr size_t kUpdateFrames = 3;  // kept per kind: the slowest updates of the survey
constexpr size_t kDrawFrames = 3;    // kept per kind: the most quads drawn
constexpr int kPasses = 5;
constexpr int kFewQuads = 20;

// The played run: ten minutes of the scripted player's play (tools/player) at a fixed seed from
// the title, by a player past the tutorial: it plays runs, strikes, scores, answers every
// overlay and goes where its tastes take it at the title. Its session is played here once, from
// a data folder holding the starting record, and the lines it gave are the script.
struct Played {
  std::string script;
  uint64_t seed = 7;
  uint64_t frames = 10 * 60 * 60;
  SaveGame record;
  std::string why;  // when there is none
};

Played makePlayedRun() {
  Played p;
  p.record.tutorialSessions = 3;
  std::string pattern = (std::filesystem::temp_directory_path() / "plink-played-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    p.why = "no folder for the played run";
    return p;
  }
  // Removed when the program ends.
  static struct Folder {
    std::filesystem::path path;
    ~Folder() {
      std::error_code ec;
      if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
  } folder;
  folder.path = pattern;
  const std::filesystem::path data = folder.path / "data";
  std::filesystem::create_directories(data);
  storeGuestRecord(data, p.record);
  player::SessionOptions o;
  o.dataDir = data.string();
  o.seed = p.seed;
  o.frames = p.frames;
  // The calendar a replay's host starts from.
  o.calendarMs = engine::Calendar::kDefaultStart;
  player::Player scripted(p.seed);
  if (player::runSession(scripted, o, ~uint64_t(0)).exitCode != 0) {
    p.why = "the player's session failed";
    return p;
  }
  const player::Stats& did = scripted.stats();
  if (did.runs < 2 || did.goals < 1 || did.gameOvers < 1) {
    p.why = "the player's session played too little (" + did.toJson().dump() + ")";
    return p;
  }
  p.script = (folder.path / "script.txt").string();
  std::ofstream out(p.script, std::ios::trunc);
  out << scripted.script();
  if (!out) p.why = "the played run's script was not written";
  return p;
}

// Recorded at the first call.
const Played& playedRun() {
  static const Played p = makePlayedRun();
  return p;
}

struct FrameSeen {
  uint64_t frame = 0;
  double ms = 0;
  int quads = 0, batches = 0;
  std::string kind;  // the frame's own kind
};

struct Kind {
  bool startUp = false, building = false;
  uint64_t frames = 0;
  uint64_t drawn = 0;  // frames whose draw counts here
  FrameSeen mostBatches;
  std::vector<FrameSeen> slowest, busiest;  // kept, worst first
  // Measured over the passes, by frame.
  std::map<uint64_t, std::vector<double>> updateMs, oursMs, rawMs;
  // Of updateMs, the back-end's durable writes.
  std::map<uint64_t, std::vector<double>> saveMs;
};

struct Results {
  bool surveyed = false;
  uint64_t frames = 0;
  std::map<std::string, Kind> kinds;
  // The kind of each kept frame, as the survey saw it.
  std::map<uint64_t, std::string> kept;
  std::set<uint64_t> drawn;
};
Results results;

// Keeps `s` among the `n` worst of `list` by `worse`.
template <class Worse>
void keepWorst(std::vector<FrameSeen>& list, const FrameSeen& s, size_t n, Worse worse) {
  list.push_back(s);
  std::sort(list.begin(), list.end(), worse);
  if (list.size() > n) list.pop_back();
}

int quadsOf(const engine::NullRenderer& rec) {
  int q = 0;
  for (const auto& b : rec.batches()) q += b.quads;
  return q;
}

// One frame of a replay as run: its kind and its update's time.
struct FrameRun {
  uint64_t frame = 0;
  std::string kind;
  // Where its draw is judged: a frame that saves draws what its screen draws, so its draw
  // counts with the same screen's frames that do not save (a kind of one or two frames would
  // judge the draw on noise). The kind without ", saving".
  std::string drawKind;
  double ms = 0;
  double saveMs = 0;  // of ms, in the back-end's durable writes
  bool startUp = false, building = false, saving = false;
};

// One replay of the played run. `each(frame, run)` is called after each frame.
template <class Each>
bool replay(benchmark::State& state, const Played& p, Each&& each) {
  bench::GameRun run(true, {p.script, p.seed, p.record});
  if (!run.host->ok() || !run.host->loadTheScript()) {
    state.SkipWithError("the played run's script does not load");
    return false;
  }
  bench::SaveWatch saves(run.engine());
  bool titleSeen = false;
  for (uint64_t f = 0; f < p.frames; ++f) {
    run.host->queueFrame(f);
    const engine::State* before = run.engine().currentState();
    const uint64_t writes = saves.writes();
    const double savedMs = saves.ms();
    FrameRun fr;
    fr.frame = f;
    fr.ms = bench::msOf([&] { run.engine().runFrame(false); });
    fr.saveMs = saves.ms() - savedMs;
    const engine::State* now = run.engine().currentState();
    titleSeen = titleSeen || dynamic_cast<const MainMenuState*>(now);
    fr.startUp = !titleSeen;
    fr.building = now != before;
    // A save is written to disk and synced before the call returns, so the frame that asks
    // for one waits for the disk: such frames are a kind of their own (a building frame stays
    // a building frame: its budget holds whatever it does).
    fr.saving = titleSeen && !fr.building && saves.writes() != writes;
    fr.kind = now ? now->typeName() : "no state";
    if (fr.startUp) fr.kind += ", start-up";
    if (fr.building) fr.kind += ", building";
    if (!run.engine().playing()) fr.kind += ", held";
    fr.drawKind = fr.kind;
    if (fr.saving) fr.kind += ", saving";
    if (!each(fr, run)) return false;
  }
  return true;
}

// The survey's part of a frame: its draw recorded, the frame kept where it is among the
// slowest of its kind and the busiest of its draw's kind.
void survey(engine::NullRenderer& rec, const FrameRun& fr, bench::GameRun& run) {
  rec.setViewport(run.engine().renderer().viewport());
  run.engine().drawStage(rec);
  Kind& k = results.kinds[fr.kind];
  k.startUp = fr.startUp;
  k.building = fr.building;
  ++k.frames;
  const FrameSeen s{fr.frame, fr.ms, quadsOf(rec), int(rec.batches().size()), fr.kind};
  keepWorst(k.slowest, s, kUpdateFrames, [](auto& a, auto& b) { return a.ms > b.ms; });
  Kind& d = results.kinds[fr.drawKind];
  ++d.drawn;
  if (s.batches > d.mostBatches.batches || d.drawn == 1) d.mostBatches = s;
  keepWorst(d.busiest, s, kDrawFrames, [](auto& a, auto& b) {
    return a.quads != b.quads ? a.quads > b.quads : a.frame < b.frame;
  });
}

void BM_PlayedRun_Survey(benchmark::State& state) {
  const Played& p = playedRun();
  if (!p.why.empty()) {
    state.SkipWithError(p.why.c_str());
    return;
  }
  results = Results{};
  engine::NullRenderer rec;
  rec.setKeepVertices(false);
  for (auto _ : state) {
    results.kinds.clear();
    if (!replay(state, p, [&](const FrameRun& fr, bench::GameRun& run) {
          survey(rec, fr, run);
          return true;
        }))
      return;
  }
  results.kept.clear();
  results.drawn.clear();
  for (const auto& [name, k] : results.kinds) {
    for (const FrameSeen& s : k.slowest) results.kept[s.frame] = s.kind;
    for (const FrameSeen& s : k.busiest) {
      results.kept[s.frame] = s.kind;
      results.drawn.insert(s.frame);
    }
  }
  results.frames = p.frames;
  results.surveyed = true;
  state.counters["frames"] = double(p.frames);
  state.counters["kinds"] = double(results.kinds.size());
}
BENCHMARK(BM_PlayedRun_Survey)->Unit(benchmark::kMillisecond)->Iterations(1);

// A measuring pass's part of a frame: the figures of a kept frame. Answers an error when the
// frame is not what the survey saw.
class Measure {
 public:
  std::string frame(const FrameRun& fr, bench::GameRun& run) {
    const uint64_t f = fr.frame;
    auto it = results.kept.find(f);
    if (it == results.kept.end()) return "";
    if (it->second != fr.kind)
      return "the replay went another way: frame " + std::to_string(f) + " is " + fr.kind +
             ", the survey saw " + it->second;
    Kind& k = results.kinds[fr.kind];
    k.updateMs[f].push_back(fr.ms);
    k.saveMs[f].push_back(fr.saveMs);
    if (!results.drawn.count(f)) return "";
    Kind& d = results.kinds[fr.drawKind];
    auto* sdl = dynamic_cast<engine::SdlRenderer*>(&run.engine().renderer());
    if (!sdl) return "no software renderer";
    d.oursMs[f].push_back(bench::msOf([&] {
      run.engine().render(false);
      SDL_RenderFlush(sdl->sdl());
    }));
    rec_.setViewport(sdl->viewport());
    run.engine().drawStage(rec_);
    for (const FrameSeen& s : d.busiest)
      if (s.frame == f && s.quads != quadsOf(rec_))
        return "the replay went another way: frame " + std::to_string(f) + " draws " +
               std::to_string(quadsOf(rec_)) + " quads, the survey saw " + std::to_string(s.quads);
    const engine::State* current = run.engine().currentState();
    const auto bg =
        engine::Color::fromRgb(current ? current->backgroundColor : run.engine().stageColor);
    // A frame drawn into a render texture has no raw side.
    if (!raw_.take(rec_, bg))
      d.rawMs[f].push_back(-1);
    else
      d.rawMs[f].push_back(bench::msOf([&] { raw_.draw(sdl->sdl()); }));
    return "";
  }

 private:
  engine::NullRenderer rec_;
  bench::RawFrame raw_;
};

void BM_PlayedRun_Measure(benchmark::State& state) {
  const Played& p = playedRun();
  if (!results.surveyed) {
    state.SkipWithError("the played run was not surveyed");
    return;
  }
  for (auto& [name, k] : results.kinds)
    k.updateMs.clear(), k.saveMs.clear(), k.oursMs.clear(), k.rawMs.clear();
  Measure measure;
  std::string why;
  for (auto _ : state) {
    if (!replay(state, p, [&](const FrameRun& fr, bench::GameRun& run) {
          return (why = measure.frame(fr, run)).empty();
        })) {
      if (!why.empty()) state.SkipWithError(why.c_str());
      return;
    }
  }
}
BENCHMARK(BM_PlayedRun_Measure)->Unit(benchmark::kMillisecond)->Iterations(kPasses);

void budgets(bench::TimeReporter& reporter) {
  using bench::Gate;
  if (!reporter.has("BM_PlayedRun_Measure")) return;
  std::printf("played run: %llu frames, %zu kinds of frame\n",
              static_cast<unsigned long long>(results.frames), results.kinds.size());
  for (const auto& [name, k] : results.kinds) {
    const std::string what = "played run, " + name;
    // The slowest update, as measured over the passes.
    double worst = 0;
    uint64_t at = 0;
    for (const auto& [f, ms] : k.updateMs)
      if (bench::median(ms) >= worst) worst = bench::median(ms), at = f;
    // Of it, the back-end's durable writes: a save is durable when its call returns (a synced
    // transaction, then the last good copy synced and renamed), so the frame waits for the disk.
    const double saved = k.saveMs.count(at) ? bench::median(k.saveMs.at(at)) : 0;
    char share[96] = "";
    if (saved > 0)
      std::snprintf(share, sizeof share, ", %.3f ms of it in the back-end's durable writes", saved);
    if (k.frames == 0) {
      // Only draws of frames that save stand here; their updates are judged with their kind.
    } else if (k.startUp) {
      std::printf("played run, %s: slowest frame %.3f ms at frame %llu (start-up)\n", name.c_str(),
                  worst, static_cast<unsigned long long>(at));
    } else if (k.building) {
      bench::budgetLine(Gate::Printed, worst < 50, (what + ": the building frame").c_str(),
                        "under 50 ms", "%.3f ms at frame %llu%s", worst,
                        static_cast<unsigned long long>(at), share);
    } else {
      // Absolute times are printed, never checked: the machines are shared and noisy. A saving
      // kind's figure is mostly the disk's (its saves are synced before their calls return):
      // printed with that share.
      bench::budgetLine(Gate::Printed, worst < 1, (what + ": slowest update").c_str(), "under 1 ms",
                        "%.3f ms at frame %llu of %llu such frames%s", worst,
                        static_cast<unsigned long long>(at),
                        static_cast<unsigned long long>(k.frames), share);
    }
    // The busiest draws, ours against raw over the same frames (a saving kind's draws count
    // with its screen's).
    if (k.drawn == 0) continue;
    double ours = 0, raw = 0;
    int quads = 0;
    bool targets = false;
    for (const FrameSeen& s : k.busiest) {
      if (!k.oursMs.count(s.frame) || !k.rawMs.count(s.frame)) continue;
      const auto& r = k.rawMs.at(s.frame);
      if (std::find(r.begin(), r.end(), -1.0) != r.end()) {
        targets = true;
        continue;
      }
      ours += bench::median(k.oursMs.at(s.frame));
      raw += bench::median(r);
      quads = std::max(quads, s.quads);
    }
    // A frame of a few quads is mostly the clear and the flush, alike on both sides: its ratio
    // is noise, printed, not checked.
    if (raw > 0)
      bench::budgetLine(quads >= kFewQuads ? Gate::Checked : Gate::Printed, ours <= 1.5 * raw,
                        (what + ": busiest draws on the software renderer against raw SDL").c_str(),
                        "at most 1.50",
                        "renderer %.3f ms, raw geometry %.3f ms over %zu frames of up to %d "
                        "quads, ratio %.2f",
                        ours, raw, k.busiest.size(), quads, ours / raw);
    else if (targets)
      std::printf("played run, %s: its busiest frames draw into a render texture (no raw side)\n",
                  name.c_str());
    bench::budgetLine(Gate::Checked, k.mostBatches.batches <= 40, (what + ": draw batches").c_str(),
                      "at most 40", "%d batches at frame %llu", k.mostBatches.batches,
                      static_cast<unsigned long long>(k.mostBatches.frame));
  }
}

}  // namespace

int main(int argc, char** argv) {
  return bench::runWithBudgets(argc, argv, budgets);
}
