// Scenario: knights in a run, on the headless host with the desktop's services and the SQLite
// back-end. A player past the tutorial starts a run from the title. The bunntails stand in
// their slots dressed in the basic sword; a drag down the bunntail row charges the spring gauge
// to full and launches the nearest knight, which rises to the roof line and falls off the
// bottom edge while the others close up; the purrpaw row launches the same way. Left alone,
// the creatures wear the drawbridge until a deck breaks through and a creature falls. A launch
// timed from an untouched first pass of the first creature's track meets it coming down, and
// the one jump strikes it once, where it is.
//
// Everything is read from the display-list dumps and the event trace; the play button's place comes
// from a first dump of the title, the run's first frame from a first run.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "support/DumpQuery.h"

namespace {

using namespace dumpq;

// The centre x of a knight view's reference quad, and its top.
double quadX(const nlohmann::json& v) {
  const auto& b = (*child(v, "reference_quad"))["bounds"];
  return double(b[0]) + double(b[2]) / 2;
}
double quadTop(const nlohmann::json& v) {
  return double((*child(v, "reference_quad"))["bounds"][1]);
}
// The standing knights of a kind (in-row views that show their skeleton), left to right.
std::vector<double> standing(const nlohmann::json& dump, const std::string& kind) {
  std::vector<double> xs;
  for (const auto& v : named(dump, kind + "_inRow"))
    if (skeleton(v)) xs.push_back(quadX(v));
  std::sort(xs.begin(), xs.end());
  return xs;
}
// The flight view of a kind that is shown, or null.
std::optional<nlohmann::json> flying(const nlohmann::json& dump, const std::string& kind) {
  for (const auto& v : named(dump, kind + "_inState"))
    if (v.value("visible", false)) return v;
  return std::nullopt;
}
// The dumps write three decimals.
void expectNear(const std::vector<double>& got, const std::vector<double>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-3) << i;
}
constexpr double W = 1334;

}  // namespace

