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
#include "support/PlayToGoal.h"

namespace {

using namespace dumpq;
using nlohmann::json;

// Frames of the trace's lines for `event`, in order.
std::vector<int> framesOf(const std::vector<json>& trace, const std::string& event) {
  std::vector<int> out;
  for (const auto& line : trace)
    if (line.value("event", "") == event) out.push_back(line.value("frame", -1));
  return out;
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

}  // namespace

TEST(GoalScenario, AGoalPaysAndTheGameOverBanksTheRunAndLeadsToTheTitle) {
  ScenarioRun run("plink_goal");
  Scoring s;
  playFirstGoalAtLevelOne(run, s);
  if (HasFatalFailure()) return;

  // The long pass: no more touches until a creature breaks through and the game is over.
  engine::LogCapture log;
  const int G = s.goal, end = G + 60 * 120;
  std::vector<int> dumps = {G - 1, G, G + 3, G + 20, G + 90};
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

  // The XP label floats by the scored tower, 100 px toward the arena at the tower-top's middle
  // height: in from 50 px on the tower's side, then gone about a second later.
  auto xpLabel = [&](int f) -> std::optional<json> {
    for (const auto& n : named(run.dump(f), "hud_xp"))
      if (n.value("visible", false)) return n;
    return std::nullopt;
  };
  const auto label = xpLabel(G + 20);
  ASSERT_TRUE(label);
  EXPECT_EQ(texts(*label), (std::vector<std::string>{"XP ", "+ 2"}));
  EXPECT_NEAR(double((*label)["x"]), s.rightBound ? 1191.5 : 142.5, 1e-3);
  EXPECT_NEAR(double((*label)["y"]), 50, 1e-3);
  const auto entering = xpLabel(G);
  ASSERT_TRUE(entering);
  const json* holder = child(*entering, "hud_xp_holder");
  const json* rest = child(*label, "hud_xp_holder");
  ASSERT_TRUE(holder && rest);
  const double out = double((*holder)["x"]) - double((*rest)["x"]);
  // The dump comes after the frame's tween step, which has already eased it some way in.
  EXPECT_GT(std::abs(out), 25) << "it starts 50 px out";
  EXPECT_LE(std::abs(out), 50);
  EXPECT_EQ(out > 0, s.rightBound) << "from the tower's side";
  EXPECT_FALSE(xpLabel(G + 90)) << "gone a second and a half later";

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
  ASSERT_EQ(run.run(script, dumps, R + 8 * 60 + 1, {}, {"bunntail_inRow"}), 0);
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
