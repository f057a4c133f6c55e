#pragma once
// GameRun: the program started as the benchmarks run it: on the headless host with the
// desktop's services, a fresh data folder (removed with the run) and the built bundle; drawn
// by the null renderer, or by SDL's software renderer into an off-screen surface of the stage
// size. Tearing the program down early (game.reset(), then host.reset()) is allowed.
//
// A scripted run (Script) starts from a seed, a script of host inputs and a starting
// record left in the data folder; the benchmark then queues each frame's inputs with
// host->queueFrame(frame) before it runs the frame, as the headless host does.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/host/HeadlessHost.h"
#include "game/core/GameProgram.h"
#include "support/GuestStore.h"

namespace bench {

// The headless host, with its script's frames queued by the benchmark.
class BenchHost : public engine::HeadlessHost {
 public:
  using HeadlessHost::HeadlessHost;
  // Parses --script; false (logged) when it cannot be read or does not parse.
  bool loadTheScript() { return loadScript(); }
  // Queues the script's inputs of host frame `frame` (and sets the trace's frame).
  void queueFrame(uint64_t frame) { queueScript(frame); }
};

// What a scripted run starts from (none: no script, seed 1, no record).
struct Script {
  std::string path;
  uint64_t seed = 1;
  std::optional<SaveGame> record;
};

struct GameRun {
  std::filesystem::path dir;
  std::unique_ptr<BenchHost> host;
  std::unique_ptr<GameProgram> game;

  // Starts the program; `software` draws with SDL's software renderer (a screenshot is asked
  // for at a frame the run never reaches, which is what makes the host draw).
  explicit GameRun(bool software, const Script& script = {}) {
    std::string pattern = (std::filesystem::temp_directory_path() / "plink-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) dir = pattern;
    if (script.record) storeGuestRecord(dir, *script.record);
    engine::HostOptions o;
    o.headless = true;
    o.dataDir = dir.string();
    o.seed = script.seed;
    o.script = script.path;
    if (software) o.screenshots.push_back({uint64_t(1) << 40, (dir / "never.png").string()});
    host = std::make_unique<BenchHost>(o);
    game = std::make_unique<GameProgram>(*host, PLINK_ASSET_DISK_DIR);
  }
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;
  ~GameRun() {
    game.reset();
    host.reset();
    std::error_code ec;
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
  }
  engine::Engine& engine() { return host->engine(); }
};

}  // namespace bench
