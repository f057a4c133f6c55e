// Scenario: the first enemy of a run escapes, on the headless host with the desktop's services.
// A player at level 26 (the creature counter does not hold enemies back) with the enemy
// unlocked and never yet struck down starts a run from the title and touches nothing more.
// At the play clock's first tick a creature and an enemy walk in on free spots and the
// first-enemy caption fades in; when the enemy leaves the stage (before any creature is lost)
// it is reported once, lightning strikes at its x (just inside the arena when it left
// sideways) and shakes the screen, the sky darkens by a quarter and the caption fades out.
//
// Everything is read from the event trace and the display-list dumps.
#include <gtest/gtest.h>

#include <cmath>

#include "game/configs/Unlockables.h"
#include "support/PlayToGoal.h"

namespace {

using dumpq::named;
using nlohmann::json;

constexpr double W = 1334;

// The visible views of one kind ("plinkplink_sprite", "jeebjeeb_sprite") in a dump, as the
// centres of their reference squares.
std::vector<dumpq::Spot> shown(const json& dump, const char* view) {
  std::vector<dumpq::Spot> out;
  for (const json& v : named(dump, view)) {
    if (!v.value("visible", false)) continue;
    if (const json* box = dumpq::child(v, "reference_shape")) {
      const auto& b = (*box)["bounds"];
      out.push_back({double(b[0]) + double(b[2]) / 2, double(b[1]) + double(b[3]) / 2});
    }
  }
  return out;
}

// The caption's node: the picture of the first-enemy caption, wherever it hangs.
const json* caption(const json& dump, std::vector<json>& keep) {
  keep.clear();
  if (dump.is_object() && dump.contains("stage"))
    dumpq::collect(
        dump["stage"],
        [](const json& n) { return n.value("texture", "") == "elements_tutSession_copy_jeebjeeb"; },
        keep);
  return keep.empty() ? nullptr : &keep.front();
}

double alphaOf(const json& dump, const char* name) {
  auto nodes = named(dump, name);
  return nodes.empty() ? -1 : double(nodes.front()["alpha"]);
}

}  // namespace

