// Scenarios: level-ups on the headless host with the desktop's services and the SQLite back-end.
// 1. A player two XP short of level 2 scores the first goal of a run: the goal's XP raises the
//    level, the table's rewards come (gold, bridge strength, the level-2 achievement, which the
//    desktop cannot report), the small alert shows its two ribbons, plays "disappear" 5000 ms
//    later and hides when that ends, and the top board shows the new level.
// 2. The console's level-up screen: its ribbons, a first resume press that holds every touch
//    until the desktop's ads answer (they fail on the next frame), and a second press that
//    resumes the run in the new-stuff mode: a creature at once and the mode back to "normal".
//
// Everything is read from the display-list dumps, the event trace, the log and the stored
// record; the buttons' places come from dumps.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "support/PlayToGoal.h"

namespace {

using namespace dumpq;
using nlohmann::json;

// The lines of the ribbons under `node` that are shown.
std::vector<std::string> ribbonLines(const json& node) {
  std::vector<std::string> lines;
  for (const json& r : ofType(node, "HUD_LevelUp_Ribbon_Normal")) {
    if (!r.value("visible", false)) continue;
    if (const json* line = child(r, "levelUp_ribbon_line"))
      lines.push_back(line->value("text", ""));
  }
  return lines;
}

bool has(const std::vector<std::string>& v, const std::string& s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

}  // namespace

TEST(LevelUpScenario, TheGoalThatReachesLevelTwoShowsTheAlertForFiveSeconds) {
  ScenarioRun run("plink_levelup_alert");
  Scoring s;
  playFirstGoalAtLevelOne(run, s, 2);
  if (HasFatalFailure()) return;

  // The goal's XP raises the level on the goal's frame; the alert's end is read frame by frame
  // around the 5000 ms mark.
  const int G = s.goal;
  std::vector<int> frames = {G + 120};
  for (int f = G + 290; f <= G + 380; ++f) frames.push_back(f);
  engine::LogCapture log;
  ASSERT_EQ(run.run(s.script, frames, G + 381), 0);
  const std::vector<json> trace = run.trace();
  const int xp = indexOf(trace, "xpEarned", indexOf(trace, "plinkplinkReachedATower"));
  const int up = indexOf(trace, "levelUp", xp);
  ASSERT_GE(xp, 0);
  ASSERT_GE(up, 0) << "the goal's XP raised the level";
  const int strengthened = indexOf(trace, "bridgeStrengthened", up);
  ASSERT_GE(strengthened, 0);
  EXPECT_EQ(trace[strengthened]["datum"], 1);
  EXPECT_GE(indexOf(trace, "goldCollected", up), 0);
  EXPECT_TRUE(log.contains("player not logged in to any game service!"));
  const int L = trace[up].value("frame", -1);
  ASSERT_EQ(L, G);

  // Shown with its two ribbons once they have dropped in.
  const json shown = run.dump(G + 120);
  const auto alerts = ofType(shown, "HUD_LevelUp_Alert");
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_TRUE(alerts.front().value("visible", false));
  EXPECT_FALSE(alerts.front().value("touchable", true));
  const std::vector<std::string> lines = ribbonLines(alerts.front());
  EXPECT_EQ(lines.size(), 2u);
  EXPECT_TRUE(has(lines, "bonus gold + 20"));
  EXPECT_TRUE(has(lines, "bridge strength + 1"));
  const auto level = named(shown, "topBoard_levelText");
  ASSERT_FALSE(level.empty());
  EXPECT_EQ(level.front().value("text", ""), "LVL 2");

  // "disappear" starts 5000 ms (300 frames) after the level-up; the alert hides at its end and
  // keeps no ribbon.
  int disappear = -1, hidden = -1;
  for (int f = G + 290; f <= G + 380 && hidden < 0; ++f) {
    const auto a = ofType(run.dump(f), "HUD_LevelUp_Alert");
    ASSERT_EQ(a.size(), 1u);
    const json* skel = skeleton(a.front());
    ASSERT_NE(skel, nullptr) << "the alert's skeleton";
    if (disappear < 0 && skel->value("animation", "") == "disappear") disappear = f;
    if (!a.front().value("visible", false)) hidden = f;
  }
  EXPECT_NEAR(disappear, L + 300, 1);
  EXPECT_GT(hidden, disappear) << "visible while \"disappear\" plays";
  const json gone = run.dump(hidden);
  EXPECT_TRUE(
      ofType(ofType(gone, "HUD_LevelUp_Alert").front(), "HUD_LevelUp_Ribbon_Normal").empty());
  EXPECT_EQ(storedRecord(run).value("currentLevel", 0), 2);
}

TEST(LevelUpScenario, TheScreensResumeWaitsForTheAdsThenResumesWithANewCreature) {
  ScenarioRun run("plink_levelup_screen");
  std::string intoRun;
  int L = -1;
  enterRunAtLevelOne(run, intoRun, L);
  if (HasFatalFailure()) return;

  // The console's screen, and the resume button once the entrance is over.
  const int C = L + 60;
  const std::string opened = intoRun + std::to_string(C) + " console levelUp\n";
  ASSERT_EQ(run.run(opened, {C + 120}, C + 121), 0);
  const json shown = run.dump(C + 120);
  const auto screens = ofType(shown, "HUD_LevelUp_Screen");
  ASSERT_EQ(screens.size(), 1u);
  EXPECT_TRUE(screens.front().value("visible", false));
  const std::vector<std::string> lines = ribbonLines(screens.front());
  EXPECT_TRUE(has(lines, "bonus gold + 25"));
  EXPECT_TRUE(has(lines, "bridge strength + 1"));
  const auto resume = named(shown, "btn_resume");
  ASSERT_FALSE(resume.empty());

  // First press: no touch is taken until the ads answer on the next frame.
  const int P = C + 130;
  const std::string first = opened + tap(P, resume.front());
  std::vector<int> frames;
  for (int f = P; f <= P + 10; ++f) frames.push_back(f);
  ASSERT_EQ(run.run(first, frames, P + 11), 0);
  std::vector<json> trace = run.trace();
  int pressed = -1;
  for (const auto& line : trace)
    if (pressed < 0 && line.value("event", "") == "triggered" &&
        line["datum"].value("actor", "") == "btn_resume")
      pressed = line.value("frame", -1);
  ASSERT_GE(pressed, P);
  const int failed = indexOf(trace, "interstitial_failed");
  ASSERT_GE(failed, 0) << "the desktop's ad fails";
  const int F = trace[failed].value("frame", -1);
  EXPECT_EQ(F, pressed + 1);
  EXPECT_FALSE(run.dump(pressed)["stage"].value("touchable", true)) << "untouchable while waiting";
  EXPECT_TRUE(run.dump(F)["stage"].value("touchable", false)) << "touchable once the ad failed";
  EXPECT_TRUE(ofType(run.dump(F), "HUD_LevelUp_Screen").front().value("visible", false));

  // Second press: the run goes on in the new-stuff mode, which releases a creature at once.
  const int Q = P + 20;
  const std::string second = first + tap(Q, resume.front());
  std::vector<int> after;
  for (int f = Q; f <= Q + 6; ++f) after.push_back(f);
  ASSERT_EQ(run.run(second, after, Q + 7), 0);
  trace = run.trace();
  int resumed = -1;
  for (const auto& line : trace)
    if (line.value("event", "") == "triggered" && line["datum"].value("actor", "") == "btn_resume")
      resumed = line.value("frame", -1);
  ASSERT_GT(resumed, pressed) << "the second press";
  EXPECT_FALSE(ofType(run.dump(resumed), "HUD_LevelUp_Screen").front().value("visible", true));
  EXPECT_FALSE(creatures(run.dump(resumed)).empty()) << "a creature at once";
  EXPECT_EQ(storedRecord(run).value("currentSession", ""), "normal");
}
