// Exact replays: the game's own program plays one scripted run twice, in two processes, from one
// seed, one script and one starting record; the event traces, the display lists dumped at the
// last frame and the records left in the back-end must match line for line. A difference fails
// with the first line that differs. Nothing is compared against a stored figure: what a run
// shows changes with the art and the sounds, a replay of it must not. The script is a session
// of the scripted player (tools/player), recorded by its program in a process of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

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

// What happened in a pass, by trace line: how many lines have `key` equal to `value`, and the
// frame of the first (none: -1); only lines after frame `after` count.
struct Seen {
  long count = 0;
  long first = -1;
};
Seen seen(const std::vector<json>& trace, const char* key, const char* value, long after = -1) {
  Seen s;
  for (const json& l : trace) {
    const long frame = l.value("frame", -1L);
    if (l.value(key, "") != value || frame <= after) continue;
    if (s.count++ == 0) s.first = frame;
  }
  return s;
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

// A short run of the scripted player's replays exactly, and its script played from another
// seed is told apart by its trace.
TEST(ReplayScenario, ASeedPlaysTheSameTwiceAndAnotherSeedIsToldApart) {
  constexpr int kFrames = 1500;
  replay::ReplayRun run("plink_replay_short");
  run.storeGuestRecord(pastTheTutorial());
  // A player who only plays, so that a short session is all run.
  ASSERT_EQ(run.record("player", {1, kFrames, "1,0,0,0,0,0"}), 0);
  const fs::path script = run.scriptPath("player");
  ASSERT_EQ(run.play("first", {script, 1, kFrames}), 0);
  ASSERT_EQ(run.play("second", {script, 1, kFrames}), 0);
  ASSERT_EQ(run.play("other", {script, 2, kFrames}), 0);

  ASSERT_GE(seen(run.trace("first"), "event", "plinkplinkBoosted").count, 1)
      << "the script strikes no creature: a replay of it would show little";
  for (const std::string& d : run.differences("first", "second")) ADD_FAILURE() << d;

  const std::vector<std::string> other = run.differences("first", "other");
  ASSERT_FALSE(other.empty()) << "a run from seed 2 was taken for the run from seed 1";
  EXPECT_EQ(other.front().rfind("the event traces differ first at line ", 0), 0u) << other.front();
}

}  // namespace

// Ten minutes of the scripted player's play from the title, recorded by its own program, replay
// exactly in two processes of the game's; and what they play is what the player played: the
// session's trace and record are the replays'.
TEST(ReplayScenario, TenMinutesOfThePlayersPlayReplayExactly) {
  constexpr int kFrames = 10 * 60 * 60;
  replay::ReplayRun run("plink_replay_long");
  run.storeGuestRecord(pastTheTutorial());
  ASSERT_EQ(run.record("player", {7, kFrames, ""}), 0);
  const fs::path script = run.scriptPath("player");
  ASSERT_EQ(run.play("first", {script, 7, kFrames}), 0);
  ASSERT_EQ(run.play("second", {script, 7, kFrames}), 0);

  // A replay of a run that does little would prove little: the script plays runs, scores,
  // strikes, and answers the overlays (the game goes on after a level-up screen and leaves the
  // game-over screen).
  const std::vector<json> trace = run.trace("first");
  EXPECT_GE(seen(trace, "state", "World1_InfiniteLevel").count, 2) << "runs played";
  EXPECT_GE(seen(trace, "event", "plinkplinkReachedATower").count, 3) << "goals";
  EXPECT_GE(seen(trace, "event", "plinkplinkBoosted").count, 50) << "strikes";
  const Seen levelUp = seen(trace, "event", "levelUp");
  ASSERT_GE(levelUp.count, 1) << "no level-up screen came";
  EXPECT_GE(seen(trace, "event", "gameplayResumed", levelUp.first).count, 1)
      << "the level-up screen was not answered";
  const Seen gameOver = seen(trace, "event", "gameOver");
  ASSERT_GE(gameOver.count, 1) << "no run was lost";
  EXPECT_GE(seen(trace, "state", "MainMenuState", gameOver.first).count +
                seen(trace, "state", "World1_InfiniteLevel", gameOver.first).count +
                seen(trace, "state", "StoreState", gameOver.first).count,
            1)
      << "the game-over screen was not answered";

  for (const std::string& d : run.differences("first", "second")) ADD_FAILURE() << d;
  // The player's session is the first play here.
  auto same = [](const char* what, const fs::path& session, const fs::path& replayed) {
    if (auto d = replay::firstDifference(session, replayed))
      ADD_FAILURE() << replay::describe(what, *d);
  };
  same("the session's and the replay's traces", run.tracePath("player"), run.tracePath("first"));
  same("the session's and the replay's records", run.recordPath("player"), run.recordPath("first"));
}
