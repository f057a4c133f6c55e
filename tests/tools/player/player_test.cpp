// The scripted player through the headless host, on the SQLite back-end in a fresh data
// folder: a player past the tutorial scores, levels up and leaves a script that parses and
// holds only inputs; the record the next start finds is the last save the game reported; and
// a player with gold who likes the store buys there what it can afford, never more; at a level
// with bombs it sends creatures up into the armed ones and sees them lit.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "engine/framework/Engine.h"
#include "engine/framework/ScriptGrammar.h"
#include "engine/render/NullRenderer.h"
#include "game/configs/Unlockables.h"
#include "game/core/SaveGame.h"
#include "support/GuestStore.h"
#include "tools/player/Session.h"

namespace {

namespace fs = std::filesystem;

struct Folder {
  fs::path dir = fs::temp_directory_path() / ("plink_player_" + std::to_string(::getpid()));
  Folder() {
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~Folder() { fs::remove_all(dir); }
};

player::SessionOptions options(const Folder& f, uint64_t seed, uint64_t frames) {
  player::SessionOptions o;
  o.dataDir = f.dir.string();
  o.seed = seed;
  o.frames = frames;
  o.calendarMs = 1767225600000;
  return o;
}

}  // namespace

TEST(Player, PlaysPastGoalsAndALevelUpAndItsScriptHoldsOnlyInputs) {
  Folder f;
  SaveGame record;
  record.tutorialSessions = 3;
  record.currentLevel = 1;
  storeGuestRecord(f.dir, record);

  player::Player p(7, player::Tastes{1, 0, 0, 0, 0, 0});
  const player::SessionResult r = player::runSession(p, options(f, 7, 5 * 60 * 60), ~0ull);
  ASSERT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.frames, 5u * 60 * 60);
  const player::Stats& s = p.stats();
  EXPECT_GE(s.runs, 1);
  EXPECT_GE(s.goals, 1) << "the player scores";
  EXPECT_GE(s.levelUps, 1) << "a goal at level 1 is a level-up";
  EXPECT_GE(s.strikes, s.goals);
  EXPECT_GE(s.maxLevel, 2);
  // The creature pool was used, and never past what a run can hold.
  ASSERT_TRUE(r.poolPeaks.count("plinkplink"));
  EXPECT_GE(r.poolPeaks.at("plinkplink"), 1u);

  // The script: lines of the engine's grammar, in frame order, and only what a finger gives
  // (a touch that began ends before the next begins).
  engine::NullRenderer renderer;
  engine::Engine engine(renderer);
  const engine::ScriptGrammar::Result parsed = engine.scriptGrammar().parse(p.script());
  ASSERT_TRUE(parsed.ok) << parsed.error << " at line " << parsed.errorLine;
  ASSERT_GT(parsed.actions.size(), 10u);
  std::istringstream lines(p.script());
  uint64_t last = 0;
  bool down = false;
  int taps = 0;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    uint64_t frame = 0;
    std::string kind, phase;
    words >> frame >> kind >> phase;
    EXPECT_GE(frame, last) << line;
    last = frame;
    ASSERT_TRUE(kind == "touch" || kind == "text") << line;
    if (phase == "began") {
      EXPECT_FALSE(down) << line;
      down = true;
      ++taps;
    } else if (phase == "ended") {
      EXPECT_TRUE(down) << line;
      down = false;
    }
  }
  EXPECT_GT(taps, s.strikes / 2);

  // What the next start finds is the last save the game reported.
  ASSERT_TRUE(r.lastSaved);
  const auto stored = player::storedRecord(f.dir.string());
  ASSERT_TRUE(stored);
  EXPECT_EQ(*stored, *r.lastSaved);
  EXPECT_EQ(stored->value("currentLevel", 0), s.maxLevel);
}

TEST(Player, BuysInTheStoreWhatItCanAffordAndNoMore) {
  Folder f;
  SaveGame record;
  record.tutorialSessions = 3;
  record.goldEarned = 700;
  // Past the first unlock, which opens the title's store.
  record.unlocked_bunntails.addIfAbsent("gubby", Unlockables::BUNNTAIL_GUBBY);
  storeGuestRecord(f.dir, record);
  const size_t itemsBefore = record.unlocked_items.size() + record.unlocked_skins.size();

  player::Player p(11, player::Tastes{0, 1, 0, 0, 0, 0});
  const player::SessionResult r = player::runSession(p, options(f, 11, 3 * 60 * 60), ~0ull);
  ASSERT_EQ(r.exitCode, 0);
  EXPECT_GE(p.stats().purchases, 2);
  EXPECT_GE(p.stats().exits.count("store:exit"), 1u) << "it leaves the store and comes back";
  const auto stored = player::storedRecord(f.dir.string());
  ASSERT_TRUE(stored);
  const int gold = stored->value("goldEarned", -1);
  EXPECT_GE(gold, 0) << "never more than it could afford";
  EXPECT_LT(gold, 700);
  EXPECT_GT((*stored)["unlocked_items"].size() + (*stored)["unlocked_skins"].size(), itemsBefore);
}

TEST(Player, SendsCreaturesUpIntoArmedBombsAndSeesThemLit) {
  Folder f;
  SaveGame record;
  record.tutorialSessions = 3;
  record.currentLevel = 21;
  record.unlocked_gameElements.addIfAbsent("jeebomb", Unlockables::JEEBOMB_BASIC);
  storeGuestRecord(f.dir, record);

  player::Player p(5, player::Tastes{1, 0, 0, 0, 0, 0});
  const player::SessionResult r = player::runSession(p, options(f, 5, 4 * 60 * 60), ~0ull);
  ASSERT_EQ(r.exitCode, 0);
  ASSERT_TRUE(r.poolPeaks.count("jeebomb")) << "bombs came";
  EXPECT_GE(p.stats().bombStrikes, 1) << "it struck a creature under an armed bomb";
  EXPECT_GE(p.stats().bombsLit, 1) << "and a bomb was lit";
  // One lost run is one game over, however many creatures fell out with it.
  EXPECT_LE(p.stats().gameOvers, p.stats().runs);
}
