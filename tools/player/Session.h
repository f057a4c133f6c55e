#pragma once
// Session: one app session of the game with the scripted player at the touch screen: the
// program as it runs headless (HeadlessHost, GameProgram, the SQLite back-end in the data
// folder), the player asked for each frame's lines through the host's driver, the event trace
// heard in the same process, and the back-end's saves watched. While it runs it keeps the
// largest number of objects each pool had in use at once and the process's resident memory.
//
// A session ends when the player closes the app ("exit") or after `frames` frames, whichever
// comes first; the game then sends "exiting" as a closed window does.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/player/Player.h"

namespace player {

struct SessionOptions {
  std::string dataDir;  // the game's data folder (kept between sessions)
  uint64_t seed = 1;    // the game's seed
  uint64_t frames = 0;  // at most this many frames
  int64_t calendarMs = 0;
  std::string trace, log;  // optional files, as --trace and --log
};

struct SessionResult {
  int exitCode = 0;
  uint64_t frames = 0;  // frames played
  // The stored form of the last save of the player's record the back-end took (none when the
  // game saved nothing).
  std::optional<nlohmann::ordered_json> lastSaved;
  // Pool name -> the most objects in use at once.
  std::map<std::string, size_t> poolPeaks;
  // The largest resident set seen, in kB.
  long peakRssKb = 0;
  // The most heap the program held (allocated and not freed) when looked at, in kB.
  long peakHeapKb = 0;
};

// The session, played by `player` (whose session state it starts).
SessionResult runSession(Player& player, const SessionOptions& options, uint64_t quitAt);

// The guest's record as the back-end in `dataDir` holds it now (opening the store as the next
// start does), or none.
std::optional<nlohmann::ordered_json> storedRecord(const std::string& dataDir);

// The process's resident set now (VmRSS), and its peak (VmHWM), in kB (0 when unknown).
long residentKb();
long peakResidentKb();
// What the program holds on the heap now, in kB: allocated and not yet freed. Under
// AddressSanitizer the resident set also holds the sanitizer's quarantine (freed memory kept
// back to catch late uses, up to 256 MB by default, filling over the first game-minutes) and
// its caches; this figure has neither.
long liveHeapKb();

}  // namespace player
