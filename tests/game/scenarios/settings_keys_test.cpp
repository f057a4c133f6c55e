// Every settings key the README documents is known to the program on every platform, and a
// value of the wrong type is reported for each of them, whichever platform plays.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/host/HeadlessHost.h"
#include "game/core/GameProgram.h"

namespace fs = std::filesystem;

namespace {

struct Key {
  std::string name;
  nlohmann::json wrong;  // a value of a type the key never has
};

// Builds 38 keys: the 18 listed here, then ten ids that each exist once for iOS and once for
// Android.
std::vector<Key> documentedKeys() {
  // Each is named for the type its keys expect and holds another: a number where text belongs, a
  // string where a boolean belongs.
  const nlohmann::json text = 7, flag = "yes";
  std::vector<Key> keys = {
      {"tablet", flag},
      {"gamecenter_supported", flag},
      {"gamecenter_enabled", flag},
      {"gamecenter_auth", text},
      {"gamecenter_banners", flag},
      {"playgames_start_status", flag},
      {"playgames_silent_sign_in", flag},
      {"playgames_sign_in", text},
      {"ads", text},
      {"social_app_id", text},
      {"social_page_url", text},
      {"social_invite_link", text},
      {"social_invite_preview", text},
      {"social_invite", text},
      {"backendGameId", text},
      {"backendGameKey", text},
      {"backendUnreachable", flag},
      {"console", flag},
  };
  // "ads_app_id", for instance, becomes "ads_app_id_ios" and "ads_app_id_android".
  for (const char* id :
       {"ads_app_id", "ads_banner_unit", "ads_interstitial_unit", "leaderboard_highballer",
        "achievement_firsttutpassed", "achievement_x2multiplier", "achievement_x3multiplier",
        "achievement_x4multiplier", "achievement_smultiplier", "achievement_maxlevelreached"})
    for (const char* platform : {"_ios", "_android"})
      keys.push_back({id + std::string(platform), text});
  return keys;
}

}  // namespace

TEST(SettingsKeys, EveryDocumentedKeyIsKnownOnEveryPlatformAndItsTypeChecked) {
  std::ifstream readmeFile(std::string(PLINK_TEST_DIR) + "/../README.md");
  std::stringstream readme;
  readme << readmeFile.rdbuf();
  for (const Key& k : documentedKeys()) {
    std::string name = k.name;
    // The prefix is 12 characters long, so "achievement_firsttutpassed_ios" is looked up as
    // "firsttutpassed".
    if (name.rfind("achievement_", 0) == 0)  // documented as achievement_<name>_ios / _android
      name = name.substr(12, name.find('_', 12) - 12);
    // A README that can't be opened leaves the text empty, and then every key fails here.
    EXPECT_NE(readme.str().find("`" + name), std::string::npos) << k.name << " is in the README";
  }

  // The process id keeps test processes running at the same time out of each other's directory.
  const fs::path dir = fs::temp_directory_path() / ("plink_keys_" + std::to_string(::getpid()));
  for (const char* platform : {"other", "ios", "android"}) {
    SCOPED_TRACE(platform);
    // Each platform starts with an empty data directory, even if an earlier failed assertion
    // returned before the cleanup at the end.
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    nlohmann::json settings = {{"platform", platform}};
    for (const Key& k : documentedKeys()) settings[k.name] = k.wrong;
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // host is made.
    std::ofstream(dir / "settings.json") << settings.dump();
    // argv keeps pointers into these two strings, so they must outlive it.
    const std::string settingsPath = (dir / "settings.json").string(),
                      dataPath = (dir / "data").string();
    const char* argv[] = {"plinkplink", "--headless",         "--frames",   "3",
                          "--settings", settingsPath.c_str(), "--data-dir", dataPath.c_str()};
    std::string error;
    auto options = engine::HostOptions::parse(8, argv, error);
    ASSERT_TRUE(options) << error;
    // Capturing starts before the host exists, so messages from its construction count too. The
    // inner block destroys the game, then the host it refers to, before the log is checked.
    engine::LogCapture log;
    {
      engine::HeadlessHost host(*options);
      ASSERT_TRUE(host.ok());
      GameProgram game(host, PLINK_ASSET_DISK_DIR);
      // Wrong types must be reported without stopping the program: it still has to end with 0.
      EXPECT_EQ(game.run(), 0);
    }
    EXPECT_FALSE(log.contains("unknown key")) << ::testing::PrintToString(log.lines());
    for (const Key& k : documentedKeys())
      EXPECT_TRUE(log.contains("key '" + k.name + "' has a value of the wrong type")) << k.name;
  }
  fs::remove_all(dir);
}
