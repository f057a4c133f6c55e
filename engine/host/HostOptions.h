#pragma once
// HostOptions: the command line of the game.
//   --headless                 no window, driven by --script; exits after --frames
//   --frames N                 frames to run headless, then "exiting" is sent and the run exits 0
//                              (default: one past the last script line, screenshot or dump);
//                              N and every FRAME are at most kMaxFrame
//   --seed S                   the random source's seed (default 1; in a window: the time)
//   --script FILE              timed inputs (docs/script-format.md)
//   --screenshot FRAME:PATH    a PNG of the screen after that frame (repeatable)
//   --dump-tree FRAME:PATH     the display list as JSON after that frame (repeatable)
//   --dump-only NAME           the dumps keep only the objects named NAME, each whole, as the
//                              children of the stage's and the native layer's roots (repeatable:
//                              any of the names; TreeDump.h)
//   --trace FILE               every event dispatched on the current state, one JSON line each
//                              (EventTrace.h)
//   --data-dir DIR             the player's data folder (default headless: a fresh temporary
//                              folder; in a window: the user's data folder for the game)
//   --settings FILE            the settings file (default in a window: DATA-DIR/settings.json)
//   --log FILE                 the log goes to this file too
//   --calendar ISO-TIME        the calendar's start (default headless 2026-01-01T00:00:00Z;
//                              in a window: the system clock)
//   --screen WxH               the headless screen (default 1334x750)
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct HostOptions {
  // The last frame number a run can have: 2^53, which the clock turns into milliseconds
  // (frame x 1000 / 60) within 64 bits, and which a dump's JSON holds exactly. --frames, FRAME
  // and script frames past it are refused.
  static constexpr uint64_t kMaxFrame = uint64_t(1) << 53;

  bool headless = false;
  std::optional<uint64_t> frames;
  std::optional<uint64_t> seed;
  std::string script;
  std::vector<std::pair<uint64_t, std::string>> screenshots;
  std::vector<std::pair<uint64_t, std::string>> dumps;
  std::vector<std::string> dumpOnly;
  std::string dataDir;
  std::string settings;
  std::string logFile;
  std::string trace;
  std::optional<int64_t> calendarMs;
  int screenWidth = 1334, screenHeight = 750;

  // Parses argv[1..]; on a bad or unknown option returns nullopt and sets `error`.
  static std::optional<HostOptions> parse(int argc, const char* const* argv, std::string& error);
  static const char* usage();
};

}  // namespace engine
