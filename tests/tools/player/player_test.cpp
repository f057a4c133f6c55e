// The scripted player through the headless host, on the SQLite back-end in a fresh data
// folder: a player past the tutorial scores, levels up and leaves a script that parses and
// holds only inputs; the record the next start finds is the last save the game reported;
// a player with gold who likes the store buys there what it can afford, never more; at a level
// with bombs it sends creatures up into the armed ones and sees them lit; and one seed and one
// starting record give one script, whichever process plays them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/framework/Calendar.h"
#include "engine/framework/Engine.h"
#include "engine/framework/ScriptGrammar.h"
#include "engine/render/NullRenderer.h"
#include "game/configs/Unlockables.h"
#include "game/core/SaveGame.h"
#include "support/GuestStore.h"
#include "support/ReplayRun.h"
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

// The player keeps what it tracks by the addresses of the views, which differ from process to
// process: two processes of its program (their data folders' paths of different lengths, so
// that even what they allocate differs) and this one (whose heap the test framework used first)
// play one seed from one starting record, shops and equip screens included, and must record the
// same script. A difference fails with the first line that differs.
TEST(Player, OneSeedAndOneRecordGiveOneScriptInAnyProcess) {
  constexpr uint64_t kSeed = 5, kFrames = 5 * 60 * 60;
  replay::ReplayRun run("plink_player_processes");
  SaveGame record;
  record.tutorialSessions = 3;
  record.goldEarned = 700;
  record.unlocked_bunntails.addIfAbsent("gubby", Unlockables::BUNNTAIL_GUBBY);
  run.storeGuestRecord(record);
  const std::string other = "a_second_process_in_a_folder_of_a_longer_name";
  ASSERT_EQ(run.record("first", {kSeed, kFrames, ""}), 0);
  ASSERT_EQ(run.record(other, {kSeed, kFrames, ""}), 0);

  const fs::path here = run.dir() / "here";
  fs::create_directories(here);
  fs::copy(run.startData(), here / "data", fs::copy_options::recursive);
  player::SessionOptions o;
  o.dataDir = (here / "data").string();
  o.seed = kSeed;
  o.frames = kFrames;
  o.calendarMs = engine::Calendar::kDefaultStart;
  player::Player p(kSeed);
  ASSERT_EQ(player::runSession(p, o, ~0ull).exitCode, 0);
  std::ofstream(here / "script.txt") << p.script();

  // A session that did little would show little.
  EXPECT_GE(p.stats().strikes, 20);
  EXPECT_GE(p.stats().runs + p.stats().exits.count("store:exit"), 2);
  for (const std::string& pass : {other, std::string("here")}) {
    SCOPED_TRACE(pass);
    if (auto d = replay::firstDifference(run.scriptPath("first"), run.scriptPath(pass)))
      ADD_FAILURE() << replay::describe("the recorded scripts", *d);
  }
}
