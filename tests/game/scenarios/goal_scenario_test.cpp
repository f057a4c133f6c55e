// Scenario: the first playable run, on the headless host with the desktop's services and the
// SQLite back-end. A player past the tutorial, at level 1 with no gold and no XP, starts a run
// from the title. One launch timed from an untouched first pass of the first creature's track
// strikes it and it flies on into the far tower: the goal chimes, pays its XP (the top board's
// fill shows it), repairs the bridge and sends the struck knight home. With no more touches a
// later creature breaks through the bridge: the game over banks the run (one goal at level 1:
// one gold and a new best) and shows the three shields, which lead to the title or a new try.
//
// Everything is read from the display-list dumps, the event trace, the log and the back-end's
// stored record; the buttons' places come from dumps, the launch from a first pass.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/core/Log.h"
#include "support/DumpQuery.h"
#include "support/GuestStore.h"

namespace {

using namespace dumpq;
using nlohmann::json;

constexpr double W = 1334;

// Frames of the trace's lines for `event`, in order.
std::vector<int> framesOf(const std::vector<json>& trace, const std::string& event) {
  std::vector<int> out;
  for (const auto& line : trace)
    if (line.value("event", "") == event) out.push_back(line.value("frame", -1));
  return out;
}
// The first trace line for `event` at or after `from` (index into the trace), or -1.
int indexOf(const std::vector<json>& trace, const std::string& event, int from = 0) {
  for (int i = std::max(from, 0); i < int(trace.size()); ++i)
    if (trace[i].value("event", "") == event) return i;
  return -1;
}

// The standing knights of a kind (in-row views that show their skeleton).
int standing(const json& dump, const std::string& kind) {
  int n = 0;
  for (const auto& v : named(dump, kind + "_inRow")) n += skeleton(v) ? 1 : 0;
  return n;
}

// The texts shown under a node, in tree order.
std::vector<std::string> texts(const json& node) {
  std::vector<json> found;
  collect(
      node, [](const json& n) { return n.contains("text"); }, found);
  std::vector<std::string> out;
  for (const auto& t : found)
    if (t.value("visible", true)) out.push_back(t["text"]);
  return out;
}

json storedRecord(const ScenarioRun& run) {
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
void findScoringLaunches(ScenarioRun& run, Scoring& out) {
  std::string intoRun;
  enterRun(run, intoRun, out.L);
  if (::testing::Test::HasFatalFailure()) return;
  std::string strikes;
  int from = out.L + 40, boosts = 0;
  std::optional<Spot> seed;
  for (int round = 0; round < 6; ++round) {
    const int to = from + 500;
    std::vector<int> frames;
    for (int f = from; f <= to; ++f) frames.push_back(f);
    ASSERT_EQ(run.run(intoRun + strikes, frames, to + 1), 0);
    const std::map<int, Spot> track = follow(run, from, to, seed);
    ASSERT_FALSE(track.empty()) << "the creature followed from frame " << from;
    std::vector<int> descending;
    for (const auto& [f, c] : track)
      if (f > from + 20 && track.count(f - 1) && c.y > track.at(f - 1).y + 0.5 && c.y > 100 &&
          c.y < 330 && c.x > 140 && c.x < W - 140)
        descending.push_back(f);
    // A strike sends a creature up and only a little on: nearest the far tower first.
    auto farness = [&](int f) {
      return track.at(f).x > track.at(f - 1).x ? W - track.at(f).x : track.at(f).x;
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
  FAIL() << "six strikes did not bring the first creature home";
}

}  // namespace

TEST(GoalScenario, AGoalPaysAndTheGameOverBanksTheRunAndLeadsToTheTitle) {
  ScenarioRun run("plink_goal");
  SaveGame record;
  record.tutorialSessions = 3;
  record.goldEarned = 0;
  record.currentLevel = 1;
  record.currentXP = 0;
  run.storeGuestRecord(record);
  Scoring s;
  findScoringLaunches(run, s);
  if (HasFatalFailure()) return;

  // The long pass: no more touches until a creature breaks through and the game is over.
  engine::LogCapture log;
  const int G = s.goal, end = G + 60 * 120;
  std::vector<int> dumps = {G - 1, G + 3, G + 90};
  ASSERT_EQ(run.run(s.script, dumps, end), 0);
  const std::vector<json> trace = run.trace();

  // 1. The order: the launch, the strike, the goal at the far tower, its XP and the repair.
  const std::string side = s.rightBound ? "towerR_" : "towerL_";
  const int jumped = indexOf(trace, s.rightBound ? "aBunntailJumped" : "aPurrpawJumped");
  const int boosted = indexOf(trace, "plinkplinkBoosted", jumped);
  const int goal = indexOf(trace, "plinkplinkReachedATower", boosted);
  ASSERT_GE(jumped, 0);
  ASSERT_GE(boosted, 0);
  ASSERT_GE(goal, 0);
  const std::string spot = trace[goal]["datum"];
  EXPECT_TRUE(spot == side + "roof" || spot == side + "window") << spot;
  int xp = -1;
  for (int i = goal; i < int(trace.size()) && xp < 0; ++i)
    if (trace[i].value("event", "") == "xpEarned" && trace[i]["datum"].value("amount", 0) == 2)
      xp = i;
  ASSERT_GE(xp, 0);
  EXPECT_EQ(trace[xp]["datum"].value("source", ""), spot);
  const int repair = indexOf(trace, "repairBridge", xp);
  ASSERT_GE(repair, 0);
  EXPECT_EQ(trace[repair]["datum"], 10);

  // 2. The top board: level 1, half the way to level 2 (2 of 4 XP), and the gold of the coins
  // that lay on the reached spot (two at tier 1), or none.
  const json after = run.dump(G + 90);
  const auto board = named(after, "hud_topBoard");
  ASSERT_FALSE(board.empty());
  const auto level = named(after, "topBoard_levelText");
  ASSERT_FALSE(level.empty());
  EXPECT_EQ(level.front()["text"], "LVL 1");
  const auto fill = named(after, "topBoard_xpFill");
  ASSERT_FALSE(fill.empty());
  EXPECT_NEAR(double(fill.front()["bounds"][2]), 100.1, 1e-2);
  bool coinsOnSpot = false;
  for (int i = 0; i < goal; ++i)
    coinsOnSpot |= trace[i].value("event", "") == "goldReward" &&
                   trace[i]["datum"].value("location", "") == spot;
  const auto gold = named(after, "topBoard_goldText");
  ASSERT_FALSE(gold.empty());
  EXPECT_EQ(gold.front()["text"], coinsOnSpot ? "2" : "0");
  const int coins = coinsOnSpot ? 2 : 0;

  // 3. The goal sends one away knight of the striking row home.
  const std::string kind = s.rightBound ? "bunntail" : "purrpaw";
  EXPECT_EQ(standing(run.dump(G + 3), kind), standing(run.dump(G - 1), kind) + 1);

  // 4. A later creature falls through: the game over and its shields.
  const int fell = indexOf(trace, "plinkplinkFell", goal);
  ASSERT_GE(fell, 0) << "a creature broke through within two minutes";
  const int over = indexOf(trace, "gameOver", fell);
  ASSERT_GE(over, 0);
  const int O = trace[over].value("frame", -1);
  EXPECT_EQ(framesOf(trace, "gameOver").size(), 1u);
  EXPECT_TRUE(log.contains("player not logged in to any game service!"));

  // The shields' place and the figures, from a pass that stops on the game-over screen.
  ASSERT_EQ(run.run(s.script, {O + 90}, O + 91), 0);
  const json shown = run.dump(O + 90);
  const auto shields = named(shown, "gameOver_shields");
  ASSERT_FALSE(shields.empty());
  EXPECT_TRUE(shields.front().value("visible", false));
  const json* tryAgain = child(shields.front(), "shield_tryAgain");
  const json* exitShield = child(shields.front(), "shield_exit");
  ASSERT_TRUE(tryAgain && exitShield);
  // The quads' top edges lie on the shields' origin, the try-again quad is centred on it.
  EXPECT_NEAR(middle(*tryAgain).x, 667, 1e-3);
  EXPECT_NEAR(double((*tryAgain)["bounds"][1]), 235, 1e-3);
  const auto line = named(shown, "gameOver_bonusGold");
  ASSERT_FALSE(line.empty());
  const std::vector<std::string> figures = texts(line.front());
  ASSERT_GE(figures.size(), 3u);
  EXPECT_EQ(figures[0], "1");
  EXPECT_EQ(figures[1], "1");
  EXPECT_EQ(figures[2], "NEW HIGHSCORE!!");
  const json banked = storedRecord(run);
  ASSERT_TRUE(banked.is_object());
  EXPECT_EQ(banked.value("goldEarned", -1), coins + 1);
  EXPECT_EQ(banked.value("currentHighScore", -1), 1);
  EXPECT_EQ(banked.value("gameOvers_sinceLastAd", -1), 1);
  EXPECT_EQ(banked.value("currentPlinkGoals", -1), 0);

  // 5. The exit shield ends the run: the record says "normal", and the title comes.
  const std::string leave = s.script + tap(O + 100, *exitShield);
  std::vector<int> later;
  for (int f = O + 120; f <= O + 300; f += 10) later.push_back(f);
  ASSERT_EQ(run.run(leave, later, O + 301), 0);
  int title = -1;
  for (int f : later)
    if (title < 0 && stateOf(run.dump(f)) == "MainMenuState") title = f;
  EXPECT_GE(title, 0) << "the title after the exit shield";
  const json left = storedRecord(run);
  EXPECT_EQ(left.value("currentSession", ""), "normal");
  EXPECT_EQ(left.value("goldEarned", -1), coins + 1);
  EXPECT_EQ(left.value("currentPlinkGoals", -1), 0);

  // A second ending: try again rebuilds the level in normal play.
  const std::string again = s.script + tap(O + 100, *tryAgain);
  ASSERT_EQ(run.run(again, {O + 300}, O + 301), 0);
  const json rebuilt = run.dump(O + 300);
  EXPECT_EQ(stateOf(rebuilt), "World1_InfiniteLevel");
  const auto screen = named(rebuilt, "gameOver_screen");
  ASSERT_FALSE(screen.empty());
  EXPECT_FALSE(screen.front().value("visible", true));
  const auto boardAgain = named(rebuilt, "hud_topBoard");
  ASSERT_FALSE(boardAgain.empty());
  EXPECT_TRUE(boardAgain.front().value("visible", false));
  EXPECT_EQ(storedRecord(run).value("currentSession", ""), "normal");
}

TEST(GoalScenario, AKnightThatStrikesNothingIsHomeOnTheSeventhTick) {
  ScenarioRun run("plink_home");
  SaveGame record;
  record.tutorialSessions = 3;
  run.storeGuestRecord(record);
  std::string intoRun;
  int L = -1;
  enterRun(run, intoRun, L);
  if (HasFatalFailure()) return;
  // Launched before the first creature is out: nothing to strike.
  const int R = L + 40;
  const std::string script = intoRun + at(R - 10, "began", 300, 530) +
                             at(R - 5, "moved", 300, 640) + at(R, "ended", 300, 640);
  std::vector<int> dumps;
  for (int f = R; f <= R + 8 * 60; f += 2) dumps.push_back(f);
  ASSERT_EQ(run.run(script, dumps, R + 8 * 60 + 1), 0);
  for (const auto& l : run.trace()) EXPECT_NE(l.value("event", ""), "plinkplinkBoosted");
  ASSERT_EQ(standing(run.dump(R + 2), "bunntail"), 3);
  int home = -1;
  for (int f = R; f <= R + 8 * 60 && home < 0; f += 2)
    if (standing(run.dump(f), "bunntail") == 4) home = f;
  // Seven one-second ticks after the launch: after the sixth tick, at the seventh.
  ASSERT_GE(home, 0);
  EXPECT_GT(home, R + 6 * 60);
  EXPECT_LE(home, R + 7 * 60 + 2);
}
