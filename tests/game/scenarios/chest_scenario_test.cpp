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
//
// With PLINK_SCENARIO_PICTURES naming a folder, the test also leaves pictures there: the chest
// being struck, and (from a player who owns every power-up, striking the chests that follow
// until one gives a lasting power-up) the effect-icon row with its icon and bar.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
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
// A chest just handed out (within 10 frames of its start at y -100), if one is.
std::optional<json> freshChest(const json& dump) {
  for (const auto& n : named(dump, "itemChest"))
    if (n.contains("children") && double(n["y"]) < -95) return n;
  return std::nullopt;
}
// The name of the chest's picture among the view's children.
std::string pictureOf(const json& chest) {
  for (const auto& c : chest["children"]) {
    const std::string name = c.value("name", "");
    if (name.rfind("elements_itemChest_", 0) == 0) return name;
  }
  return "";
}

SaveGame levelFive() {
  SaveGame record;
  record.tutorialSessions = 3;
  record.currentLevel = 5;
  record.unlocked_gameElements.addIfAbsent("itemChest", GameElement(Unlockables::ITEMCHEST));
  return record;
}

// The first frame after `from` (within `within` frames) at which a new chest shows, by a coarse
// pass and then a fine one; -1 when none comes.
int nextChest(ScenarioRun& run, const std::string& script, int from, int within = 900) {
  std::vector<int> coarse;
  for (int f = from; f <= from + within; f += 5) coarse.push_back(f);
  if (run.run(script, coarse, from + within + 1) != 0) return -1;
  int seen = -1;
  for (int f : coarse)
    if (seen < 0 && freshChest(run.dump(f))) seen = f;
  if (seen < 0) return -1;
  std::vector<int> fine;
  for (int f = seen - 5; f <= seen; ++f) fine.push_back(f);
  if (run.run(script, fine, seen + 1) != 0) return -1;
  for (int f = seen - 4; f <= seen; ++f)
    if (freshChest(run.dump(f)) && !freshChest(run.dump(f - 1))) return f;
  return seen;
}

// A bunntail launched under the chest at `x` when the chest that appeared at frame A is near
// `y`, trying a few timings; answers the script that strikes it (empty when none does) and
// the trace index of its item's "itemCollected".
std::string strikeChest(ScenarioRun& run, const std::string& script, int A, double x,
                        std::vector<json>& trace, int& collected, double y = 200) {
  const int F = A + 2 * int(y + 100);
  const int at = int(std::lround(x));
  for (int lead : {20, 14, 26, 10, 32, 6}) {
    const int R = F - lead;
    const std::string s = script + dumpq::at(R - 10, "began", at, 530) +
                          dumpq::at(R - 5, "moved", at, 640) + dumpq::at(R, "ended", at, 640);
    if (run.run(s, {}, R + 200) != 0) return "";
    trace = run.trace();
    // The item of this chest: the first collection after the release.
    collected = -1;
    for (int i = 0; i < int(trace.size()) && collected < 0; ++i)
      if (trace[i].value("event", "") == "itemCollected" && trace[i].value("frame", -1) > R)
        collected = i;
    if (collected >= 0) return s;
  }
  return "";
}

void takePictures(ScenarioRun& run, const std::string& strike, int struckFrame,
                  const std::string& dir) {
  ASSERT_EQ(run.run(strike, {}, struckFrame + 20,
                    {std::to_string(struckFrame + 1) + ":" + dir + "/item-chest-struck.png",
                     std::to_string(struckFrame + 8) + ":" + dir + "/item-pickup.png"}),
            0);
  // The row: a player who owns every power-up, striking the first two chests at a few heights
  // (each changes what the draws meet) until one gives a lasting power-up.
  SaveGame rich = levelFive();
  for (const Unlockable_Item* i :
       {&Unlockables::ITEM_POWERUP_GOLDENFEATHER10, &Unlockables::ITEM_POWERUP_SAVEPLINK2,
        &Unlockables::ITEM_POWERUP_DRAWBRIDGE100})
    rich.unlocked_items.addIfAbsent(i->itemSubType(), *i);
  run.storeGuestRecord(rich);
  std::string intoRun;
  int L = -1;
  enterRun(run, intoRun, L);
  const int A = nextChest(run, intoRun, L, 600);
  ASSERT_GT(A, 0);
  ASSERT_EQ(run.run(intoRun, {A}, A + 1), 0);
  const double x = (*freshChest(run.dump(A)))["x"];
  for (double height : {200, 160, 120, 80, 60}) {
    std::string script = intoRun;
    int chestAt = A;
    double chestX = x;
    for (int chest = 0; chest < 2; ++chest) {
      std::vector<json> trace;
      int collected = -1;
      script = strikeChest(run, script, chestAt, chestX, trace, collected, chest ? 60 : height);
      if (script.empty()) break;
      const std::string sub = trace[collected]["datum"].value("itemSubType", "");
      const int C = trace[collected].value("frame", -1);
      if (sub == "goldenFeather10" || sub == "savePlink2") {
        ASSERT_EQ(run.run(script, {}, C + 41,
                          {std::to_string(C + 40) + ":" + dir + "/item-effect-row.png"}),
                  0);
        return;
      }
      chestAt = nextChest(run, script, chestAt + 60);
      if (chestAt < 0) break;
      ASSERT_EQ(run.run(script, {chestAt}, chestAt + 1), 0);
      chestX = (*freshChest(run.dump(chestAt)))["x"];
    }
  }
  ADD_FAILURE() << "no strike gave a lasting power-up for the row's picture";
}

}  // namespace

TEST(ChestScenario, AChestSinksInOnTheSeventhTickAndAKnightBreaksItIntoAPowerUp) {
  ScenarioRun run("plink_chest");
  run.storeGuestRecord(levelFive());
  std::string intoRun;
  int L = -1;
  enterRun(run, intoRun, L);
  if (HasFatalFailure()) return;

  // A first pass: when the chest comes (the counter starts at 3 and places at 10).
  const int A = nextChest(run, intoRun, L, 600);
  ASSERT_GT(A, L) << "a chest came within ten seconds";
  ASSERT_EQ(run.run(intoRun, {A - 1, A, A + 8, A + 300}, A + 301), 0);
  EXPECT_FALSE(chestIn(run.dump(A - 1)));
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
  const json shown = *chestIn(run.dump(A + 300));
  EXPECT_GT(double(shown["y"]), 30);
  EXPECT_NEAR(double(shown["alpha"]), 1, 1e-6);

  // 2. A bunntail launched at the chest's x when the chest is near y 200 breaks it.
  std::vector<json> trace;
  int struck = -1;
  const std::string strike = strikeChest(run, intoRun, A, x, trace, struck);
  ASSERT_FALSE(strike.empty()) << "no launch broke the chest";
  const int S = trace[struck].value("frame", -1);
  ASSERT_EQ(run.run(strike, {S + 2}, S + 3), 0);
  const auto broken = chestIn(run.dump(S + 2));
  ASSERT_TRUE(broken) << "the broken chest fades for a second";
  EXPECT_EQ(pictureOf(*broken), "elements_itemChest_normal_broken");
  EXPECT_NEAR(double((*broken)["y"]), 200, 20);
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

  if (const char* dir = std::getenv("PLINK_SCENARIO_PICTURES")) takePictures(run, strike, S, dir);
}
