// Scenario: a player who has done the tutorial three times goes from the title into a run, as
// the program runs it on the headless host (desktop services, SQLite back-end). The play
// button's place and the moment it shows at full alpha come from the display-list dumps, the
// level's first frame from the event trace. Then: the run's display list, the XP refresh and
// the fader, a creature on a tower spot on the play clock's first tick, the app sent to the
// background and brought back, the creature's fall ending the run (from the trace) and holding
// the game under the game-over screen, the app sent away and back again during that hold, and
// the close.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

#include "support/GuestStore.h"
#include "support/ScenarioRun.h"

using nlohmann::json;

namespace {

struct Node {
  std::string name, parent;
  double alpha = 1;
  bool visible = true;
  double cx = 0, cy = 0;  // the centre of its stage bounds
  double x = 0, y = 0;    // its place in its parent
};

void collect(const json& j, const std::string& parent, std::vector<Node>& out) {
  if (!j.is_object()) return;
  Node n;
  n.name = j.value("name", "");
  n.parent = parent;
  n.alpha = j.value("alpha", 1.0);
  n.visible = j.value("visible", true);
  n.x = j.value("x", 0.0);
  n.y = j.value("y", 0.0);
  if (j.contains("bounds") && j["bounds"].size() == 4) {
    n.cx = j["bounds"][0].get<double>() + j["bounds"][2].get<double>() / 2;
    n.cy = j["bounds"][1].get<double>() + j["bounds"][3].get<double>() / 2;
  }
  out.push_back(n);
  if (j.contains("children"))
    for (const json& c : j["children"]) collect(c, n.name, out);
}

// The run's program, from a record of a player who has done the tutorial three times.
struct RunScenario : ScenarioRun {
  RunScenario() : ScenarioRun("plink_run") {
    SaveGame record;
    record.tutorialSessions = 3;
    storeGuestRecord(record);
  }
  // The nodes of the stage in a frame's dump.
  std::vector<Node> nodes(int frame) const {
    const json j = dump(frame);
    std::vector<Node> out;
    if (!j.is_discarded() && j.contains("stage")) collect(j["stage"], "", out);
    return out;
  }
};

const Node* find(const std::vector<Node>& nodes, const std::string& name, size_t which = 0) {
  for (const Node& n : nodes)
    if (n.name == name && which-- == 0) return &n;
  return nullptr;
}

// The creatures of a dump (the views named "plinkplink" in their display group), each by the
// tower spot it stands on (-1 for none of the four: it has set out).
std::vector<int> creatureSpots(const std::vector<Node>& nodes) {
  const double spots[4][2] = {{85, 85}, {85, 325}, {1249, 85}, {1249, 325}};
  std::vector<int> out;
  for (const Node& n : nodes) {
    if (n.name != "plinkplink" || n.parent != "group4") continue;
    int at = -1;
    for (int s = 0; s < 4; ++s)
      if (std::abs(n.x - spots[s][0]) < 0.01 && std::abs(n.y - spots[s][1]) < 0.01) at = s;
    out.push_back(at);
  }
  return out;
}

}  // namespace

