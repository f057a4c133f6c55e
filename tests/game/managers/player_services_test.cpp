// PlayerServicesManager: windows, reports and the Game Center player's banner, per platform.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/NullRenderer.h"
#include "engine/services/GameServicesStandIn.h"
#include "engine/services/PlatformServices.h"
#include "game/managers/PlayerServicesManager.h"
#include "support/ShellRig.h"

using engine::Platform;

namespace {
// Matches a whole recorded call, arguments included, so a call with another id or value doesn't
// count.
bool called(const std::vector<std::string>& calls, const std::string& what) {
  return std::find(calls.begin(), calls.end(), what) != calls.end();
}
}  // namespace

// Each case sits in a block with its own rig, so the recorded calls of one case can't satisfy the
// checks of the next.
TEST(PlayerServices, WindowsOpenWhenSignedInAndAskASignInOtherwise) {
  {
    SCOPED_TRACE("iOS, not authenticated");
    ShellRig rig;
    rig.make(Platform::IOS);
    PlayerServicesManager::showLeaderboard(PlayerServicesManager::LEADERBOARD_HIGHBALLER);
    PlayerServicesManager::showAchievements();
    // The whole list is compared: each request turns into one sign-in, and no window call goes out
    // beside it.
    EXPECT_EQ(rig.gameCenter.calls(), (std::vector<std::string>{"authenticate", "authenticate"}));
  }
  {
    SCOPED_TRACE("iOS, authenticated");
    ShellRig rig;
    // The answer is put in place before the sign-in is asked for, and a frame runs before the
    // windows are requested.
    rig.gameCenter.authAnswers = {true};
    rig.make(Platform::IOS);
    rig.gameCenter.authenticateLocalPlayer();
    rig.frames(1);
    PlayerServicesManager::showLeaderboard("plinkplink_lb");
    PlayerServicesManager::showAchievements();
    // Single calls are looked up here instead of comparing the whole list, so calls belonging to
    // the sign-in don't matter. Asking for a leaderboard leads to two calls with the same id, one
    // loading scores and one opening the view.
    const auto& calls = rig.gameCenter.calls();
    EXPECT_TRUE(called(calls, "loadScores plinkplink_lb"));
    EXPECT_TRUE(called(calls, "showLeaderboardView plinkplink_lb"));
    EXPECT_TRUE(called(calls, "showAchievementsView"));
  }
  {
    SCOPED_TRACE("Android, not signed in");
    ShellRig rig;
    rig.make(Platform::Android);
    PlayerServicesManager::showLeaderboard(PlayerServicesManager::LEADERBOARD_HIGHBALLER);
    PlayerServicesManager::showAchievements();
    EXPECT_EQ(rig.playGames.calls(), (std::vector<std::string>{"signIn", "signIn"}));
  }
  {
    SCOPED_TRACE("Android, signed in");
    ShellRig rig;
    // Written before make(), so the platform's id is in the settings when the rig is set up. The
    // check below then expects that id in the call, although the caller passes just the shared
    // constant.
    rig.engine.settings().set("leaderboard_highballer_android", "CgkIlbAndroid01234");
    rig.make(Platform::Android);
    rig.playGames.setSignedIn(true);
    PlayerServicesManager::showLeaderboard(PlayerServicesManager::LEADERBOARD_HIGHBALLER);
    PlayerServicesManager::showAchievements();
    EXPECT_TRUE(called(rig.playGames.calls(), "showLeaderboard CgkIlbAndroid01234 2 1"));
    EXPECT_TRUE(called(rig.playGames.calls(), "showAchievements"));
  }
}

