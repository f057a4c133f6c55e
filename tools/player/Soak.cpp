#include "tools/player/Soak.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include <nlohmann/json.hpp>

#include "engine/framework/Calendar.h"
#include "tools/player/Session.h"

namespace player {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;
constexpr uint64_t kFramesPerHour = 60 * 60 * 60;

json readState(const std::string& path) {
  std::ifstream in(path);
  if (!in) return json::object();
  json j = json::parse(in, nullptr, false);
  return j.is_object() ? j : json::object();
}

// The top-level fields whose values differ (or are missing on one side).
std::string differences(const ordered_json& a, const ordered_json& b) {
  std::string out;
  for (const auto& [k, v] : a.items())
    if (!b.contains(k) || b[k] != v) out += (out.empty() ? "" : ", ") + k;
  for (const auto& [k, v] : b.items())
    if (!a.contains(k)) out += (out.empty() ? "" : ", ") + k;
  return out;
}

}  // namespace

int runSoakChunk(const SoakChunk& c) {
  if (c.stateFile.empty() || c.dataDir.empty() || c.hours <= 0) return 2;
  json state = readState(c.stateFile);
  Stats total = Stats::fromJson(state.value("stats", json::object()));
  int64_t calendar = state.value("calendarMs", engine::Calendar::kDefaultStart);
  int checked = state.value("recordChecks", 0), lost = state.value("recordsLost", 0);
  int restarts = state.value("restarts", 0);
  std::optional<ordered_json> lastSaved;
  if (state.contains("lastSaved") && state["lastSaved"].is_string())
    lastSaved = ordered_json::parse(state["lastSaved"].get<std::string>(), nullptr, false);

  // One seed, one run: each chunk's player draws from the soak's seed and its own index.
  Player player(c.seed * 1000003u + uint64_t(c.index));
  Random sessions(c.seed ^ (uint64_t(c.index + 1) << 32));
  const uint64_t budget = uint64_t(c.hours * double(kFramesPerHour));
  uint64_t played = 0;
  std::map<std::string, size_t> pools;
  long peakRss = 0, peakHeap = 0;
  while (played < budget) {
    if (total.sessions + player.stats().sessions > 0) ++restarts;
    // What the game reported saved last must be what the new start finds.
    if (lastSaved) {
      const std::optional<ordered_json> stored = storedRecord(c.dataDir);
      ++checked;
      if (!stored || *stored != *lastSaved) {
        ++lost;
        std::cerr << "soak: the stored record differs from the last save the game reported ("
                  << (stored ? differences(*lastSaved, *stored) : std::string("none stored"))
                  << ")\n";
      }
    }
    // A session of 10 to 40 game-minutes (the rest of the chunk at most).
    const uint64_t length =
        std::min(budget - played, (10 + sessions.below(31)) * 60 * uint64_t(60));
    SessionOptions o;
    o.dataDir = c.dataDir;
    o.seed = sessions.next() >> 1;
    o.frames = length + 1;
    o.calendarMs = calendar;
    const int n = total.sessions + player.stats().sessions;
    if (!c.recordDir.empty()) {
      const std::filesystem::path at =
          std::filesystem::path(c.recordDir) / ("session-" + std::to_string(n));
      std::filesystem::remove_all(at);
      std::filesystem::create_directories(at);
      std::filesystem::copy(c.dataDir, at / "data", std::filesystem::copy_options::recursive);
    }
    SessionResult r = runSession(player, o, length > 1 ? length - 1 : 0);
    if (!c.recordDir.empty()) {
      const std::filesystem::path at =
          std::filesystem::path(c.recordDir) / ("session-" + std::to_string(n));
      std::ofstream(at / "script.txt") << player.script();
      std::ofstream(at / "command.txt")
          << "--headless --seed " << o.seed << " --frames " << o.frames << " --calendar "
          << engine::Calendar::formatIso(o.calendarMs) << " --script script.txt --data-dir data\n";
    }
    if (r.exitCode != 0) std::cerr << "soak: a session ended with " << r.exitCode << "\n";
    played += std::max<uint64_t>(r.frames, 1);
    calendar += int64_t(r.frames) * 1000 / 60;
    if (r.lastSaved) lastSaved = r.lastSaved;
    for (const auto& [name, n] : r.poolPeaks) pools[name] = std::max(pools[name], n);
    peakRss = std::max(peakRss, r.peakRssKb);
    peakHeap = std::max(peakHeap, r.peakHeapKb);
    std::cerr << "soak: chunk " << c.index << ": " << played << "/" << budget << " frames, "
              << player.stats().runs << " runs, level " << player.stats().maxLevel << "\n";
  }
  total.add(player.stats());
  state["stats"] = total.toJson();
  state["calendarMs"] = calendar;
  state["recordChecks"] = checked;
  state["recordsLost"] = lost;
  state["restarts"] = restarts;
  if (lastSaved) state["lastSaved"] = lastSaved->dump();
  json chunk = {{"index", c.index},
                {"hours", c.hours},
                {"frames", played},
                {"peakRssKb", std::max(peakRss, peakResidentKb())},
                {"peakHeapKb", peakHeap},
                {"maxLevel", player.stats().maxLevel},
                {"runs", player.stats().runs},
                {"pools", pools}};
  state["chunks"].push_back(chunk);
  const std::string tmp = c.stateFile + ".tmp";
  std::ofstream(tmp) << state.dump(1) << "\n";
  std::filesystem::rename(tmp, c.stateFile);
  return 0;
}

