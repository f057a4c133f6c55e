// Scenario: the console's drawbridge bonus level at the start of a run, on the headless host with
// the desktop's services and the SQLite back-end, with nobody playing (no released creature
// scores). The bonus level starts before the play clock's first tick: the first creature comes on
// the first bonus tick and then one every third tick; the countdown shows from 3000 ms; after 40
// ticks the level ends and the results credit nothing but still repair the bridge by 20 %.
//
// Everything is read from the display-list dumps, the event trace and the log.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "support/PlayToGoal.h"

namespace {

using namespace dumpq;
using nlohmann::json;

// The countdown's holder: the node whose child is the timer.
const json* timerHolder(const json& dump, std::vector<json>& keep) {
  collect(
      dump["stage"],
      [](const json& n) {
        if (!n.contains("children")) return false;
        for (const auto& c : n["children"])
          if (c.value("type", "") == "HUD_BonusLevel_Timer") return true;
        return false;
      },
      keep);
  return keep.empty() ? nullptr : &keep.front();
}

}  // namespace

TEST(BonusScenario, TheConsolesDrawbridgeBonusLevelRunsItsFortyTicksAndRepairsTheBridge) {
  ScenarioRun run("plink_bonus");
  std::string intoRun;
  int L = -1;
  enterRunAtLevelOne(run, intoRun, L);
  if (HasFatalFailure()) return;

  // Before the play clock's first tick (a second into the run).
  const int B = L + 20;
  const std::string script = intoRun + std::to_string(B) + " console bonusLevel\n";
  std::vector<int> dumps = {B + 179, B + 181, B + 40 * 60 + 90};
  // Around the first ten ticks: the creatures on the stage before and after each.
  for (int k = 1; k <= 10; ++k)
    for (int f = B + 60 * k - 2; f <= B + 60 * k + 2; ++f) dumps.push_back(f);
  engine::LogCapture log;
  ASSERT_EQ(run.run(script, dumps, B + 40 * 60 + 91), 0);
  EXPECT_TRUE(log.contains("DRAWBRIDGE BONUS LEVEL IN EFFECT"));

  // A creature comes on tick 1, 4, 7 and 10, and on no tick between.
  for (int k = 1; k <= 10; ++k) {
    SCOPED_TRACE(k);
    const size_t before = creatures(run.dump(B + 60 * k - 2)).size();
    const size_t after = creatures(run.dump(B + 60 * k + 2)).size();
    if (k % 3 == 1)
      EXPECT_EQ(after, before + 1);
    else
      EXPECT_LE(after, before);
  }
  std::vector<std::string> released;
  for (const std::string& l : log.lines())
    if (l.rfind("PLINKPLINK RELEASED: ", 0) == 0) released.push_back(l);
  ASSERT_EQ(released.size(), 10u);
  EXPECT_EQ(released.front(), "PLINKPLINK RELEASED: 1");
  EXPECT_EQ(released.back(), "PLINKPLINK RELEASED: 10");

  // The countdown shows from 3000 ms on, already counting: the third tick comes with it.
  std::vector<json> a, b;
  const json early = run.dump(B + 179), late = run.dump(B + 181);
  const json* hidden = timerHolder(early, a);
  const json* shown = timerHolder(late, b);
  ASSERT_TRUE(hidden && shown);
  EXPECT_FALSE(hidden->value("visible", true));
  EXPECT_TRUE(shown->value("visible", false));
  const auto number = named(late, "bonusLevelTimer_number");
  ASSERT_FALSE(number.empty());
  EXPECT_EQ(number.front().value("text", ""), "37");

  // Forty ticks later: over, with nothing home; the three ribbons have dropped in.
  EXPECT_TRUE(log.contains("BONUS LEVEL GAME OVER"));
  const json end = run.dump(B + 40 * 60 + 90);
  const auto results = ofType(end, "HUD_BonusLevelResults_Screen");
  ASSERT_EQ(results.size(), 1u);
  EXPECT_TRUE(results.front().value("visible", false));
  std::vector<std::string> lines;
  for (const json& r : ofType(results.front(), "HUD_LevelUp_Ribbon_Normal"))
    if (r.value("visible", false))
      if (const json* line = child(r, "levelUp_ribbon_line"))
        lines.push_back(line->value("text", ""));
  EXPECT_EQ(lines,
            (std::vector<std::string>{"bonus XP + 0", "bonus gold + 0", "bridge +20% restored"}));
  const std::vector<json> trace = run.trace();
  const int repair = indexOf(trace, "repairBridge", indexOf(trace, "bonusLevelTriggered"));
  int last = -1;
  for (int i = repair; i >= 0 && i < int(trace.size()); i = indexOf(trace, "repairBridge", i + 1))
    last = i;
  ASSERT_GE(last, 0);
  EXPECT_EQ(trace[last]["datum"], 20);
}
