// Scenario: a first-time player's tutorial on the headless host. From the title into a run with
// a record that never completed the tutorial: the overlay's got-it steps through the launch and
// aim lessons (the bridge is restored and the sign goes up), the level's skip ends the mechanics
// part, the got-it on the help lesson fills both rows and starts the bunntail step with its
// creature on the left roof and, a second later, gold on the right tower; the app going to the
// background then leaves the bunntail step in the stored record.
//
// Buttons are found in the dumps, the knights' requests and the gold in the event trace.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "support/DumpQuery.h"
#include "support/GuestStore.h"
#include "support/PlayToGoal.h"

namespace {

using namespace dumpq;
using nlohmann::json;

// The overlay's got-it button in a dump (the level's own of that name is elsewhere).
const json* overlayGotIt(const json& dump, std::vector<json>& holder) {
  holder = named(dump, "tutorial_animation");
  if (holder.empty()) return nullptr;
  return child(holder.front(), "btn_gotIt");
}

// The trace's lines for `event`.
std::vector<json> linesOf(const std::vector<json>& trace, const std::string& event) {
  std::vector<json> out;
  for (const auto& line : trace)
    if (line.value("event", "") == event) out.push_back(line);
  return out;
}

// From the title into a first-time player's run and through the lessons: the overlay's got-it
// on the start lesson and again 30 frames later on the aim lesson, the level's skip, then the
// got-it on the help lesson at L + 145, which starts the bunntail step.
void throughTheLessons(ScenarioRun& run, std::string& script, int& L) {
  run.storeGuestRecord(SaveGame{});
  enterRun(run, script, L);
  if (::testing::Test::HasFatalFailure()) return;
  ASSERT_EQ(run.run(script, {L + 40}, L + 41), 0);
  std::vector<json> holder;
  const json* gotIt = overlayGotIt(run.dump(L + 40), holder);
  ASSERT_TRUE(gotIt) << "the overlay shows its got-it";
  script += tap(L + 45, *gotIt) + tap(L + 75, *gotIt);
  ASSERT_EQ(run.run(script, {L + 110}, L + 111), 0);
  const std::vector<json> skip = named(run.dump(L + 110), "btn_skip");
  ASSERT_FALSE(skip.empty());
  script += tap(L + 115, skip.front());
  ASSERT_EQ(run.run(script, {L + 140}, L + 141), 0);
  gotIt = overlayGotIt(run.dump(L + 140), holder);
  ASSERT_TRUE(gotIt && gotIt->value("visible", false)) << "the help lesson shows";
  script += tap(L + 145, *gotIt);
}

}  // namespace

TEST(TutorialScenario, TheLessonsLeadIntoTheBunntailStepWithItsCreatureAndGold) {
  ScenarioRun run("plink_tutorial");
  std::string script;
  int L = -1;
  throughTheLessons(run, script, L);
  if (HasFatalFailure()) return;

  const int last = L + 320;
  std::vector<int> dumps = {L + 40};
  for (int f = L + 150; f <= L + 200; f += 5) dumps.push_back(f);
  script += std::to_string(L + 300) + " deactivate\n";
  engine::LogCapture log;
  ASSERT_EQ(run.run(script, dumps, last), 0);
  EXPECT_TRUE(log.contains("aim tutorial finished"));
  EXPECT_TRUE(log.contains("help_plink animation finished"));

  // The start lesson's got-it is the overlay's; the level's own of that name stays hidden.
  std::vector<json> holder;
  const json* gotIt = overlayGotIt(run.dump(L + 40), holder);
  ASSERT_TRUE(gotIt);
  EXPECT_TRUE(gotIt->value("visible", false));
  for (const json& b : named(run.dump(L + 40), "btn_gotIt"))
    if (b["bounds"] != (*gotIt)["bounds"]) {
      EXPECT_FALSE(b.value("visible", true)) << "the level's own got-it stays hidden";
    }

  const std::vector<json> trace = run.trace();
  bool restored = false;
  for (const json& line : linesOf(trace, "repairBridge"))
    restored = restored || line["datum"] == "fullRestore";
  EXPECT_TRUE(restored) << "the aim lesson's end restores the bridge";
  const std::vector<json> bunntails = linesOf(trace, "newBunntailRequested");
  EXPECT_EQ(bunntails.size(), 3u);
  EXPECT_EQ(linesOf(trace, "newPurrpawRequested").size(), 3u);
  ASSERT_FALSE(bunntails.empty());
  const int stepBegan = bunntails.front().value("frame", -1);

  // The tutorial creature stands on the left roof's jump spot.
  bool onTheRoof = false;
  for (int f : dumps)
    if (f > stepBegan)
      for (const Spot& c : creatures(run.dump(f)))
        onTheRoof = onTheRoof || (std::abs(c.x - 85) < 1 && std::abs(c.y - 85) < 1);
  EXPECT_TRUE(onTheRoof) << "a plinkplink at (85, 85) after frame " << stepBegan;

  // Gold on the right tower a second later.
  const std::vector<json> gold = linesOf(trace, "goldReward");
  ASSERT_FALSE(gold.empty());
  EXPECT_EQ(gold.front().value("frame", -1), stepBegan + 60);
  const std::string where = gold.front()["datum"].value("location", "");
  EXPECT_TRUE(where == "towerR_roof" || where == "towerR_window") << where;

  // The background's flush keeps the bunntail step.
  auto stored = loadGuestRecord(run.dir / "data");
  ASSERT_TRUE(stored);
  const json left = json::parse(stored->data.dump(), nullptr, false);
  EXPECT_EQ(left.value("currentSession", ""), "tut_bunntail");
}

