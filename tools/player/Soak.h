#pragma once
// Soak: the scripted player for many game-hours on one data folder, as app sessions one after
// another (each a restart of the app on the same folder), in parts ("chunks") that may each be a
// process of their own. A chunk reads what the earlier chunks left in a state file (the figures
// so far, the last save the game reported, the calendar), plays its share of game time and
// writes the file back; the report reads it and judges the figures.
//
// After every restart the record the back-end holds is compared with the last save the game
// reported before it (a lost or changed record is counted and named in the log).
#include <cstdint>
#include <string>

namespace player {

struct SoakChunk {
  std::string stateFile, dataDir;
  uint64_t seed = 1;
  int index = 0;          // which chunk (0 first)
  double hours = 1;       // game-hours of this chunk
  std::string recordDir;  // when set: each session's script and starting data folder
};

// Plays one chunk; 0 when it ran (the figures are in the state file), 2 on bad options.
int runSoakChunk(const SoakChunk& chunk);

// Prints the figures of the state file; 0 when every figure that must hold holds.
// `sanitizerReports` is the count of sanitizer reports found in the chunks' output.
int soakReport(const std::string& stateFile, int sanitizerReports);

}  // namespace player