TEST(EnemyScenario, TheFirstEnemyEscapesStrikesLightningAndDarkensTheSky) {
  ScenarioRun run("plink_enemy");
  SaveGame record;
  record.tutorialSessions = 3;
  record.currentLevel = 26;
  record.unlocked_gameElements.addIfAbsent("jeebjeeb", Unlockables::JEEBJEEB_BASIC);
  record.firstJeebjeebKilled = false;
  run.storeGuestRecord(record);

  std::string intoRun;
  int L = -1;
  dumpq::enterRun(run, intoRun, L);
  ASSERT_FALSE(HasFatalFailure());

  // A first pass with the trace only: when the enemy goes, and that no creature was lost
  // before it.
  const int horizon = L + 90 * 60;
  ASSERT_EQ(run.run(intoRun, {}, horizon), 0);
  std::vector<json> trace = run.trace();
  const int killed = dumpq::indexOf(trace, "jeebjeebKilled");
  ASSERT_GE(killed, 0) << "the enemy left the stage within 90 s";
  const int K = trace[size_t(killed)].value("frame", -1);
  const int lost = dumpq::indexOf(trace, "gameOver");
  if (lost >= 0) ASSERT_GT(trace[size_t(lost)].value("frame", -1), K) << "no creature lost first";

  // The second pass, with dumps around the first tick and the escape.
  std::vector<int> dumps;
  for (int f = L + 50; f <= L + 90; ++f) dumps.push_back(f);
  for (int f = K - 1; f <= K + 40; ++f) dumps.push_back(f);
  ASSERT_EQ(run.run(intoRun, dumps, K + 41), 0);
  trace = run.trace();

  // Tick 1: a creature and an enemy on two different free tower spots; the caption fades in.
  int T = -1;
  for (int f = L + 50; f <= L + 90 && T < 0; ++f)
    if (!shown(run.dump(f), "jeebjeeb_sprite").empty()) T = f;
  ASSERT_GE(T, 0) << "an enemy came at the first tick";
  EXPECT_NEAR(T - L, 60, 3) << "a second into the run";
  const auto creatures = shown(run.dump(T), "plinkplink_sprite");
  const auto enemies = shown(run.dump(T), "jeebjeeb_sprite");
  ASSERT_EQ(creatures.size(), 1u);
  ASSERT_EQ(enemies.size(), 1u);
  for (const dumpq::Spot& s : {creatures[0], enemies[0]}) EXPECT_TRUE(s.x < 100 || s.x > W - 100);
  EXPECT_FALSE(std::abs(creatures[0].x - enemies[0].x) < 1 &&
               std::abs(creatures[0].y - enemies[0].y) < 1)
      << "two spots";
  std::vector<json> keep;
  const json* c0 = caption(run.dump(T), keep);
  ASSERT_TRUE(c0) << "the caption is up";
  const auto& b = (*c0)["bounds"];
  EXPECT_NEAR(double(b[0]) + double(b[2]) / 2, W / 2, 1);
  EXPECT_NEAR(double(b[1]) + double(b[3]) / 2, 100, 1);
  EXPECT_LT(double((*c0)["alpha"]), 0.2);
  const json* c9 = caption(run.dump(T + 9), keep);
  ASSERT_TRUE(c9);
  EXPECT_GT(double((*c9)["alpha"]), 0.3);
  EXPECT_LT(double((*c9)["alpha"]), 0.8);
  const json* c18 = caption(run.dump(T + 19), keep);
  ASSERT_TRUE(c18);
  EXPECT_DOUBLE_EQ(double((*c18)["alpha"]), 1) << "in over 0.3 s";

  // The escape: reported once, with the enemy where it left.
  int reports = 0;
  for (const json& line : trace) reports += line.value("event", "") == "jeebjeebKilled";
  EXPECT_EQ(reports, 1);
  const int at = dumpq::indexOf(trace, "jeebjeebKilled");
  ASSERT_GE(at, 0);
  ASSERT_EQ(trace[size_t(at)].value("frame", -1), K) << "the same run again";
  const double ex = trace[size_t(at)]["datum"].value("x", 0.0);
  const double strikeX = ex < 100 ? 110 : ex > W - 100 ? W - 110 : ex;
  // Lightning at the top of the stage over where it left (the effect's view, not its skeleton
  // of the same name).
  std::vector<json> bolts;
  for (const json& n : named(run.dump(K), "lightning"))
    if (n.value("visible", false) && n.value("type", "") != "Armature") bolts.push_back(n);
  ASSERT_EQ(bolts.size(), 1u) << "one lightning";
  EXPECT_NEAR(double(bolts[0]["x"]), strikeX, 0.01);
  EXPECT_NEAR(double(bolts[0]["y"]), 0, 0.01);
  // The strike shakes the screen for 20 frames, after the report.
  const int quake = dumpq::indexOf(trace, "quake", at);
  ASSERT_GE(quake, 0);
  EXPECT_EQ(trace[size_t(quake)].value("frame", -1), K);
  EXPECT_EQ(trace[size_t(quake)]["datum"], 20);
  // The sky: a quarter darker 0.3 s later.
  EXPECT_LT(alphaOf(run.dump(K), "stormAtmosphere"), 0.05);
  EXPECT_NEAR(alphaOf(run.dump(K + 19), "stormAtmosphere"), 0.25, 1e-6);
  EXPECT_NEAR(alphaOf(run.dump(K + 40), "stormAtmosphere"), 0.25, 1e-6) << "and it stays";
  // The caption fades out and leaves.
  const json* before = caption(run.dump(K - 1), keep);
  ASSERT_TRUE(before);
  EXPECT_DOUBLE_EQ(double((*before)["alpha"]), 1);
  bool gone = false;
  for (int f = K; f <= K + 40 && !gone; ++f) gone = caption(run.dump(f), keep) == nullptr;
  EXPECT_TRUE(gone) << "the caption left within 40 frames";
}