int soakReport(const std::string& stateFile, int sanitizerReports) {
  const json state = readState(stateFile);
  const Stats s = Stats::fromJson(state.value("stats", json::object()));
  const json chunks = state.value("chunks", json::array());
  bool ok = sanitizerReports == 0;
  std::printf("game-hours played: %.3f (%llu frames)\n", double(s.frames) / kFramesPerHour,
              static_cast<unsigned long long>(s.frames));
  std::printf("sessions: %d, restarts: %d\n", s.sessions, state.value("restarts", 0));
  std::printf("runs: %d, goals: %d, strikes: %d\n", s.runs, s.goals, s.strikes);
  std::printf("levels reached: highest %d, level-ups %d, level resets %d\n", s.maxLevel, s.levelUps,
              s.levelResets);
  std::printf("game overs: %d\n", s.gameOvers);
  std::printf("purchases: %d, equips: %d, renames: %d, gifts: %d\n", s.purchases, s.equips,
              s.renames, s.gifts);
  std::printf(
      "pauses: %d, chest strikes: %d, strikes under a bomb: %d, bombs lit: %d, bonus levels: %d, "
      "settings changes: %d\n",
      s.pauses, s.chestStrikes, s.bombStrikes, s.bombsLit, s.bonusLevels, s.settingsChanges);
  std::printf("exits:");
  for (const auto& [k, v] : s.exits) std::printf(" %s=%d", k.c_str(), v);
  std::printf("\n");
  std::printf("stuck screens: %d\n", s.stuck);
  std::printf("ASan/UBSan reports: %d%s\n", sanitizerReports, sanitizerReports ? "  FAILED" : "");

  // Pools: the largest count in use at once in each part. A pool that leaks needs more part
  // after part; one that follows the play needs more only while the play gets busier (higher
  // levels, bonus levels) and then stays about there. From the first part a pool is used in (a
  // pool the play has not needed yet has nothing to go by),
  // each part is held to what the parts before it needed: at most twice that, or 16 more. And a
  // pool that needed more in every part than in the one before is held to what its first part
  // needed, the same way.
  struct Series {
    size_t first = 0, most = 0, last = 0;
    int parts = 0;
    bool rising = true;
    std::string why;
  };
  std::map<std::string, Series> pools;
  auto within = [](size_t v, size_t m) { return v <= std::max(2 * m, m + 16); };
  for (size_t i = 0; i < chunks.size(); ++i) {
    const json peaks = chunks[i].value("pools", json::object());
    for (auto& [name, p] : pools)
      if (!peaks.contains(name)) p.rising = false;  // none needed in this part
    for (const auto& [name, n] : peaks.items()) {
      const size_t v = n.get<size_t>();
      Series& p = pools[name];
      if (p.parts == 0 && v == 0) continue;  // not used yet
      if (p.parts == 0) {
        p.first = v;
      } else {
        if (!within(v, p.most) && p.why.empty())
          p.why = "part " + std::to_string(i + 1) + ": " + std::to_string(v) + " after at most " +
                  std::to_string(p.most);
        p.rising = p.rising && v > p.last;
      }
      p.last = v;
      p.most = std::max(p.most, v);
      ++p.parts;
    }
  }
  for (auto& [name, p] : pools)
    if (p.parts > 1 && p.rising && !within(p.last, p.first) && p.why.empty())
      p.why = "more in every part, " + std::to_string(p.first) + " to " + std::to_string(p.last);
  const json firstPart = chunks.empty() ? json::object() : chunks[0].value("pools", json::object());
  std::printf("largest live objects per pool (whole soak / first part):\n");
  for (const auto& [name, p] : pools) {
    const size_t f = firstPart.value(name, size_t(0));
    ok = ok && p.why.empty();
    std::printf("  %-32s %6zu / %6zu%s%s\n", name.c_str(), p.most, f,
                p.why.empty() ? "" : "  UNBOUNDED, ", p.why.c_str());
  }

  // Memory: each part is a process of its own; its peak follows what it played. Under the
  // sanitizer the resident set also holds the freed memory it keeps back to catch late uses;
  // the heap the game holds has none of that, and is held to the same 10 %.
  for (size_t i = 0; i < chunks.size(); ++i)
    std::printf("  part %zu: peak RSS %ld kB, peak live heap %ld kB, %d runs, highest level %d\n",
                i + 1, chunks[i].value("peakRssKb", 0L), chunks[i].value("peakHeapKb", 0L),
                chunks[i].value("runs", 0), chunks[i].value("maxLevel", 0));
  auto growth = [&](const char* key, const char* what) {
    const long a = chunks.front().value(key, 0L), b = chunks.back().value(key, 0L);
    const double g = a > 0 ? double(b - a) / double(a) : 0;
    std::printf("%s first hour: %ld kB, last hour: %ld kB (%+.1f %%)%s\n", what, a, b, 100 * g,
                g <= 0.10 ? "" : "  FAILED (more than 10 %)");
    return g <= 0.10;
  };
  if (!chunks.empty()) {
    const bool rss = growth("peakRssKb", "peak RSS");
    const bool heap = growth("peakHeapKb", "peak live heap");
    ok = ok && rss && heap;
  }
  const int checked = state.value("recordChecks", 0), lost = state.value("recordsLost", 0);
  ok = ok && lost == 0;
  std::printf("saved record checked after %d restarts: %d lost or changed%s\n", checked, lost,
              lost ? "  FAILED" : "");
  std::printf("soak: %s\n", ok ? "every figure holds" : "FAILED");
  return ok ? 0 : 1;
}

}  // namespace player
