// Scenario: the trail dots behind flying creatures, on the headless host with the desktop's
// services. A player past the tutorial starts a run from the title and touches nothing more:
// creatures take off from their towers toward the far one, bump walls and come down on the
// bridge. Every 10 frames each creature that has left its spot, is not at its goal and does not
// show its hurt face gets one fresh dot at its centre (checked for the creatures in flight): a
// bunntail dot when it faces right, a purrpaw dot when it faces left; no other frame gets one.
// (Nothing boosts a creature in this run, so none shows the wrong-way face.)
//
// Everything is read from the display-list dumps (a dot is fresh while its picture still has
// its full size, on the frame it is placed) and the event trace.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "support/DumpQuery.h"

namespace {

using dumpq::child;
using dumpq::middle;
using dumpq::named;
using dumpq::Spot;

constexpr double W = 1334;
// A creature within this of its tower's jump spot (85 px in) may be leaving it: the frame its
// spot lets it go is not in the dump, so such a creature is checked neither way.
constexpr double kSpotZone = 115;
// Below this a creature's centre is within 45 px of the bridge top (y 400).
constexpr double kBridgeZone = 355;

struct Creature {
  Spot at;
  bool right = false;  // facing right (its skeleton not mirrored)
  bool hurt = false;   // showing its hurt face
  bool leaving = false;
  // On or just over the bridge: the bridge plays its own stand-up animations on a creature
  // without changing its face, so the dump does not tell whether it still counts as hurt.
  bool onBridge = false;
};

// The level's offset in a dump (its screen shake): positions below are the level's own.
Spot offsetOf(const nlohmann::json& dump) {
  if (!dump.is_object() || !dump.contains("stage")) return {};
  return {dump["stage"].value("x", 0.0), dump["stage"].value("y", 0.0)};
}

std::vector<Creature> creaturesOf(const nlohmann::json& dump) {
  std::vector<Creature> out;
  const Spot shake = offsetOf(dump);
  for (const auto& v : named(dump, "plinkplink_sprite")) {
    if (!v.value("visible", false)) continue;
    const nlohmann::json* ref = child(v, "reference_shape");
    const nlohmann::json* skel = dumpq::skeleton(v);
    if (!ref || !skel) continue;
    Creature c;
    c.at = middle(*ref);
    c.at.x -= shake.x;
    c.at.y -= shake.y;
    c.right = skel->value("scaleX", 1.0) > 0;
    c.hurt = skel->value("animation", "") == "c_hurt";
    c.leaving = c.at.x < kSpotZone || c.at.x > W - kSpotZone;
    c.onBridge = c.at.y > kBridgeZone;
    out.push_back(c);
  }
  return out;
}

// The dots of one kind in a dump: where each stands (it does not move while it shrinks).
std::vector<Spot> dotsOf(const nlohmann::json& dump, const char* kind) {
  std::vector<Spot> out;
  for (const auto& d : named(dump, kind)) out.push_back({d.value("x", 0.0), d.value("y", 0.0)});
  return out;
}

bool near(const Spot& a, const Spot& b, double within = 0.5) {
  return std::hypot(a.x - b.x, a.y - b.y) < within;
}

// The dots of `now` that `before` did not show.
std::vector<Spot> fresh(const std::vector<Spot>& now, const std::vector<Spot>& before) {
  std::vector<Spot> out;
  for (const Spot& d : now)
    if (std::none_of(before.begin(), before.end(), [&](const Spot& b) { return near(b, d, 0.01); }))
      out.push_back(d);
  return out;
}

}  // namespace

