// Scenario: the game as the program runs it, on the headless host with the desktop's services
// and the SQLite back-end, driven by a script of touches. A player who has played starts to
// the title, goes into the store and back, into the settings and back, then starts a run; the
// display-list dumps show which state is current at each step.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/host/HeadlessHost.h"
#include "engine/services/SqliteBackend.h"
#include "game/configs/Unlockables.h"
#include "game/core/GameProgram.h"
#include "game/core/SaveGameCodec.h"
#include "support/DumpQuery.h"
#include "support/GuestStore.h"
#include "support/ScenarioRun.h"

namespace fs = std::filesystem;

namespace {

struct Scenario : ScenarioRun {
  Scenario() : ScenarioRun("plink_scenario") {}

  // The type of the current state in the dump of `frame`.
  std::string stateAt(int frame) {
    const nlohmann::json j = dump(frame);
    if (j.is_discarded() || !j.contains("stage") || j["stage"].is_null()) return "";
    return j["stage"].value("type", "");
  }
};

}  // namespace

TEST(Scenario, FromStartToTheTitleIntoTheStoreAndTheSettingsAndIntoARun) {
  Scenario sc;
  SaveGame played;
  played.unlocked_bunntails.addIfAbsent("gubby", Unlockables::BUNNTAIL_GUBBY);
  played.goldEarned = 321;
  sc.storeGuestRecord(played);
  // Stage points: the store button (right of play), then the store's exit (read from a dump of
  // the store), the settings icon (top right), the settings' exit (read from a dump of the
  // settings) and the play button.
  const std::string intoStore =
      "200 touch began 980 552\n"
      "202 touch ended 980 552\n";
  ASSERT_EQ(sc.run(intoStore, {270}, 271), 0);
  const std::vector<nlohmann::json> exit = dumpq::named(sc.dump(270), "btn_exit");
  ASSERT_FALSE(exit.empty());
  const std::string intoSettings = intoStore + dumpq::tap(280, exit.front()) +
                                   "340 touch began 1284 50\n"
                                   "342 touch ended 1284 50\n";
  ASSERT_EQ(sc.run(intoSettings, {400}, 401), 0);
  const std::vector<nlohmann::json> exits = dumpq::named(sc.dump(400), "btn_exit");
  ASSERT_EQ(exits.size(), 1u);
  const std::string script = intoSettings + dumpq::tap(420, exits.front()) +
                             "580 touch began 667 562\n"
                             "582 touch ended 667 582\n";
  engine::LogCapture log;
  ASSERT_EQ(sc.run(script, {190, 260, 330, 400, 470, 640}, 660), 0);
  EXPECT_EQ(sc.stateAt(190), "MainMenuState");
  EXPECT_EQ(sc.stateAt(260), "StoreState");
  EXPECT_EQ(sc.stateAt(330), "MainMenuState");
  EXPECT_EQ(sc.stateAt(400), "SettingsState");
  EXPECT_EQ(sc.stateAt(470), "MainMenuState");
  EXPECT_EQ(sc.stateAt(640), "World1_InfiniteLevel");
  EXPECT_TRUE(log.contains("new session saved"));
  EXPECT_TRUE(log.contains("ASSETS LOADING"));
  // The record came back from the back-end and was saved on.
  const std::optional<engine::StoredEntity> found = loadGuestRecord(sc.dir / "data");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->data["goldEarned"], 321);
  EXPECT_TRUE(found->data["unlocked_bunntails"].contains("gubby"));
}
