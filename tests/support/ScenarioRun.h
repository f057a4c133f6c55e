#pragma once
// ScenarioRun: the game as the program runs it, on the headless host with the desktop's
// services and the SQLite back-end in a fresh data folder, driven by a script of timed inputs,
// with display-list dumps at chosen frames, the event trace and the log file. Scenario tests
// read what they check from the dumps, the trace and the log.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/host/HeadlessHost.h"
#include "engine/services/SqliteBackend.h"
#include "game/core/GameProgram.h"
#include "game/core/SaveGameCodec.h"
#include "support/GuestStore.h"

struct ScenarioRun {
 private:
  std::string name_;

 public:
  std::filesystem::path dir;
  // The host's random seed for every later run.
  uint64_t seed = 1;
  explicit ScenarioRun(const std::string& name)
      : name_(name),
        dir(std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "data");
  }
  ~ScenarioRun() { std::filesystem::remove_all(dir); }

  // Leaves `record` in the back-end for the guest, as an earlier run would have. Every later
  // run starts from it again, in a fresh data folder: a pass replays exactly from its script
  // and this record, whatever the pass before it saved.
  void storeGuestRecord(const SaveGame& record) {
    start_ = record;
    freshData();
  }

  // Runs the program for `frames` frames with `script`, dumping the display list at each frame
  // of `dumps` (into dumpPath(frame)) and taking a picture at each "FRAME:PATH" of `pictures`.
  // With `dumpOnly`, the dumps hold just the objects of those names (the host's --dump-only):
  // far cheaper where a pass dumps hundreds of frames to follow a few objects.
  // Answers the program's exit status.
  int run(const std::string& script, const std::vector<int>& dumps, int frames,
          const std::vector<std::string>& pictures = {},
          const std::vector<std::string>& dumpOnly = {}) {
    if (start_) freshData();
    std::ofstream(dir / "script.txt") << script;
    std::filesystem::remove(tracePath());
    std::filesystem::remove(logPath());
    std::vector<std::string> args = {"plinkplink", "--headless",
                                     "--frames",   std::to_string(frames),
                                     "--script",   (dir / "script.txt").string(),
                                     "--data-dir", (dir / "data").string(),
                                     "--trace",    tracePath(),
                                     "--log",      logPath(),
                                     "--seed",     std::to_string(seed)};
    // PLINK_SCENARIO_SHOTS=DIR also writes a picture of each dumped frame there
    // (DIR/<name>-<frame>.png), the script and the starting data folder (DIR/<name>-script.txt,
    // DIR/<name>-data), for looking at what a scenario shows, also in a window.
    const char* shots = std::getenv("PLINK_SCENARIO_SHOTS");
    if (shots && *shots) {
      const std::filesystem::path out(shots);
      std::filesystem::copy_file(dir / "script.txt", out / (name_ + "-script.txt"),
                                 std::filesystem::copy_options::overwrite_existing);
      std::filesystem::remove_all(out / (name_ + "-data"));
      std::filesystem::copy(dir / "data", out / (name_ + "-data"),
                            std::filesystem::copy_options::recursive);
    }
    for (int f : dumps) {
      args.push_back("--dump-tree");
      args.push_back(std::to_string(f) + ":" + dumpPath(f));
      if (shots && *shots) {
        args.push_back("--screenshot");
        args.push_back(std::to_string(f) + ":" + shots + "/" + name_ + "-" + std::to_string(f) +
                       ".png");
      }
    }
    for (const std::string& name : dumpOnly) {
      args.push_back("--dump-only");
      args.push_back(name);
    }
    for (const std::string& shot : pictures) {
      args.push_back("--screenshot");
      args.push_back(shot);
    }
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    std::string error;
    auto options = engine::HostOptions::parse(int(argv.size()), argv.data(), error);
    EXPECT_TRUE(options) << error;
    if (!options) return 2;
    engine::HeadlessHost host(*options);
    EXPECT_TRUE(host.ok());
    GameProgram game(host, PLINK_ASSET_DISK_DIR);
    return game.run();
  }

  std::string tracePath() const { return (dir / "trace.jsonl").string(); }
  // The last run's trace, one JSON object a line.
  std::vector<nlohmann::json> trace() const {
    std::vector<nlohmann::json> out;
    std::ifstream in(tracePath());
    for (std::string line; std::getline(in, line);)
      out.push_back(nlohmann::json::parse(line, nullptr, false));
    return out;
  }

  std::string logPath() const { return (dir / "log.txt").string(); }
  // The last run's log file, a line each.
  std::vector<std::string> log() const {
    std::vector<std::string> out;
    std::ifstream in(logPath());
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }

  std::string dumpPath(int frame) const {
    return (dir / (std::to_string(frame) + ".json")).string();
  }
  // The dump of `frame` (discarded when missing or broken).
  nlohmann::json dump(int frame) const {
    std::ifstream in(dumpPath(frame));
    return nlohmann::json::parse(in, nullptr, false);
  }

 private:
  void freshData() {
    std::filesystem::remove_all(dir / "data");
    std::filesystem::create_directories(dir / "data");
    ::storeGuestRecord(dir / "data", *start_);
  }
  std::optional<SaveGame> start_;
};