TEST(KnightsScenario, LaunchesFromBothRowsAndABridgeWornThrough) {
  ScenarioRun run("plink_knights");
  SaveGame record;
  record.tutorialSessions = 3;  // past the tutorial: normal play
  run.storeGuestRecord(record);

  std::string intoRun;
  int L = -1;
  enterRun(run, intoRun, L);
  if (HasFatalFailure()) return;

  // The launches: bunntails at T, purrpaws at U.
  const int T = L + 40, U = T + 120;
  const std::string script = intoRun + at(T, "began", 300, 530) + at(T + 5, "moved", 300, 640) +
                             at(T + 10, "ended", 300, 640) + at(U, "began", 300, 600) +
                             at(U + 5, "moved", 300, 700) + at(U + 10, "ended", 300, 700);
  std::vector<int> dumps = {L + 30, T, T + 6, T + 10, T + 39, T + 100, U, U + 10};
  const int end = L + 60 * 60;
  for (int f = U + 120; f <= end; f += 30) dumps.push_back(f);
  ASSERT_EQ(run.run(script, dumps, end + 1), 0);

  // 1. Four bunntails in their slots, each holding the basic sword.
  const nlohmann::json start = run.dump(L + 30);
  expectNear(standing(start, "bunntail"), {560.6875, 631.5625, 702.4375, 773.3125});
  for (const auto& v : named(start, "bunntail_inRow"))
    EXPECT_EQ((*skeleton(v))["slots"].value("sword", "?"), "elements_sword_basic");

  // 2. The nearest knight follows the finger; the gauge shows full at a pull of 127.
  EXPECT_EQ(standing(run.dump(T), "bunntail").front(), 300);
  const auto gauge = named(run.dump(T + 6), "springGauge");
  ASSERT_FALSE(gauge.empty());
  const nlohmann::json& g =
      gauge.front().value("type", "") == "HUD_SpringGauge" ? gauge.front() : gauge.back();
  EXPECT_TRUE(g.value("visible", false));
  EXPECT_EQ(double(g["x"]), 300);
  EXPECT_TRUE((*child(g, "elements_elements_spring_gauge_full")).value("visible", false));
  // Released: the knight leaves from its place in the row; the gauge is hidden.
  const nlohmann::json released = run.dump(T + 10);
  auto rising = flying(released, "bunntail");
  ASSERT_TRUE(rising);
  EXPECT_EQ(quadX(*rising), 300);
  EXPECT_LT(quadTop(*rising), 486);
  for (const auto& n : named(released, "springGauge"))
    if (n.value("type", "") == "HUD_SpringGauge") EXPECT_FALSE(n.value("visible", true));
  // Up to the roof line by T + 40 (its 30th frame), off the bottom edge and gone by T + 100.
  auto top = flying(run.dump(T + 39), "bunntail");
  ASSERT_TRUE(top);
  EXPECT_NEAR(quadTop(*top), 25, 1e-3);
  auto gone = flying(run.dump(T + 100), "bunntail");
  ASSERT_TRUE(gone);
  EXPECT_NEAR(quadTop(*gone), 750 - 54, 1e-3);
  EXPECT_EQ(double((*gone)["alpha"]), 0);
  expectNear(standing(run.dump(T + 100), "bunntail"), {596.125, 667, 737.875});

  // The purrpaw row likewise: picked at 300 on its reference line 587, away at the release.
  EXPECT_EQ(standing(run.dump(U), "purrpaw").front(), 300);
  auto cat = flying(run.dump(U + 10), "purrpaw");
  ASSERT_TRUE(cat);
  EXPECT_EQ(quadX(*cat), 300);
  EXPECT_LT(quadTop(*cat), 587 - 27);
  EXPECT_EQ(standing(run.dump(U + 10), "purrpaw").size(), 3u);

  // The trace: the pick's puff at the knight's slot, the launch's at the release point with the
  // jump; the purrpaws' puffs at their own lines.
  const std::vector<nlohmann::json> trace = run.trace();
  auto sent = [&](int frame, const std::string& event, double x, double y) {
    for (const auto& line : trace)
      if (line.value("frame", -1) == frame && line.value("event", "") == event &&
          (x < 0 ||
           (line["datum"].is_object() && std::abs(line["datum"].value("x", -1.0) - x) < 1e-3 &&
            std::abs(line["datum"].value("y", -1.0) - y) < 1e-3)))
        return true;
    return false;
  };
  EXPECT_TRUE(sent(T, "poofed", 560.6875, 523));
  EXPECT_TRUE(sent(T + 10, "aBunntailJumped", -1, -1));
  EXPECT_TRUE(sent(T + 10, "poofed", 300, 513));
  EXPECT_TRUE(sent(U, "poofed", 560.6875, 604));
  EXPECT_TRUE(sent(U + 10, "aPurrpawJumped", -1, -1));
  EXPECT_TRUE(sent(U + 10, "poofed", 300, 587));
  // A collapse's shake, then a creature's fall, then the game over, within the minute.
  int quake = -1, fell = -1, over = -1;
  for (const auto& line : trace) {
    const std::string e = line.value("event", "");
    const int f = line.value("frame", -1);
    if (quake < 0 && e == "quake" && line.value("datum", 0.0) == 10) quake = f;
    if (quake >= 0 && fell < 0 && e == "plinkplinkFell") fell = f;
    if (fell >= 0 && over < 0 && e == "gameOver") over = f;
  }
  EXPECT_GE(quake, 0);
  EXPECT_GE(fell, quake);
  EXPECT_GE(over, fell);
  EXPECT_LE(over, end);

  // 4. Left alone, the landings wear the bridge through within the minute: a deck shows crack3
  // on both bricks once it has collapsed, while a pillar keeps one of its own displays.
  int broken = -1;
  for (int f = U + 120; f <= end && broken < 0; f += 30)
    for (const auto& s : named(run.dump(f), "deckL"))
      if (s["slots"].value("brickL", "") == "deckL_brickL_crack3" &&
          s["slots"].value("brickR", "") == "deckL_brickR_crack3")
        broken = f;
  for (int f = U + 120; f <= end && broken < 0; f += 30)
    for (const auto& s : named(run.dump(f), "deckR"))
      if (s["slots"].value("brickL", "") == "deckR_brickL_crack3" &&
          s["slots"].value("brickR", "") == "deckR_brickR_crack3")
        broken = f;
  ASSERT_GE(broken, 0) << "a deck broke through within 60 s";
  for (const auto& p : named(run.dump(broken), "pillar")) {
    const std::string shown = p["slots"].value("pillar", "");
    EXPECT_TRUE(shown == "pillar" || shown == "pillar_crack1" || shown == "pillar_crack2") << shown;
  }
}

