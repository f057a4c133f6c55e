// Scenario: creatures fly in a run, on the headless host with the desktop's services and the
// SQLite back-end. A player past the tutorial (level 1: red is the only colour) starts a run
// from the title and touches nothing more. Creatures walk in on the tower spots, take off with
// their starting jump, set out for the far tower, bump the walls, land on the drawbridge
// and rest there until their landings wear it through; nothing strikes them, only falls end
// the run (whose game-over screen is not built yet, so it goes on).
//
// Everything is read from the display-list dumps (positions, the skeleton's dress and pose),
// the event trace and the log; the play button's place comes from a first dump of the title.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/core/Log.h"
#include "support/DumpQuery.h"

namespace {

using dumpq::collect;
using dumpq::stateOf;

constexpr double W = 1334;

// What a dump shows of one creature: its centre (its reference square's middle) and its
// skeleton's node.
struct Creature {
  double x = 0, y = 0;
  nlohmann::json skeleton;
};
std::vector<Creature> creatures(const nlohmann::json& dump) {
  std::vector<nlohmann::json> views;
  collect(
      dump["stage"],
      [](const nlohmann::json& n) { return n.value("name", "") == "plinkplink_sprite"; }, views);
  std::vector<Creature> out;
  for (const auto& v : views) {
    if (!v.value("visible", false)) continue;
    Creature c;
    for (const auto& child : v["children"]) {
      if (child.value("name", "") == "reference_shape") {
        c.x = double(child["bounds"][0]) + double(child["bounds"][2]) / 2;
        c.y = double(child["bounds"][1]) + double(child["bounds"][3]) / 2;
      }
      if (child.value("type", "") == "Armature") c.skeleton = child;
    }
    out.push_back(c);
  }
  return out;
}

}  // namespace