TEST(Scenario, FromTheTitleIntoARunAndToTheBackgroundAndBack) {
  RunScenario sc;
  // 1. Where and when the play button shows at full alpha.
  std::vector<int> early;
  for (int f = 100; f <= 400; f += 10) early.push_back(f);
  ASSERT_EQ(sc.run("", early, 401), 0);
  int shown = -1;
  double px = 0, py = 0;
  for (int f : early) {
    const std::vector<Node> n = sc.nodes(f);
    const Node* play = find(n, "btn_play");
    if (play && play->visible && play->alpha == 1) {
      shown = f;
      px = play->cx;
      py = play->cy;
      break;
    }
  }
  ASSERT_GT(shown, 0) << "the play button never showed at full alpha";
  const std::string touch = std::to_string(shown + 1) + " touch began " + std::to_string(px) + " " +
                            std::to_string(py) + "\n" + std::to_string(shown + 3) +
                            " touch ended " + std::to_string(px) + " " + std::to_string(py) + "\n";

  // 2. The level's first frame, from the trace.
  ASSERT_EQ(sc.run(touch, {}, shown + 200), 0);
  int L = -1;
  for (const json& line : sc.trace())
    if (line.value("state", "") == "World1_InfiniteLevel") L = line["frame"].get<int>();
  ASSERT_GT(L, 0) << "no run started";

  // 3. The run: to the background and back in play, then again once the run is over.
  const std::string script = touch + std::to_string(L + 600) + " deactivate\n" +
                             std::to_string(L + 700) + " activate\n" + std::to_string(L + 5000) +
                             " deactivate\n" + std::to_string(L + 5100) + " activate\n" +
                             std::to_string(L + 5200) + " exit\n";
  const int tick = 60;  // frames a play-clock second
  ASSERT_EQ(
      sc.run(script,
             {L + 1, L + 24, L + tick, L + 21 * tick, L + 41 * tick, L + 61 * tick, L + 81 * tick},
             L + 5300),
      0);

  // The build's display objects.
  const std::vector<Node> built = sc.nodes(L + 1);
  for (const char* name : {"background",
                           "stormAtmosphere",
                           "backFence",
                           "towerL_body",
                           "towerR_image",
                           "towerL_roof_image",
                           "towerR_roof_image",
                           "towerL_window_image",
                           "towerR_window_image",
                           "towerL_windowFrame_image",
                           "towerR_windowFrame_image",
                           "stormCloud",
                           "drawBridge",
                           "flashFX",
                           "row_bunntails",
                           "row_purrpaws",
                           "hud_topBoard",
                           "hud_springGauge",
                           "alerts_container",
                           "particles",
                           "buttons_container",
                           "bonusLevelTimer",
                           "equip_screenNavigator",
                           "btn_pause"})
    EXPECT_TRUE(find(built, name)) << name;
  EXPECT_TRUE(find(built, "pit mist", 1)) << "two pit mists";
  EXPECT_FLOAT_EQ(find(built, "stormAtmosphere")->alpha, 0);
  EXPECT_FLOAT_EQ(find(built, "flashFX")->alpha, 0);
  EXPECT_EQ(find(built, "row_bunntails")->parent, "group7");
  EXPECT_EQ(find(built, "row_purrpaws")->parent, "group8");
  EXPECT_FALSE(find(built, "bonusLevelTimer")->visible);
  EXPECT_FALSE(find(built, "equip_screenNavigator")->visible);

  // The XP refresh 100 ms in; the fader clear 0.4 s in.
  int refreshes = 0;
  for (const json& line : sc.trace()) {
    if (line.value("event", "") != "xpEarned") continue;
    ++refreshes;
    EXPECT_EQ(line["frame"].get<int>(), L + 6);
    EXPECT_EQ(line["datum"], json({{"amount", 0}, {"source", "bonusLevel"}}));
  }
  EXPECT_EQ(refreshes, 1);
  ASSERT_TRUE(find(sc.nodes(L + 24), "screen_fader"));
  EXPECT_FLOAT_EQ(find(sc.nodes(L + 24), "screen_fader")->alpha, 0);

  // A creature on the first tick: on one of the four spots, the only one there.
  const std::vector<int> first = creatureSpots(sc.nodes(L + tick));
  ASSERT_EQ(first.size(), 1u);
  EXPECT_NE(first[0], -1);

  // Nobody launches, so that creature falls and ends the run, once; the next creature would
  // have come on tick 21.
  std::vector<int> gameOvers;
  for (const json& line : sc.trace())
    if (line.value("event", "") == "gameOver") gameOvers.push_back(line["frame"].get<int>());
  ASSERT_EQ(gameOvers.size(), 1u);
  ASSERT_LT(gameOvers[0], L + 21 * tick);
  // The game is held under the game-over screen (40 px up, room for the banner): the play
  // clock spawns nothing more.
  for (int t : {21, 41, 61, 81}) {
    SCOPED_TRACE(t);
    const std::vector<Node> held = sc.nodes(L + t * tick);
    const std::vector<int> at = creatureSpots(held);
    EXPECT_EQ(std::count_if(at.begin(), at.end(), [](int s) { return s >= 0; }), 0);
    const Node* screen = find(held, "gameOver_screen");
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->visible);
    EXPECT_DOUBLE_EQ(screen->y, -40);
    EXPECT_FALSE(find(held, "btn_pause")->visible);
  }

  // The log: the background and the front in play; in the game over's hold the front keeps
  // the game held; the close.
  const std::vector<std::string> log = sc.log();
  auto at = [&](const std::string& line, std::ptrdiff_t from = 0) {
    return std::find(log.begin() + from, log.end(), line) - log.begin();
  };
  const std::ptrdiff_t stopped = at("NORMAL PLAY STOPPED");
  EXPECT_LT(stopped, at("NORMAL PLAY STARTED"));
  const std::ptrdiff_t stoppedAgain = at("NORMAL PLAY STOPPED", stopped + 1);
  EXPECT_LT(at("NORMAL PLAY STARTED"), stoppedAgain);
  EXPECT_EQ(std::count(log.begin(), log.end(), "NORMAL PLAY STARTED"), 1);
  EXPECT_LT(stoppedAgain, at("GAME WAS QUIT"));
  EXPECT_LT(at("GAME WAS QUIT"), std::ptrdiff_t(log.size()));
  // Start-up makes the social network after the back-end has started.
  ptrdiff_t social = -1;
  for (size_t i = 0; i < log.size(); ++i)
    if (log[i].rfind("social (stand-in)", 0) == 0 && social < 0) social = ptrdiff_t(i);
  EXPECT_LT(at("back-end: started, version 0.0"), social);

  // The level-1 unlocks ran: the stored record holds the starting knights.
  const std::optional<engine::StoredEntity> found = loadGuestRecord(sc.dir / "data");
  ASSERT_TRUE(found);
  EXPECT_FALSE(found->data["unlocked_bunntails"].empty());
  EXPECT_EQ(found->data["currentSession"], "normal");
}
