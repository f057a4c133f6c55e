#pragma once
// GameRun: the program started as the benchmarks run it: on the headless host with the
// desktop's services, a fresh data folder (removed with the run) and the built bundle; drawn
// by the null renderer, or by SDL's software renderer into an off-screen surface of the stage
// size. Tearing the program down early (game.reset(), then host.reset()) is allowed.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/host/HeadlessHost.h"
#include "game/core/GameProgram.h"

namespace bench {

struct GameRun {
  std::filesystem::path dir;
  std::unique_ptr<engine::HeadlessHost> host;
  std::unique_ptr<GameProgram> game;

  // Starts the program; `software` draws with SDL's software renderer (a screenshot is asked
  // for at a frame the run never reaches, which is what makes the host draw).
  explicit GameRun(bool software) {
    std::string pattern = (std::filesystem::temp_directory_path() / "plink-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) dir = pattern;
    engine::HostOptions o;
    o.headless = true;
    o.dataDir = dir.string();
    if (software) o.screenshots.push_back({uint64_t(1) << 40, (dir / "never.png").string()});
    host = std::make_unique<engine::HeadlessHost>(o);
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
