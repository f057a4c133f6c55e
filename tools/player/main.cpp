// plinkplink-player: the scripted player at the game, headless.
//
//   plinkplink-player [--seed S] [--frames N] [--data-dir DIR] [--calendar ISO-TIME]
//                     [--record-script FILE] [--trace FILE] [--log FILE]
//                     [--tastes PLAY,STORE,SETTINGS,TUTORIAL,LEADERBOARD,ACHIEVEMENTS]
//       one app session of N frames (default 36000, ten game-minutes) played from the data
//       folder (default: a fresh one); --record-script writes the lines the player gave, which
//       `plinkplink --headless --seed S --frames N --script FILE --data-dir COPY` replays from a
//       copy of the same starting folder. Prints what it did as JSON.
//   plinkplink-player --soak-chunk --state FILE --data-dir DIR --hours H --index K [--seed S]
//                     [--record-dir DIR]
//       part K of a soak (see tools/player/Soak.h); scripts/soak runs them.
//   plinkplink-player --soak-report --state FILE [--sanitizer-reports N]
//       the soak's figures; exits 1 when one that must hold does not.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/framework/Calendar.h"
#include "tools/player/Session.h"
#include "tools/player/Soak.h"

namespace {

int usage() {
  std::cerr << "usage: plinkplink-player [--seed S] [--frames N] [--data-dir DIR] [--calendar "
               "ISO] [--record-script FILE] [--trace FILE] [--log FILE]\n"
               "       plinkplink-player --soak-chunk --state FILE --data-dir DIR --hours H "
               "--index K [--seed S] [--record-dir DIR]\n"
               "       plinkplink-player --soak-report --state FILE [--sanitizer-reports N]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string mode = "session", state, dataDir, record, trace, log, recordDir;
  uint64_t seed = 1, frames = 36000;
  double hours = 0;
  int index = 0, reports = 0;
  int64_t calendar = engine::Calendar::kDefaultStart;
  player::Tastes tastes;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (a == "--soak-chunk" || a == "--soak-report") {
      mode = a.substr(2);
    } else if (a == "--seed") {
      seed = std::strtoull(value().c_str(), nullptr, 10);
    } else if (a == "--frames") {
      frames = std::strtoull(value().c_str(), nullptr, 10);
    } else if (a == "--data-dir") {
      dataDir = value();
    } else if (a == "--calendar") {
      auto t = engine::Calendar::parseIso(value());
      if (!t) return usage();
      calendar = *t;
    } else if (a == "--record-script") {
      record = value();
    } else if (a == "--trace") {
      trace = value();
    } else if (a == "--log") {
      log = value();
    } else if (a == "--state") {
      state = value();
    } else if (a == "--hours") {
      hours = std::strtod(value().c_str(), nullptr);
    } else if (a == "--index") {
      index = std::atoi(value().c_str());
    } else if (a == "--tastes") {
      // Weights of the title's choices: play,store,settings,tutorial,leaderboard,achievements.
      double w[6] = {0, 0, 0, 0, 0, 0};
      std::sscanf(value().c_str(), "%lf,%lf,%lf,%lf,%lf,%lf", &w[0], &w[1], &w[2], &w[3], &w[4],
                  &w[5]);
      tastes = {w[0], w[1], w[2], w[3], w[4], w[5]};
    } else if (a == "--record-dir") {
      recordDir = value();
    } else if (a == "--sanitizer-reports") {
      reports = std::atoi(value().c_str());
    } else {
      return usage();
    }
  }
  if (mode == "soak-report") return state.empty() ? usage() : player::soakReport(state, reports);
  if (mode == "soak-chunk") {
    // The game's log would fill the soak's output; sanitizer reports still go to stderr.
    engine::setLogToStderr(false);
    const int code = player::runSoakChunk({state, dataDir, seed, index, hours, recordDir});
    return code == 2 ? usage() : code;
  }
  if (frames == 0) return usage();
  player::Player p(seed, tastes);
  player::SessionOptions o;
  o.dataDir = dataDir;
  o.seed = seed;
  o.frames = frames;
  o.calendarMs = calendar;
  o.trace = trace;
  o.log = log;
  // The session runs its frames: the player does not close the app on its own.
  const player::SessionResult r = player::runSession(p, o, ~uint64_t(0));
  if (!record.empty()) {
    std::ofstream out(record);
    out << p.script();
    if (!out) {
      std::cerr << "plinkplink-player: cannot write " << record << "\n";
      return 1;
    }
  }
  nlohmann::json j = p.stats().toJson();
  j["exitCode"] = r.exitCode;
  j["peakRssKb"] = r.peakRssKb;
  j["peakHeapKb"] = r.peakHeapKb;
  j["pools"] = r.poolPeaks;
  std::cout << j.dump() << "\n";
  return r.exitCode;
}
