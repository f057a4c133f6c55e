// Scenario: an item chest at level 5, on the headless host with the desktop's services and the
// SQLite back-end. A player past the tutorial at level 5, the chest unlocked, starts a run from
// the title. On the play clock's seventh tick a normal chest appears above the stage, half
// transparent, and sinks a pixel a physics step; past y 30 it shows fully. A bunntail launched
// under it breaks it: the item inside is collected on the spot, one of the power-ups a level-1
// player owns, and takes effect at once; the broken chest shows.
//
// Everything is read from the display-list dumps and the event trace: the play button's place
// comes from a first dump of the title, the run's first frame from a first run, the chest's
// place from a first pass, the launch that breaks it from passes that try a few timings.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "game/configs/Unlockables.h"
#include "support/DumpQuery.h"
#include "support/PlayToGoal.h"

namespace {

using namespace dumpq;
using json = nlohmann::json;

// The chest in use in a dump (its view), if one is.
std::optional<json> chestIn(const json& dump) {
  for (const auto& n : named(dump, "itemChest"))
    if (n.contains("children")) return n;
  return std::nullopt;
}
// The name of the chest's picture (the view's child that is neither its quad nor the brick
// nor the emitter).
std::string pictureOf(const json& chest) {
  for (const auto& c : chest["children"]) {
    const std::string name = c.value("name", "");
    if (name.rfind("elements_itemChest_", 0) == 0) return name;
  }
  return "";
}

}  // namespace

TEST(ChestScenario, AChestSinksInOnTheSeventhTickAndAKnightBreaksItIntoAPowerUp) {
  ScenarioRun run("plink_chest");
  SaveGame record;
  record.tutorialSessions = 3;
  record.currentLevel = 5;
  record.unlocked_gameElements.addIfAbsent("itemChest", GameElement(Unlockables::ITEMCHEST));
  run.storeGuestRecord(record);
  std::string intoRun;
  int L = -1;
  enterRun(run, intoRun, L);
  if (HasFatalFailure()) return;

  // A first pass: when the chest comes (the counter starts at 3 and places at 10).
  std::vector<int> coarse;
  for (int f = L; f <= L + 600; f += 5) coarse.push_back(f);
  ASSERT_EQ(run.run(intoRun, coarse, L + 601), 0);
  int seen = -1;
  for (int f : coarse)
    if (seen < 0 && chestIn(run.dump(f))) seen = f;
  ASSERT_GT(seen, L) << "a chest came within ten seconds";
  // The seventh tick of the play clock: the chest is handed out between two coarse dumps.
  std::vector<int> fine;
  for (int f = seen - 5; f <= seen + 8; ++f) fine.push_back(f);
  fine.push_back(seen + 300);
  fine.push_back(seen + 330);
  ASSERT_EQ(run.run(intoRun, fine, seen + 331), 0);
  int A = -1;
  for (int f = seen - 5; f <= seen && A < 0; ++f)
    if (chestIn(run.dump(f))) A = f;
  ASSERT_GE(A, 0);
  // 1. It appears at (x in 180 to W - 180, -100), at alpha 0.5, the normal chest.
  const json appeared = *chestIn(run.dump(A));
  const double x = appeared["x"], y0 = appeared["y"];
  EXPECT_GE(x, 180);
  EXPECT_LE(x, kStageW - 180);
  EXPECT_NEAR(y0, -100, 1);
  EXPECT_NEAR(double(appeared["alpha"]), 0.5, 1e-6);
  EXPECT_EQ(pictureOf(appeared), "elements_itemChest_normal");
  // About seven seconds into the run (the first tick comes a second after the clock starts).
  EXPECT_NEAR(A - L, 7 * 60, 40);
  // Sinking a pixel a physics step: 4 px in 8 frames, and straight down.
  const json later = *chestIn(run.dump(A + 8));
  EXPECT_NEAR(double(later["y"]) - y0, 4, 0.5);
  EXPECT_EQ(double(later["x"]), x);
  // Past y 30 (130 px, 260 frames) it shows fully.
  const json shown = *chestIn(run.dump(seen + 300));
  EXPECT_GT(double(shown["y"]), 30);
  EXPECT_NEAR(double(shown["alpha"]), 1, 1e-6);

  // 2. A bunntail launched at the chest's x when the chest is near y 200 breaks it. The launch
  // that strikes it is found by trying a few timings.
  const int F = A + 2 * 300;  // y about 200
  const int at = int(std::lround(x));
  std::vector<json> trace;
  int struck = -1;
  for (int lead : {20, 14, 26, 10, 32, 6}) {
    const int R = F - lead;
    const std::string script = intoRun + dumpq::at(R - 10, "began", at, 530) +
                               dumpq::at(R - 5, "moved", at, 640) + dumpq::at(R, "ended", at, 640);
    ASSERT_EQ(run.run(script, {R + 40}, R + 200), 0);
    trace = run.trace();
    struck = indexOf(trace, "itemCollected");
    if (struck >= 0) {
      const auto broken = chestIn(run.dump(R + 40));
      ASSERT_TRUE(broken) << "the broken chest fades for a second";
      EXPECT_EQ(pictureOf(*broken), "elements_itemChest_normal_broken");
      break;
    }
  }
  ASSERT_GE(struck, 0) << "no launch broke the chest";
  // The seed keeps every creature up until the strike.
  const int lost = indexOf(trace, "gameOver");
  EXPECT_TRUE(lost < 0 || lost > struck) << "a creature was lost before the chest was struck";
  const json& collected = trace[struck]["datum"];
  EXPECT_EQ(collected.value("itemType", ""), "powerup");
  const std::string sub = collected.value("itemSubType", "");
  const std::set<std::string> levelOne = {"drawbridge20", "returnBunntails", "returnPurrpaws"};
  EXPECT_TRUE(levelOne.count(sub)) << sub;
  const int acquired = indexOf(trace, "itemAcquired", struck);
  ASSERT_EQ(acquired, struck + 1);
  EXPECT_EQ(trace[acquired]["datum"].value("itemObject", ""), sub);
  EXPECT_NEAR(trace[acquired]["datum"].value("spotX", 0.0), x, 1e-3);
  const json& effect = trace[acquired + 1];
  if (sub == "drawbridge20") {
    EXPECT_EQ(effect.value("event", ""), "repairBridge");
    EXPECT_EQ(effect.value("datum", json()), json("20"));
  } else {
    EXPECT_EQ(effect.value("event", ""),
              sub == "returnBunntails" ? "returnAllBunntails" : "returnAllPurrpaws");
  }
  EXPECT_EQ(indexOf(trace, "itemEffectFinished", acquired), acquired + 2);
}