TEST(PlayerServices, ReportsGoOutOnlyWhereThePlatformTakesThem) {
  struct Row {
    const char* name;
    Platform platform;
    bool gcSupported, pgSignedIn;
    bool sent;
  };
  // On iOS support alone decides: nobody signs in to Game Center here, yet the first row's reports
  // go out. On Android it is the sign-in that decides, with Game Center's support left true in
  // both rows.
  const Row rows[] = {
      {"iOS, supported (signed in or not)", Platform::IOS, true, false, true},
      {"iOS, unsupported", Platform::IOS, false, false, false},
      {"Android, signed in", Platform::Android, true, true, true},
      {"Android, not signed in", Platform::Android, true, false, false},
      {"other, never signed in", Platform::Other, true, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A new capture for each row keeps the count of refusals at that row's own two.
    engine::LogCapture log;
    ShellRig rig;
    rig.gameCenter.supported = row.gcSupported;
    rig.make(row.platform);
    rig.playGames.setSignedIn(row.pgSignedIn);
    PlayerServicesManager::reportHighScore(1234);
    PlayerServicesManager::unlockAchievement(PlayerServicesManager::ACHIEVEMENT_X2MULTIPLIER);
    const auto& calls =
        row.platform == Platform::IOS ? rig.gameCenter.calls() : rig.playGames.calls();
    // One score and one achievement make two calls when sent. When refused, each report logs its
    // own line, hence two lines and no calls.
    EXPECT_EQ(calls.size(), row.sent ? 2u : 0u);
    EXPECT_EQ(log.count("player not logged in to any game service!"), row.sent ? 0u : 2u);
    if (row.sent && row.platform == Platform::IOS) {
      EXPECT_TRUE(called(calls, "reportScore plinkplink_lb 1234"));
      // Unlocking becomes a Game Center progress report at 100 percent.
      EXPECT_TRUE(called(calls, "reportAchievement ach_reachedX2Multiplier 100"));
    }
    if (row.sent && row.platform == Platform::Android)
      EXPECT_TRUE(called(calls, "submitScore  1234 immediate"));
  }
}

TEST(PlayerServices, GameCenterViewsHideTheBannerWhileOpen) {
  ShellRig rig;
  rig.make(Platform::IOS);
  // Nothing calls psm directly; it has to stay alive through the checks because the banner changes
  // in answer to Game Center's events.
  PlayerServicesManager psm(PlayerServicesManager::GAMECENTER_PLAYER);
  // The banner starts visible, so that hiding it can be seen. Each close must bring it back, which
  // also sets the start for the achievements half.
  rig.ads.banner().setVisible(true);
  rig.gameCenter.dispatchEvent(engine::GameCenter::LEADERBOARD_VIEW_OPENED);
  EXPECT_FALSE(rig.ads.banner().visible());
  rig.gameCenter.closeLeaderboardView();
  EXPECT_TRUE(rig.ads.banner().visible());
  rig.gameCenter.dispatchEvent(engine::GameCenter::ACHIEVEMENTS_VIEW_OPENED);
  EXPECT_FALSE(rig.ads.banner().visible());
  rig.gameCenter.closeAchievementsView();
  EXPECT_TRUE(rig.ads.banner().visible());
}

// The names are passed as strings, so the compiler can't catch a misspelt one. A known name must
// lead to its constant's id, for instance ACHIEVEMENT_FIRSTTUTPASSED to ach_passedFirstTutorial;
// an unknown one is reported in the log.
TEST(PlayerServices, TheCatalogueReachesAchievementsByConstantName) {
  ShellRig rig;
  rig.make(Platform::IOS);
  PlinkPlink::achievementReporter->unlockAchievement("ACHIEVEMENT_MAXLEVELREACHED");
  PlinkPlink::achievementReporter->unlockAchievement("ACHIEVEMENT_FIRSTTUTPASSED");
  EXPECT_TRUE(called(rig.gameCenter.calls(), "reportAchievement ach_maxLevelReached 100"));
  EXPECT_TRUE(called(rig.gameCenter.calls(), "reportAchievement ach_passedFirstTutorial 100"));
  engine::LogCapture log;
  PlinkPlink::achievementReporter->unlockAchievement("ACHIEVEMENT_NONSENSE");
  EXPECT_TRUE(log.contains("no achievement named ACHIEVEMENT_NONSENSE"));
}

TEST(PlayerServices, TheStandInsAchievementsWindowsShowTitlesNeverIds) {
  for (const char* platform : {"ios", "android"}) {
    SCOPED_TRACE(platform);
    engine::NullRenderer renderer;
    engine::Engine engine(renderer);
    // Both platforms' ids contain "secret", so the search at the end would notice either of them
    // in a row.
    engine.settings() =
        engine::Settings::fromText(std::string(R"({"platform": ")") + platform +
                                       R"(", "achievement_x2multiplier_ios": "ach.secret.x2",)"
                                       R"( "achievement_x2multiplier_android": "CgkIsecretX2"})",
                                   "test");
    engine::PlatformServices services(engine, "");
    // The ids are initialised from the settings before the titles are handed over and before the
    // id is read below, so all of them refer to the same platform's achievement.
    PlayerServicesManager::initializeIds(engine.settings(), services.platform());
    services.nameAchievements(PlayerServicesManager::achievementTitles());
    const std::string& id = PlayerServicesManager::ACHIEVEMENT_X2MULTIPLIER;
    // A few frames run after the sign-in and again after the window is asked for, before the
    // window is read.
    auto frames = [&] {
      for (int i = 0; i < 4; ++i) engine.runFrame(false);
    };
    const engine::ServiceWindow* window = nullptr;
    if (services.platform() == Platform::IOS) {
      services.gameCenter->authenticateLocalPlayer();
      frames();
      // Reported before the window opens, so the row can be expected to read as complete.
      services.gameCenter->reportAchievement(id, 100);
      services.gameCenter->showAchievementsView();
      frames();
      window = dynamic_cast<engine::StandInGameCenter&>(*services.gameCenter).window();
    } else {
      services.playGames->start();
      frames();
      services.playGames->unlockAchievement(id);
      services.playGames->showAchievements();
      frames();
      window = dynamic_cast<engine::StandInPlayGames&>(*services.playGames).window();
    }
    // An ASSERT, because the lines below dereference the window.
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->rows, std::vector<std::string>{"x2 multiplier reached  complete"});
    for (const std::string& row : window->rows) EXPECT_EQ(row.find("secret"), std::string::npos);
  }
}
