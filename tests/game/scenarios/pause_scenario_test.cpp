// Scenario: a pause after the first goal, on the headless host with the desktop's services and
// the SQLite back-end. The player scores once (as in the goal scenario), touches the pause
// button and the pause screen comes: its shield plays in a moment later and the pro tip shows a
// tip. A touch begun on the lower-left quarter and lifted over the upper-left one leaves for the
// title once that quarter has sprung back: the run's one goal is banked and is the new best.
//
// Everything is read from the display-list dumps, the event trace, the log and the back-end's
// stored record; the buttons' places come from dumps, the strikes from passes of the track.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "support/PlayToGoal.h"

namespace {

using namespace dumpq;

// The shield's own skeleton in a dump (the armature under "pawsd_shield"), or null.
std::optional<json> shieldSkeleton(const json& dump) {
  for (const auto& s : named(dump, "pawsd_shield")) {
    std::vector<json> skeletons;
    collect(
        s, [](const json& n) { return n.value("armature", "") == "paused_shield"; }, skeletons);
    if (!skeletons.empty()) return skeletons.front();
  }
  return std::nullopt;
}

}  // namespace

TEST(PauseScenario, APauseAfterAGoalShowsATipAndTheLowerLeftQuarterLeavesForTheTitle) {
  ScenarioRun run("plink_pause");
  Scoring s;
  playFirstGoalAtLevelOne(run, s);
  if (HasFatalFailure()) return;

  // The pause button, from a dump after the goal; the gold the goal brought.
  const int P = s.goal + 30;
  ASSERT_EQ(run.run(s.script, {P - 1}, P), 0);
  const json before = run.dump(P - 1);
  const auto pause = named(before, "btn_pause");
  ASSERT_FALSE(pause.empty());
  EXPECT_TRUE(pause.front().value("visible", false));
  const auto gold = named(before, "topBoard_goldText");
  ASSERT_FALSE(gold.empty());
  const int goldBefore = std::stoi(gold.front()["text"].get<std::string>());

  // The tap, and the frames after it.
  const std::string paused = s.script + tap(P, pause.front());
  std::vector<int> frames;
  for (int f = P; f <= P + 60; ++f) frames.push_back(f);
  ASSERT_EQ(run.run(paused, frames, P + 61), 0);
  int held = -1;
  for (const auto& line : run.trace())
    if (held < 0 && line.value("event", "") == "triggered" && line.value("frame", -1) >= P &&
        line["datum"].value("actor", "") == "btn_pause")
      held = line.value("frame", -1);
  ASSERT_GE(held, P) << "the pause button was pressed";
  // The shield stands still at the press and plays its entrance a frame or so later.
  int entering = -1;
  for (int f = held; f <= P + 60 && entering < 0; ++f) {
    auto skeleton = shieldSkeleton(run.dump(f));
    if (skeleton && skeleton->value("animation", "") == "appear" && skeleton->value("frame", 0) > 0)
      entering = f;
  }
  ASSERT_GE(entering, 0) << "the pause shield played in";
  EXPECT_LE(entering, held + 3);
  const json shown = run.dump(P + 60);
  const auto screen = named(shown, "pause_screen");
  ASSERT_FALSE(screen.empty());
  EXPECT_TRUE(screen.front().value("visible", false));
  const auto label = named(shown, "proTips_label");
  const auto tip = named(shown, "proTips_tip");
  ASSERT_FALSE(label.empty());
  ASSERT_FALSE(tip.empty());
  EXPECT_EQ(label.front()["text"], "PRO TIP: ");
  EXPECT_FALSE(tip.front()["text"].get<std::string>().empty());

  // Begun on quad3, lifted over quad1: quad3 acts when its piece has sprung back.
  const auto quad3 = named(shown, "quad3"), quad1 = named(shown, "quad1");
  ASSERT_FALSE(quad3.empty());
  ASSERT_FALSE(quad1.empty());
  const Spot from = middle(quad3.front()), over = middle(quad1.front());
  const int Q = P + 70;
  const std::string leave = paused + at(Q, "began", int(from.x), int(from.y)) +
                            at(Q + 3, "moved", int(over.x), int(over.y)) +
                            at(Q + 5, "ended", int(over.x), int(over.y));
  std::vector<int> later;
  for (int f = Q + 5; f <= Q + 200; ++f) later.push_back(f);
  engine::LogCapture log;
  ASSERT_EQ(run.run(leave, later, Q + 201, {}, kCreaturesOnly), 0);  // stateOf is all it reads
  EXPECT_EQ(stateOf(run.dump(Q + 6)), "World1_InfiniteLevel") << "not at the lift itself";
  int title = -1;
  for (int f : later)
    if (title < 0 && stateOf(run.dump(f)) == "MainMenuState") title = f;
  EXPECT_GT(title, Q + 6) << "the title after quad3's spring-back";
  const json left = storedRecord(run);
  ASSERT_TRUE(left.is_object());
  EXPECT_EQ(left.value("currentHighScore", -1), 1);
  EXPECT_EQ(left.value("currentPlinkGoals", -1), 0);
  EXPECT_EQ(left.value("goldEarned", -1), goldBefore + 1);
  EXPECT_EQ(left.value("currentSession", ""), "normal");
  EXPECT_TRUE(log.contains("player not logged in to any game service!"));
}
