#pragma once
// Calendar: the wall-clock date and time the game sees (the hourly gift needs it). The host
// sets it (from the system clock in a window, from --calendar or a script headless); it then
// advances with the engine's clock, so a run replays exactly. Times are Unix milliseconds, UTC.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/SimClock.h"

namespace engine {

class Calendar {
 public:
  // From now on, the time at clock frame `frame` is `unixMs`.
  void set(int64_t unixMs, uint64_t frame);
  // The time at the given clock frame.
  int64_t nowMs(uint64_t frame) const;

  // "YYYY-MM-DDTHH:MM:SS[.fff](Z|+HH:MM|-HH:MM)"; nullopt when it isn't one.
  static std::optional<int64_t> parseIso(std::string_view text);
  // "YYYY-MM-DDTHH:MM:SS.fffZ".
  static std::string formatIso(int64_t unixMs);

  static constexpr int64_t kDefaultStart = 1767225600000;  // 2026-01-01T00:00:00Z

 private:
  int64_t baseMs_ = kDefaultStart;
  uint64_t baseFrame_ = 0;
};

}  // namespace engine