TEST(KnightsScenario, ALaunchTimedFromTheFirstCreaturesTrackStrikesItOnce) {
  ScenarioRun run("plink_strike");
  SaveGame record;
  record.tutorialSessions = 3;
  run.storeGuestRecord(record);
  std::string intoRun;
  int L = -1;
  enterRun(run, intoRun, L);
  if (HasFatalFailure()) return;

  // First pass, untouched: the first creature's track, followed frame by frame from its hand-out
  // (each frame's nearest creature to the last place).
  const int from = L + 40, to = L + 600;
  std::vector<int> frames;
  for (int f = from; f <= to; ++f) frames.push_back(f);
  ASSERT_EQ(run.run(intoRun, frames, to + 1, {}, kCreaturesOnly), 0);
  auto follow = [&](int start, int last, std::optional<Spot> seed) {
    return dumpq::follow(run, start, last, seed);
  };

  const std::map<int, Spot> track = follow(from, to, std::nullopt);
  ASSERT_FALSE(track.empty()) << "a creature came";

  // Frames where it comes down within the rows' reach and the knights' rise.
  std::vector<int> descending;
  for (const auto& [f, c] : track)
    if (track.count(f - 1) && c.y > track.at(f - 1).y + 0.5 && c.y > 100 && c.y < 330 &&
        c.x > 140 && c.x < W - 140)
      descending.push_back(f);
  ASSERT_FALSE(descending.empty()) << "the first creature came down in reach";

  // Second passes: a full pull under the creature at a target frame F, released a few frames
  // before F so the rising knight meets it. A right-bound creature is a bunntail's to strike, a
  // left-bound one a purrpaw's. The first release that strikes it is kept.
  int R = -1, S = -1;
  std::string jumped;
  nlohmann::json boosted;
  for (size_t i = 0; i < descending.size() && i < 30 && S < 0; i += 10) {
    const int F = descending[i];
    const Spot target = track.at(F);
    const bool rightBound = target.x > track.at(F - 1).x;
    const int began = rightBound ? 530 : 600, pulled = rightBound ? 640 : 700;
    jumped = rightBound ? "aBunntailJumped" : "aPurrpawJumped";
    for (int lead : {4, 8, 12, 16}) {
      R = F - lead;
      const int x = int(std::lround(target.x));
      const std::string script = intoRun + at(R - 10, "began", x, began) +
                                 at(R - 5, "moved", x, pulled) + at(R, "ended", x, pulled);
      std::vector<int> window;
      for (int f = R - 12; f <= R + 40; ++f) window.push_back(f);
      ASSERT_EQ(run.run(script, window, R + 41, {}, kCreaturesOnly), 0);
      int strikes = 0;
      for (const auto& line : run.trace())
        if (line.value("event", "") == "plinkplinkBoosted") {
          ++strikes;
          S = line.value("frame", -1);
          boosted = line["datum"];
        }
      if (strikes == 0) S = -1;
      if (S < 0) continue;
      EXPECT_EQ(strikes, 1) << "one strike from the one jump";
      break;
    }
  }
  ASSERT_GE(S, 0) << "no release struck the first creature";

  // Up to the launch the second pass is the first one again.
  const std::map<int, Spot> again = follow(R - 12, S, track.at(R - 12));
  ASSERT_TRUE(again.count(R - 12) && again.count(S)) << "the first creature followed to the strike";
  EXPECT_NEAR(again.at(R - 1).x, track.at(R - 1).x, 1e-3);
  EXPECT_NEAR(again.at(R - 1).y, track.at(R - 1).y, 1e-3);
  // The launch came at the release, the strike after it, where the creature stood that frame.
  bool launched = false;
  for (const auto& line : run.trace())
    launched |= line.value("frame", -1) == R && line.value("event", "") == jumped;
  EXPECT_TRUE(launched) << jumped << " at " << R;
  EXPECT_GT(S, R);
  ASSERT_TRUE(boosted.is_object());
  EXPECT_NEAR(boosted.value("spotX", -1.0), again.at(S).x, 1e-3);
  EXPECT_NEAR(boosted.value("spotY", -1.0), again.at(S).y, 1e-3);
  EXPECT_FALSE(boosted["booster"].is_null());
}
