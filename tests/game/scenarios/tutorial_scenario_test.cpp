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

}  // namespace

TEST(TutorialScenario, TheLessonsLeadIntoTheBunntailStepWithItsCreatureAndGold) {
  ScenarioRun run("plink_tutorial");
  run.storeGuestRecord(SaveGame{});
  std::string script;
  int L = -1;
  enterRun(run, script, L);
  if (HasFatalFailure()) return;

  // 1. The start lesson: the overlay's got-it, and again 30 frames later.
  ASSERT_EQ(run.run(script, {L + 40}, L + 41), 0);
  std::vector<json> holder;
  const json* gotIt = overlayGotIt(run.dump(L + 40), holder);
  ASSERT_TRUE(gotIt) << "the overlay shows its got-it";
  EXPECT_TRUE(gotIt->value("visible", false));
  for (const json& b : named(run.dump(L + 40), "btn_gotIt"))
    if (b["bounds"] != (*gotIt)["bounds"]) {
      EXPECT_FALSE(b.value("visible", true)) << "the level's own got-it stays hidden";
    }
  script += tap(L + 45, *gotIt) + tap(L + 75, *gotIt);
  {
    engine::LogCapture log;
    ASSERT_EQ(run.run(script, {L + 110}, L + 111), 0);
    EXPECT_TRUE(log.contains("aim tutorial finished"));
  }
  bool restored = false;
  for (const json& line : linesOf(run.trace(), "repairBridge"))
    restored = restored || line["datum"] == "fullRestore";
  EXPECT_TRUE(restored) << "the aim lesson's end restores the bridge";

  // 2. The level's skip, then the overlay's got-it on the help lesson.
  const std::vector<json> skip = named(run.dump(L + 110), "btn_skip");
  ASSERT_FALSE(skip.empty());
  script += tap(L + 115, skip.front());
  ASSERT_EQ(run.run(script, {L + 140}, L + 141), 0);
  gotIt = overlayGotIt(run.dump(L + 140), holder);
  ASSERT_TRUE(gotIt && gotIt->value("visible", false)) << "the help lesson shows";
  script += tap(L + 145, *gotIt);
  const int last = L + 320;
  std::vector<int> dumps;
  for (int f = L + 150; f <= L + 200; f += 5) dumps.push_back(f);
  script += std::to_string(L + 300) + " deactivate\n";
  {
    engine::LogCapture log;
    ASSERT_EQ(run.run(script, dumps, last), 0);
    EXPECT_TRUE(log.contains("help_plink animation finished"));
  }
  const std::vector<json> trace = run.trace();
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
