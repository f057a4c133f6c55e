// Scenario: the settings as the program runs them, on the headless host with the desktop's
// services and the SQLite back-end. A player at level 7 who has the knight "gubby" (so the
// title shows every button) goes from the title into the settings, mutes the music, resets
// the level through its warning and leaves: the stored record holds the mute and the reset,
// and the exit flushed the queue before the title came back.
//
// Every tap's place comes from a dump of the pass before it.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/configs/Unlockables.h"
#include "support/DumpQuery.h"
#include "support/GuestStore.h"

namespace {

using namespace dumpq;
using nlohmann::json;

// The visible node named `name` of type `type` ("" for any), or a null json.
json shown(const json& dump, const std::string& name, const std::string& type = "") {
  for (const auto& n : named(dump, name))
    if (n.value("visible", false) && (type.empty() || n.value("type", "") == type)) return n;
  return json();
}

// The stored record, and whether the run left saves in the back-end's queue (the store sends
// them when it opens, and says so).
json storedRecord(const ScenarioRun& run, bool& leftQueued) {
  engine::LogCapture log;
  auto stored = loadGuestRecord(run.dir / "data");
  leftQueued = log.contains("saves found in the queue at open");
  return stored ? json::parse(stored->data.dump(), nullptr, false) : json();
}

}  // namespace

TEST(SettingsScenario, MuteTheMusicResetTheLevelAndLeaveWithEverythingFlushed) {
  ScenarioRun run("plink_settings");
  SaveGame record;
  record.tutorialSessions = 3;
  record.currentLevel = 7;
  record.currentXP = 12;
  record.goldEarned = 250;
  record.nextPlinkplink = 14;
  record.nextJeebjeeb = 18;
  record.unlocked_bunntails.addIfAbsent("gubby", Unlockables::BUNNTAIL_GUBBY);
  record.unlocked_plinkplinks.addIfAbsent("red", Unlockables::PLINKPLINK_RED);
  record.unlocked_gameElements.addIfAbsent("itemChest", GameElement(Unlockables::ITEMCHEST));
  record.unlocked_bonusLevels.addIfAbsent("drawbridge", Unlockables::ITEM_BONUSLEVEL_DRAWBRIDGE);
  run.storeGuestRecord(record);

  // 1. The title with every button; the settings button leads to the settings screen.
  ASSERT_EQ(run.run("", {190}, 191), 0);
  const json settings = shown(run.dump(190), "btn_settings");
  ASSERT_FALSE(settings.is_null()) << "the settings button shows";
  std::string script = tap(200, settings);
  ASSERT_EQ(run.run(script, {280}, 281), 0);
  const json inSettings = run.dump(280);
  EXPECT_EQ(stateOf(inSettings), "SettingsState");
  ASSERT_EQ(named(inSettings, "settings_screen").size(), 1u);
  for (const char* column : {"panel_credits", "panel_bgMusic", "panel_soundFX", "panel_resetLVL"})
    EXPECT_FALSE(shown(inSettings, column).is_null()) << column;

  // 2. The music toggle: the mute is queued, not yet sent.
  const json toggle = shown(inSettings, "bgMusic", "ToggleButton");
  const json reset = shown(inSettings, "btn_resetLVL");
  ASSERT_FALSE(toggle.is_null());
  ASSERT_FALSE(reset.is_null());
  script += tap(290, toggle);
  ASSERT_EQ(run.run(script, {}, 300), 0);
  bool queued = false;
  json stored = storedRecord(run, queued);
  EXPECT_EQ(stored["bgMusic_mute"], true);
  EXPECT_TRUE(queued) << "a toggle queues its save";

  // 3. The reset's warning: no exit until it is answered.
  script += tap(300, reset);
  ASSERT_EQ(run.run(script, {310}, 311), 0);
  const json warned = run.dump(310);
  EXPECT_TRUE(shown(warned, "btn_exit").is_null());
  EXPECT_TRUE(shown(warned, "btn_resetLVL").is_null());
  const json yeppers = shown(warned, "btn_yeppers");
  ASSERT_FALSE(yeppers.is_null());
  EXPECT_FALSE(shown(warned, "btn_nope").is_null());

  // 4. "btn_yeppers" resets the level and brings the exit back.
  script += tap(320, yeppers);
  ASSERT_EQ(run.run(script, {330}, 331), 0);
  const json exit = shown(run.dump(330), "btn_exit");
  ASSERT_FALSE(exit.is_null());

  // 5. The exit: the record is flushed at once, before the title comes back (which queues a
  // save of its own); the run stops in the middle of the fade.
  script += tap(340, exit);
  ASSERT_EQ(run.run(script, {352}, 353), 0);
  EXPECT_EQ(stateOf(run.dump(352)), "SettingsState") << "still fading out";
  stored = storedRecord(run, queued);
  EXPECT_FALSE(queued) << "the exit flushed the queue";
  EXPECT_EQ(stored["bgMusic_mute"], true);
  EXPECT_EQ(stored["currentLevel"], 1);
  EXPECT_EQ(stored["currentXP"], 0);
  EXPECT_EQ(stored["nextPlinkplink"], 20);
  EXPECT_EQ(stored["nextJeebjeeb"], 25);
  for (const char* map : {"unlocked_plinkplinks", "unlocked_gameElements", "unlocked_bonusLevels"})
    EXPECT_TRUE(stored[map].empty()) << map;
  EXPECT_EQ(stored["goldEarned"], 250);
  EXPECT_TRUE(stored["unlocked_bunntails"].contains("gubby"));

  // 6. And the title comes back.
  ASSERT_EQ(run.run(script, {420}, 421), 0);
  EXPECT_EQ(stateOf(run.dump(420)), "MainMenuState");
}