TEST(TrailsScenario, EveryTenFramesEachFlyingCreatureGetsADotOfItsDirection) {
  ScenarioRun run("plink_trails");
  SaveGame record;
  record.tutorialSessions = 3;  // past the tutorial: normal play
  run.storeGuestRecord(record);
  std::string intoRun;
  int L = -1;
  dumpq::enterRun(run, intoRun, L);
  if (HasFatalFailure()) return;

  // A first pass finds the first creature out over the arena and the first game over (which
  // holds the run, so its dots stop); the second dumps every frame of 9 s from just before it.
  const int end = L + 60 * 25;
  std::vector<int> sparse;
  for (int f = L + 60; f <= L + 60 * 15; f += 5) sparse.push_back(f);
  // All the dumps are read for: the creatures and the two kinds of dots.
  const std::vector<std::string> only = {"plinkplink_sprite", "plinktrail_bunntail",
                                         "plinktrail_purrpaw"};
  ASSERT_EQ(run.run(intoRun, sparse, end, {}, only), 0);
  int F = -1, G = end;
  for (int f : sparse) {
    for (const Creature& c : creaturesOf(run.dump(f)))
      if (F < 0 && !c.leaving) F = f - 30;
  }
  for (const auto& line : run.trace()) {
    if (line.value("event", "") == "gameOver") G = std::min(G, line.value("frame", end));
    EXPECT_NE(line.value("event", ""), "plinkplinkBoosted") << "nothing boosts a creature";
  }
  ASSERT_GE(F, 0) << "a creature took off";
  std::vector<int> dumps;
  for (int f = F; f < std::min(F + 540, G); ++f) dumps.push_back(f);
  ASSERT_FALSE(dumps.empty());
  ASSERT_EQ(run.run(intoRun, dumps, dumps.back() + 1, {}, only), 0);

  // A dot shows from the dump after the frame that placed it, at the centre its creature has
  // in that frame's dump: frames[i] pairs dump i's creatures with the dots new in dump i + 1.
  std::set<int> dotFrames;
  int checked = 0, hurtSeen = 0;
  struct Seen {
    int frame;
    std::vector<Creature> creatures;
    std::vector<Spot> bunntail, purrpaw;
  };
  std::vector<Seen> frames;
  std::vector<Spot> lastB, lastP;
  std::vector<Creature> lastCreatures;
  for (int f : dumps) {
    const nlohmann::json d = run.dump(f);
    ASSERT_EQ(dumpq::stateOf(d), "World1_InfiniteLevel") << f;
    std::vector<Spot> b = dotsOf(d, "plinktrail_bunntail"), p = dotsOf(d, "plinktrail_purrpaw");
    if (f != dumps.front()) {
      Seen s{f - 1, lastCreatures, fresh(b, lastB), fresh(p, lastP)};
      if (!s.bunntail.empty() || !s.purrpaw.empty()) dotFrames.insert(s.frame);
      frames.push_back(std::move(s));
    }
    lastB = std::move(b);
    lastP = std::move(p);
    lastCreatures = creaturesOf(d);
  }
  ASSERT_GE(dotFrames.size(), 10u) << "dots were placed";
  const int phase = *dotFrames.begin() % 10;
  for (int f : dotFrames) EXPECT_EQ(f % 10, phase) << "a dot placed off the 10-frame beat at " << f;

  for (const Seen& s : frames) {
    if (s.frame % 10 != phase) continue;
    SCOPED_TRACE(testing::Message() << "frame " << s.frame);
    // Each dot lies on a creature of its direction that may leave one.
    auto onA = [&](const Spot& dot, bool right) {
      for (const Creature& c : s.creatures)
        if (c.right == right && !c.hurt && near(c.at, dot, c.onBridge ? 4 : 0.5)) return true;
      return false;
    };
    for (const Spot& dot : s.bunntail) EXPECT_TRUE(onA(dot, true)) << dot.x << ", " << dot.y;
    for (const Spot& dot : s.purrpaw) EXPECT_TRUE(onA(dot, false)) << dot.x << ", " << dot.y;
    // Each flying creature has its dot, of its own kind only; a hurt one has none.
    for (const Creature& c : s.creatures) {
      if (c.leaving || c.onBridge) continue;
      const std::vector<Spot>& mine = c.right ? s.bunntail : s.purrpaw;
      const std::vector<Spot>& other = c.right ? s.purrpaw : s.bunntail;
      const auto count = [&](const std::vector<Spot>& dots) {
        return std::count_if(dots.begin(), dots.end(),
                             [&](const Spot& d) { return near(d, c.at); });
      };
      if (c.hurt) {
        ++hurtSeen;
        EXPECT_EQ(count(mine), 0) << "a hurt creature at " << c.at.x << ", " << c.at.y;
      } else {
        ++checked;
        EXPECT_EQ(count(mine), 1) << "a creature at " << c.at.x << ", " << c.at.y;
      }
      EXPECT_EQ(count(other), 0);
    }
  }
  EXPECT_GE(checked, 20) << "creatures in flight were checked";
  std::printf("trail beats checked: %d flying, %d hurt\n", checked, hurtSeen);
}