// A new player finishes the tutorial by playing it: the bunntail step's creature struck home
// from the left roof, the overlay's got-it, the purrpaw step's creature struck home from the
// right roof, the got-it again. The record then counts one finished tutorial and plays on
// normally.
TEST(TutorialScenario, BothTowerStepsPlayedHomeFinishTheTutorial) {
  ScenarioRun run("plink_tutorial_done");
  std::string script;
  int L = -1;
  throughTheLessons(run, script, L);
  if (HasFatalFailure()) return;

  // The got-it that a tower step's goal brings up, looked for over the second after the goal.
  auto gotItAfter = [&](const std::string& played, int goal) -> std::string {
    std::vector<int> frames;
    for (int f = goal; f <= goal + 60; ++f) frames.push_back(f);
    EXPECT_EQ(run.run(played, frames, goal + 61, {}, {"tutorial_animation"}), 0);
    for (int f : frames) {
      std::vector<json> holder;
      const json* b = overlayGotIt(run.dump(f), holder);
      if (b && b->value("visible", false) && b->value("touchable", false) &&
          holder.front().value("alpha", 0.0) > 0.99)
        return tap(f + 5, *b);
    }
    ADD_FAILURE() << "no got-it after the goal at frame " << goal;
    return {};
  };

  // The first frame that shows a creature near `spot`, over the frames from..from + 300.
  auto firstShowing = [&](const std::string& played, int from, Spot spot) {
    std::vector<int> frames;
    for (int f = from; f <= from + 300; ++f) frames.push_back(f);
    EXPECT_EQ(run.run(played, frames, from + 301, {}, kCreaturesOnly), 0);
    for (int f : frames)
      for (const Spot& c : creatures(run.dump(f)))
        if (std::hypot(c.x - spot.x, c.y - spot.y) < 5) return f;
    ADD_FAILURE() << "no creature near (" << spot.x << ", " << spot.y << ") after " << from;
    return -1;
  };

  const Spot leftRoof{85, 85}, rightRoof{kStageW - 85, 85};
  const int bunntailFrom = firstShowing(script, L + 150, leftRoof);
  if (HasFailure()) return;
  Scoring bunntailStep;
  strikeHome(run, script, bunntailFrom, leftRoof, bunntailStep);
  if (HasFatalFailure()) return;
  EXPECT_TRUE(bunntailStep.rightBound);
  const std::string toPurrpaws =
      bunntailStep.script + gotItAfter(bunntailStep.script, bunntailStep.goal);
  if (HasFailure()) return;

  const int purrpawFrom = firstShowing(toPurrpaws, bunntailStep.goal + 10, rightRoof);
  if (HasFailure()) return;
  Scoring purrpawStep;
  strikeHome(run, toPurrpaws, purrpawFrom, rightRoof, purrpawStep);
  if (HasFatalFailure()) return;
  EXPECT_FALSE(purrpawStep.rightBound);
  std::string played = purrpawStep.script + gotItAfter(purrpawStep.script, purrpawStep.goal);
  if (HasFailure()) return;
  const int end = purrpawStep.goal + 300;
  played += std::to_string(end - 20) + " deactivate\n";
  ASSERT_EQ(run.run(played, {}, end), 0);

  const std::vector<json> trace = run.trace();
  const int finished = indexOf(trace, "tutorial_finished");
  ASSERT_GE(finished, 0);
  EXPECT_GT(trace[finished].value("frame", -1), purrpawStep.goal);
  const json left = storedRecord(run);
  EXPECT_EQ(left.value("currentSession", ""), "normal");
  EXPECT_EQ(left.value("tutorialSessions", -1), 1);
}
