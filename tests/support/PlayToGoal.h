#pragma once
// A run played to its first goal through the headless host, as a player would: strikes timed
// from passes of the first creature's track until it reaches the far tower. Scenario tests
// start from it to check what a goal brings and what follows it.
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/DumpQuery.h"
#include "support/GuestStore.h"

namespace dumpq {

using nlohmann::json;
inline constexpr double kStageW = 1334;

// The first trace line for `event` at or after `from` (index into the trace), or -1.
inline int indexOf(const std::vector<json>& trace, const std::string& event, int from = 0) {
  for (int i = std::max(from, 0); i < int(trace.size()); ++i)
    if (trace[i].value("event", "") == event) return i;
  return -1;
}

// The guest's record as the back-end stores it (null when none is stored).
inline json storedRecord(const ScenarioRun& run) {
  auto stored = loadGuestRecord(run.dir / "data");
  return stored ? json::parse(stored->data.dump(), nullptr, false) : json();
}

// A run through the goal: the script that scores (from the title), the run's first frame L,
// the goal's frame and the creature's way.
struct Scoring {
  std::string script;
  int L = -1, goal = -1;
  bool rightBound = true;
};

// Plays the first creature to a goal as a player would: from an untouched pass of its track,
// a launch under it where it comes down in reach, nearest the far tower first; then, while it
// has not scored, the next strike from a pass of its track after the last one. Each strike is
// the first launch that strikes it; the first strike that is followed by a goal ends it.
//
// `strikeHome` plays from `intoRun` (a script that brings the creature into play), following the
// creature from frame `from` (from `seed`, or the first creature seen); `findScoringLaunches`
// enters a run from the title first.
inline void strikeHome(ScenarioRun& run, const std::string& intoRun, int from,
                       std::optional<Spot> seed, Scoring& out) {
  std::string strikes;
  int boosts = 0;
  for (int round = 0; round < 10; ++round) {
    const int to = from + 500;
    std::vector<int> frames;
    for (int f = from; f <= to; ++f) frames.push_back(f);
    ASSERT_EQ(run.run(intoRun + strikes, frames, to + 1, {}, kCreaturesOnly), 0);
    // Strikes made before the creature was taken up are not this creature's.
    if (round == 0)
      for (const json& line : run.trace())
        if (line.value("event", "") == "plinkplinkBoosted" && line.value("frame", -1) < from)
          ++boosts;
    const std::map<int, Spot> track = follow(run, from, to, seed);
    ASSERT_FALSE(track.empty()) << "the creature followed from frame " << from;
    std::vector<int> descending;
    for (const auto& [f, c] : track)
      if (f > from + 20 && track.count(f - 1) && c.y > track.at(f - 1).y + 0.5 && c.y > 100 &&
          c.y < 330 && c.x > 140 && c.x < kStageW - 140)
        descending.push_back(f);
    // A strike sends a creature up and only a little on: nearest the far tower first.
    auto farness = [&](int f) {
      return track.at(f).x > track.at(f - 1).x ? kStageW - track.at(f).x : track.at(f).x;
    };
    std::sort(descending.begin(), descending.end(),
              [&](int a, int b) { return farness(a) < farness(b); });
    bool struck = false;
    for (size_t i = 0; i < descending.size() && i < 10 && !struck; ++i) {
      const int F = descending[i];
      const Spot target = track.at(F);
      const bool rightBound = target.x > track.at(F - 1).x;
      const int began = rightBound ? 530 : 600, pulled = rightBound ? 640 : 700;
      for (int lead : {6, 10, 14}) {
        const int R = F - lead, x = int(std::lround(target.x));
        const std::string script = strikes + at(R - 10, "began", x, began) +
                                   at(R - 5, "moved", x, pulled) + at(R, "ended", x, pulled);
        ASSERT_EQ(run.run(intoRun + script, {}, R + 400), 0);
        const std::vector<json> trace = run.trace();
        std::vector<int> boosted;
        for (int k = 0; k < int(trace.size()); ++k)
          if (trace[k].value("event", "") == "plinkplinkBoosted") boosted.push_back(k);
        if (int(boosted.size()) != boosts + 1) continue;
        const json& hit = trace[boosted.back()];
        strikes = script;
        ++boosts;
        from = hit.value("frame", -1);
        seed = Spot{hit["datum"].value("spotX", 0.0), hit["datum"].value("spotY", 0.0)};
        struck = true;
        const int goal = indexOf(trace, "plinkplinkReachedATower", boosted.back());
        if (goal >= 0) {
          out.script = intoRun + strikes;
          out.goal = trace[goal].value("frame", -1);
          out.rightBound = rightBound;
          return;
        }
        break;
      }
    }
    ASSERT_TRUE(struck) << "no launch struck the creature after frame " << from;
  }
  FAIL() << "ten strikes did not bring the first creature home";
}

inline void findScoringLaunches(ScenarioRun& run, Scoring& out) {
  std::string intoRun;
  enterRun(run, intoRun, out.L);
  if (::testing::Test::HasFatalFailure()) return;
  strikeHome(run, intoRun, out.L + 40, std::nullopt, out);
}

// A player past the tutorial at level 1 with no gold and `currentXP` XP (none by default).
inline void storePlayerAtLevelOne(ScenarioRun& run, int currentXP = 0) {
  SaveGame record;
  record.tutorialSessions = 3;
  record.goldEarned = 0;
  record.currentLevel = 1;
  record.currentXP = currentXP;
  run.storeGuestRecord(record);
}

// That player played to the first goal.
inline void playFirstGoalAtLevelOne(ScenarioRun& run, Scoring& out, int currentXP = 0) {
  storePlayerAtLevelOne(run, currentXP);
  findScoringLaunches(run, out);
}

// That player in a run: the script into it and its first frame.
inline void enterRunAtLevelOne(ScenarioRun& run, std::string& intoRun, int& L) {
  storePlayerAtLevelOne(run);
  enterRun(run, intoRun, L);
}

}  // namespace dumpq
