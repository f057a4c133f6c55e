// Scenario: a storm called from the developer console, on the headless host with the desktop's
// services. A player past the tutorial enters a run from the title; ten frames into it the
// console's "startStorm" brings the cloud in from the right edge, the sky darkens, and ten
// seconds later "endStorm" clears the sky; once it is clear the cloud's body is off, so the
// cloud stops where it was.
//
// The cloud's place and the tint's opacity are read from the display-list dumps ("stormCloud",
// "stormAtmosphere"); the run's first frame comes from the dumps of the way in.
#include <gtest/gtest.h>

#include "support/DumpQuery.h"

namespace {

// The first node of that name in the dump (an empty object when there is none).
nlohmann::json node(const nlohmann::json& dump, const char* name) {
  std::vector<nlohmann::json> found = dumpq::named(dump, name);
  return found.empty() ? nlohmann::json::object() : found.front();
}

}  // namespace

TEST(StormScenario, TheConsolesStormEntersRightCrossesLeftTintsTheSkyAndEnds) {
  ScenarioRun run("plink_storm");
  SaveGame record;
  record.tutorialSessions = 3;
  run.storeGuestRecord(record);
  std::string intoRun;
  int L = -1;
  dumpq::enterRun(run, intoRun, L);
  if (HasFatalFailure()) return;

  const int S = L + 10, E = S + 600;
  const std::string script = intoRun + std::to_string(S) + " console startStorm\n" +
                             std::to_string(E) + " console endStorm\n";
  std::vector<int> dumps = {S - 1, S, S + 9, S + 19, S + 300};
  for (int f = E - 1; f <= E + 45; ++f) dumps.push_back(f);
  ASSERT_EQ(run.run(script, dumps, E + 46), 0);

  auto cloudX = [&](int f) { return node(run.dump(f), "stormCloud").value("x", -1e9); };
  auto tint = [&](int f) { return node(run.dump(f), "stormAtmosphere").value("alpha", -1.0); };
  auto shown = [&](int f) { return node(run.dump(f), "stormCloud").value("visible", false); };

  // Before: hidden off the left edge, the sky clear.
  EXPECT_FALSE(shown(S - 1));
  EXPECT_NEAR(cloudX(S - 1), -75, 1e-3);
  EXPECT_EQ(tint(S - 1), 0);
  // In at x 1409 (W + 75), shown, moving left 30 px a second.
  EXPECT_TRUE(shown(S));
  EXPECT_NEAR(cloudX(S), 1409, 1.01);
  EXPECT_NEAR(cloudX(S + 300), 1409 - 150, 2) << "five seconds later";
  // The tint darkens over 0.3 s to 0.75.
  EXPECT_GT(tint(S + 9), 0.2);
  EXPECT_LT(tint(S + 9), 0.6);
  EXPECT_NEAR(tint(S + 19), 0.75, 1e-3);
  EXPECT_NEAR(tint(E - 1), 0.75, 1e-3);

  // "endStorm": the tint falls to 0 over 0.3 s while the cloud drifts on; then it stops.
  int clear = -1;
  for (int f = E; f <= E + 45 && clear < 0; ++f)
    if (tint(f) == 0) clear = f;
  ASSERT_GE(clear, 0) << "the sky clears";
  EXPECT_NEAR(clear - E, 18, 2);
  for (int f = E + 1; f < clear; ++f) {
    EXPECT_LT(tint(f), tint(f - 1)) << f;
    EXPECT_LE(cloudX(f), cloudX(f - 1)) << f;
  }
  EXPECT_LT(cloudX(clear - 1), cloudX(E - 1)) << "still moving while the tint fades";
  for (int f = clear + 1; f <= E + 45; ++f) EXPECT_EQ(cloudX(f), cloudX(clear)) << f;
  EXPECT_FALSE(shown(E + 45)) << "hidden once its end has played";
}
