// Exact replays: the game's own program plays one scripted run twice, in two processes, from one
// seed, one script and one starting record; the event traces, the display lists dumped at the
// last frame and the records left in the back-end must match line for line. A difference fails
// with the first line that differs. Nothing is compared against a stored figure: what a run
// shows changes with the art and the sounds, a replay of it must not.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "support/DumpQuery.h"
#include "support/ReplayRun.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// A player past the tutorial, as every play here starts.
SaveGame pastTheTutorial() {
  SaveGame record;
  record.tutorialSessions = 3;
  return record;
}

// A script that goes from the title into a run and plays on until `frames`: a pull on the
// knights' rows every 45 frames, across the arena, and after every thirteenth pull (about ten
// seconds) a tap on the title's play button, which starts the next run once one has ended.
std::string pullingScript(const std::string& intoRun, const nlohmann::json& play, int L,
                          int frames) {
  std::string out = intoRun;
  const int xs[] = {300, 520, 700, 860, 1040, 430, 950, 620};
  int k = 0;
  for (int f = L + 60; f + 12 < frames; f += 45, ++k) {
    const int x = xs[k % 8], top = k % 2 ? 600 : 530;
    out += dumpq::at(f, "began", x, top) + dumpq::at(f + 5, "moved", x, top + 110) +
           dumpq::at(f + 10, "ended", x, top + 110);
    if (k % 13 == 12) out += dumpq::tap(f + 20, play);
  }
  return out;
}

// The script of a run through the title's play button, read from a first play of the title.
std::string scriptIntoRun(const std::string& name, int frames) {
  ScenarioRun run(name);
  run.storeGuestRecord(pastTheTutorial());
  std::string intoRun;
  int L = -1;
  dumpq::enterRun(run, intoRun, L);
  const std::vector<json> play = dumpq::named(run.dump(190), "btn_play");
  if (play.empty()) return intoRun;
  return pullingScript(intoRun, play.front(), L, frames);
}

TEST(ReplayCompare, TheFirstDifferingLineIsReported) {
  const fs::path dir = fs::temp_directory_path() / ("plink_compare_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  struct Case {
    const char* a;
    const char* b;
    size_t line;  // 0: the same
    const char* first;
    const char* second;
    const char* ended;
  } cases[] = {
      {"x\ny\nz\n", "x\ny\nz\n", 0, "", "", ""},
      {"", "", 0, "", "", ""},
      {"x\ny\nz\n", "x\nY\nz\n", 2, "y", "Y", ""},
      {"x\ny\n", "x\ny\nz\n", 3, "", "z", "the first file"},
      {"x\ny\nz\n", "x\n", 2, "y", "", "the second file"},
      {"", "x\n", 1, "", "x", "the first file"},
      // A line break at the very end is no line of its own.
      {"x\ny", "x\ny\n", 0, "", "", ""},
  };
  for (const Case& c : cases) {
    std::ofstream(dir / "a") << c.a;
    std::ofstream(dir / "b") << c.b;
    const auto d = replay::firstDifference(dir / "a", dir / "b");
    SCOPED_TRACE(std::string("a=") + c.a + " b=" + c.b);
    if (c.line == 0) {
      EXPECT_FALSE(d);
      continue;
    }
    ASSERT_TRUE(d);
    EXPECT_EQ(d->line, c.line);
    EXPECT_EQ(d->first, c.first);
    EXPECT_EQ(d->second, c.second);
    EXPECT_EQ(d->ended, c.ended);
  }
  // A missing file reads as empty.
  std::ofstream(dir / "a") << "x\n";
  const auto d = replay::firstDifference(dir / "a", dir / "missing");
  ASSERT_TRUE(d);
  EXPECT_EQ(d->line, 1u);
  EXPECT_EQ(d->ended, "the second file");
  fs::remove_all(dir);
}

// A short run replays exactly, and a run played from another seed is told apart by its
// trace.
TEST(ReplayScenario, ASeedPlaysTheSameTwiceAndAnotherSeedIsToldApart) {
  constexpr int kFrames = 1500;
  replay::ReplayRun run("plink_replay_short");
  run.storeGuestRecord(pastTheTutorial());
  const fs::path script = run.dir() / "script.txt";
  std::ofstream(script) << scriptIntoRun("plink_replay_short_title", kFrames);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  ASSERT_EQ(run.play("first", {script, 1, kFrames}), 0);
  ASSERT_EQ(run.play("second", {script, 1, kFrames}), 0);
  ASSERT_EQ(run.play("other", {script, 2, kFrames}), 0);

  const std::vector<json> trace = run.trace("first");
  ASSERT_TRUE(std::any_of(trace.begin(), trace.end(), [](const json& l) {
    return l.value("event", "") == "plinkplinkBoosted";
  })) << "the script strikes no creature: a replay of it would show little";
  for (const std::string& d : run.differences("first", "second")) ADD_FAILURE() << d;

  const std::vector<std::string> other = run.differences("first", "other");
  ASSERT_FALSE(other.empty()) << "a run from seed 2 was taken for the run from seed 1";
  EXPECT_EQ(other.front().rfind("the event traces differ first at line ", 0), 0u) << other.front();
}

}  // namespace

// Ten minutes of play from the title replay exactly: the pulling script, which also taps the
// game-over screen's try-again shield about every ten seconds (read from a first play that ends
// on that screen), so that a lost run is followed by the next.
TEST(ReplayScenario, TenMinutesOfPlayReplayExactly) {
  constexpr int kFrames = 10 * 60 * 60, kProbe = 3000;
  replay::ReplayRun run("plink_replay_long");
  run.storeGuestRecord(pastTheTutorial());
  const fs::path script = run.dir() / "script.txt";
  const std::string pulls = scriptIntoRun("plink_replay_long_title", kFrames);
  std::ofstream(script) << pulls;
  ASSERT_EQ(run.play("probe", {script, 7, kProbe}), 0);
  std::ifstream probe(run.dumpPath("probe"));
  const json shown = json::parse(probe, nullptr, false);
  const std::vector<json> shields = dumpq::named(shown, "gameOver_shields");
  ASSERT_FALSE(shields.empty() || !shields.front().value("visible", false))
      << "the first play ends on the game-over screen";
  const json* tryAgain = dumpq::child(shields.front(), "shield_tryAgain");
  ASSERT_TRUE(tryAgain);
  std::string full = pulls;
  for (int f = kProbe; f + 2 < kFrames; f += 600) full += dumpq::tap(f, *tryAgain);
  std::ofstream(script, std::ios::trunc) << full;

  ASSERT_EQ(run.play("first", {script, 7, kFrames}), 0);
  ASSERT_EQ(run.play("second", {script, 7, kFrames}), 0);
  // A replay of a run that does little would prove little.
  const std::vector<json> trace = run.trace("first");
  auto count = [&](const char* key, const char* value) {
    return std::count_if(trace.begin(), trace.end(),
                         [&](const json& l) { return l.value(key, "") == value; });
  };
  EXPECT_GE(count("state", "World1_InfiniteLevel"), 2) << "runs played";
  EXPECT_GE(count("event", "gameOver"), 2) << "runs lost";
  EXPECT_GE(count("event", "aBunntailJumped") + count("event", "aPurrpawJumped"), 100)
      << "knights launched";
  for (const std::string& d : run.differences("first", "second")) ADD_FAILURE() << d;
}
