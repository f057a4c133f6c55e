#pragma once
// ReplayRun: one scripted run of the game's own program played in processes of its own, from one
// seed, one script and one starting data folder, so that two plays of it can be compared. Each
// play gets a fresh copy of the starting folder and writes its event trace, the display list
// dumped at its last frame, its log, and the guest's record as the back-end holds it at the end
// (pretty JSON). Files are compared line by line; the first line that differs is reported.
// A pass may also be a session of the scripted player (record()), in a process of its own from
// a copy of the same starting folder: it leaves the script it played, for play() to replay.
//
// The programs are PLINK_GAME_BINARY and PLINK_PLAYER_BINARY (tests/CMakeLists.txt sets them
// for the suites that include this).
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/GuestStore.h"

extern char** environ;

namespace replay {

namespace fs = std::filesystem;

// Where two files first part: a line number from 1 and both lines ("" past a file's end, with
// `ended` naming the file that ended).
struct Difference {
  size_t line = 0;
  std::string first, second;
  std::string ended;
};

// The first line where `a` and `b` differ, or none when they are the same line for line. A
// missing file reads as empty.
inline std::optional<Difference> firstDifference(const fs::path& a, const fs::path& b) {
  std::ifstream fa(a), fb(b);
  std::string la, lb;
  for (size_t line = 1;; ++line) {
    const bool ha = bool(std::getline(fa, la)), hb = bool(std::getline(fb, lb));
    if (!ha && !hb) return std::nullopt;
    if (ha && hb && la == lb) continue;
    Difference d{line, ha ? la : "", hb ? lb : "", ""};
    if (!ha) d.ended = "the first file";
    if (!hb) d.ended = "the second file";
    return d;
  }
}

// A difference as a test reports it: "<what> differ first at line N:" and both lines.
inline std::string describe(const std::string& what, const Difference& d) {
  std::string out = what + " differ first at line " + std::to_string(d.line) + ":\n";
  out += "  first play:  " + (d.ended == "the first file" ? "(ends here)" : d.first) + "\n";
  out += "  second play: " + (d.ended == "the second file" ? "(ends here)" : d.second);
  return out;
}

// Runs `argv` (argv[0] is the program's path) with standard output and error going to
// `output`; answers its exit status, or -1 when it could not be started or did not exit.
inline int runProgram(const std::vector<std::string>& argv, const fs::path& output) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&files, 1, 2);
  pid_t pid = 0;
  const int started = posix_spawn(&pid, args[0], &files, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  if (started != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// What one play is made of.
struct Play {
  fs::path script;
  uint64_t seed = 1;
  uint64_t frames = 0;
};

// What one session of the scripted player is made of: its seed (the game's and the player's),
// its frames, and the weights of its choices at the title (--tastes; "" for its own).
struct Recording {
  uint64_t seed = 1;
  uint64_t frames = 0;
  std::string tastes;
};

class ReplayRun {
 public:
  explicit ReplayRun(const std::string& name)
      : dir_(fs::temp_directory_path() / (name + "_" + std::to_string(::getpid()))) {
    fs::remove_all(dir_);
    fs::create_directories(startData());
  }
  ~ReplayRun() { fs::remove_all(dir_); }
  ReplayRun(const ReplayRun&) = delete;
  ReplayRun& operator=(const ReplayRun&) = delete;

  const fs::path& dir() const { return dir_; }
  // The starting data folder every play copies (empty until something is stored in it).
  fs::path startData() const { return dir_ / "start"; }
  void storeGuestRecord(const SaveGame& record) { ::storeGuestRecord(startData(), record); }

  // Plays `play` once as the pass named `pass` (a folder of its own); answers the program's
  // exit status. The dump is of the last frame.
  int play(const std::string& pass, const Play& play) {
    const fs::path p = startPass(pass);
    const int status =
        runProgram({PLINK_GAME_BINARY, "--headless", "--frames", std::to_string(play.frames),
                    "--seed", std::to_string(play.seed), "--script", play.script.string(),
                    "--data-dir", (p / "data").string(), "--trace", tracePath(pass).string(),
                    "--dump-tree", std::to_string(play.frames - 1) + ":" + dumpPath(pass).string(),
                    "--log", logPath(pass).string()},
                   outputPath(pass));
    endPass(pass);
    return status;
  }

  // Plays one session of the scripted player as the pass named `pass`; it leaves its trace,
  // its log, the record and the script it played (scriptPath()). Answers the program's exit
  // status.
  int record(const std::string& pass, const Recording& r) {
    const fs::path p = startPass(pass);
    std::vector<std::string> argv = {
        PLINK_PLAYER_BINARY,       "--seed",     std::to_string(r.seed),   "--frames",
        std::to_string(r.frames),  "--data-dir", (p / "data").string(),    "--record-script",
        scriptPath(pass).string(), "--trace",    tracePath(pass).string(), "--log",
        logPath(pass).string()};
    if (!r.tastes.empty()) argv.insert(argv.end(), {"--tastes", r.tastes});
    const int status = runProgram(argv, outputPath(pass));
    endPass(pass);
    return status;
  }

  fs::path scriptPath(const std::string& pass) const { return dir_ / pass / "script.txt"; }
  fs::path outputPath(const std::string& pass) const { return dir_ / pass / "output.txt"; }
  fs::path tracePath(const std::string& pass) const { return dir_ / pass / "trace.jsonl"; }
  fs::path dumpPath(const std::string& pass) const { return dir_ / pass / "last.json"; }
  fs::path logPath(const std::string& pass) const { return dir_ / pass / "log.txt"; }
  fs::path recordPath(const std::string& pass) const { return dir_ / pass / "record.json"; }

 private:
  fs::path startPass(const std::string& pass) const {
    const fs::path p = dir_ / pass;
    fs::remove_all(p);
    fs::create_directories(p);
    fs::copy(startData(), p / "data", fs::copy_options::recursive);
    return p;
  }
  void endPass(const std::string& pass) const {
    auto stored = loadGuestRecord(dir_ / pass / "data");
    std::ofstream(recordPath(pass))
        << (stored ? stored->data.dump(2) : std::string("none")) << "\n";
  }

 public:
  // The pass's trace, one JSON object a line.
  std::vector<nlohmann::json> trace(const std::string& pass) const {
    std::vector<nlohmann::json> out;
    std::ifstream in(tracePath(pass));
    for (std::string line; std::getline(in, line);)
      out.push_back(nlohmann::json::parse(line, nullptr, false));
    return out;
  }

  // How passes `a` and `b` differ: one report per file that differs (trace, last dump,
  // record), empty when they are the same.
  std::vector<std::string> differences(const std::string& a, const std::string& b) const {
    std::vector<std::string> out;
    const std::pair<const char*, fs::path (ReplayRun::*)(const std::string&) const> files[] = {
        {"the event traces", &ReplayRun::tracePath},
        {"the last frame's dumps", &ReplayRun::dumpPath},
        {"the stored records", &ReplayRun::recordPath}};
    for (const auto& [what, path] : files)
      if (auto d = firstDifference((this->*path)(a), (this->*path)(b)))
        out.push_back(describe(what, *d));
    return out;
  }

 private:
  fs::path dir_;
};

}  // namespace replay