TEST(FlightScenario, CreaturesWalkInSetOutBumpAndGatherOnThePlainBridge) {
  ScenarioRun run("plink_flight");
  SaveGame record;
  record.tutorialSessions = 3;  // past the tutorial: normal play
  run.storeGuestRecord(record);

  // The play button, from the title.
  ASSERT_EQ(run.run("", {190}, 191), 0);
  std::vector<nlohmann::json> play;
  collect(
      run.dump(190)["stage"],
      [](const nlohmann::json& n) { return n.value("name", "") == "btn_play"; }, play);
  ASSERT_FALSE(play.empty());
  const auto& b = play.front()["bounds"];
  const int px = int(double(b[0]) + double(b[2]) / 2), py = int(double(b[1]) + double(b[3]) / 2);

  // Into the run, then 120 s of it.
  const std::string touch = std::to_string(px) + " " + std::to_string(py);
  std::vector<int> dumps;
  for (int f = 200; f <= 900; f += 2) dumps.push_back(f);
  const int end = 900 + 120 * 60;
  for (int f = 960; f <= end; f += 60) dumps.push_back(f);
  engine::LogCapture log;
  ASSERT_EQ(
      run.run("200 touch began " + touch + "\n202 touch ended " + touch + "\n", dumps, end + 1), 0);

  // L: the run's first frame (from the trace); P: the first creature handed out.
  const std::vector<nlohmann::json> trace = run.trace();
  int L = -1, P = -1;
  for (const auto& line : trace)
    if (L < 0 && line.value("state", "") == "World1_InfiniteLevel") L = line.value("frame", -1);
  for (int f = 200; f <= 900 && P < 0; f += 2)
    if (f >= L && !creatures(run.dump(f)).empty()) P = f;
  ASSERT_GE(L, 0) << "the run began";
  ASSERT_GE(P, 0) << "a creature came";
  EXPECT_NEAR(P - L, 60, 4) << "the first creature comes a second into the run";

  // At its hand-out: dressed red with the first crown, mirrored on the right tower, 100 px out
  // toward its own edge.
  const Creature first = creatures(run.dump(P)).front();
  const bool right = first.x > W / 2;
  EXPECT_TRUE(first.x < 100 || first.x > W - 100) << first.x;
  const auto& slots = first.skeleton["slots"];
  for (const char* slot :
       {"body", "wing_up", "wing_down", "eye_open", "eye_closed", "beak_open", "beak_closed"}) {
    EXPECT_EQ(slots.value(slot, "?"), std::string("elements_plink_basic_red_") + slot) << slot;
  }
  EXPECT_EQ(slots.value("crown", "?"), "elements_common_plink_crown1");
  EXPECT_EQ(slots.value("crown_outline", "?"), "elements_common_plink_crown1_outline");
  EXPECT_EQ(first.skeleton.value("scaleX", 1.0), right ? -1.0 : 1.0);
  EXPECT_NEAR(double(first.skeleton["x"]), right ? 100 : -100, 3);

  // Walked in two seconds later, still standing on its spot; off half a second after that.
  auto sameCreature = [&](int f) {
    for (const Creature& c : creatures(run.dump(f)))
      if (std::abs(c.x - first.x) < 1 && std::abs(c.y - first.y) < 1) return c;
    return Creature{-1, -1, {}};
  };
  const Creature home = sameCreature(P + 120);
  ASSERT_GE(home.x, 0) << "still on its spot after the walk-in";
  EXPECT_NEAR(double(home.skeleton["x"]), 0, 0.5);
  EXPECT_EQ(home.skeleton.value("animation", ""), "c_jump_charge");
  EXPECT_GE(sameCreature(P + 146).x, 0) << "it waits half a second";
  EXPECT_LT(sameCreature(P + 160).x, 0) << "and takes off";

  // 120 s on: the run goes on, every spot was free when it was wanted, and creatures came to
  // rest on the bridge (its top at y 400) before their landings wore it through.
  const nlohmann::json last = run.dump(end);
  EXPECT_EQ(stateOf(last), "World1_InfiniteLevel");
  // The bridge now wears through under the landings: a run ends only by a creature that fell
  // into the pit, never by one leaving the stage in flight.
  int fallen = 0, gameOvers = 0;
  for (const auto& line : trace) {
    fallen += line.value("event", "") == "plinkplinkFell";
    if (line.value("event", "") == "gameOver") {
      ++gameOvers;
      EXPECT_LE(gameOvers, fallen)
          << "a game over at frame " << line.value("frame", -1) << " without a fall before it";
    }
  }
  EXPECT_FALSE(log.contains("NO SPOT AVAILABLE"));
  int mostOnBridge = 0;
  for (int f = 960; f <= end; f += 60) {
    int onBridge = 0;
    for (const Creature& c : creatures(run.dump(f)))
      onBridge += c.x > 100 && c.x < W - 100 && std::abs(c.y + 15 - 400) < 3;
    mostOnBridge = std::max(mostOnBridge, onBridge);
  }
  EXPECT_GE(mostOnBridge, 1);

  // The first fast landing on the bridge bumps it: "stubbed" at the contact point on the bridge
  // top, beside the creature (read from a replay of the same run dumped at that frame).
  int F = -1;
  double sx = 0, sy = 0;
  for (const auto& line : trace)
    if (F < 0 && line.value("event", "") == "stubbed" && line["datum"].is_object() &&
        std::abs(line["datum"].value("y", 0.0) - 400) <= 1) {
      F = line.value("frame", -1);
      sx = line["datum"].value("x", 0.0);
      sy = line["datum"].value("y", 0.0);
    }
  ASSERT_GE(F, 0) << "no creature bumped the bridge top";
  EXPECT_NEAR(sy, 400, 1);
  ASSERT_EQ(run.run("200 touch began " + touch + "\n202 touch ended " + touch + "\n", {F}, F + 1),
            0);
  double nearest = 1e9;
  for (const Creature& c : creatures(run.dump(F))) nearest = std::min(nearest, std::abs(c.x - sx));
  EXPECT_LT(nearest, 16) << "the bump at x " << sx;
}
