#pragma once
// PlayerServicesManager: the game's use of the platform's game service, Game Center on iOS and
// Play Games everywhere else: the one leaderboard and six achievements, their windows, score
// and achievement reports. The operations are static; an instance is made after each
// successful platform login to hear Game Center's view and report events (a Game Center
// player's banner hides while a Game Center view is open).
//
// The ids are settings chosen by platform at start-up (initializeIds): "<key>_ios" on iOS and
// "<key>_android" elsewhere (README, "Settings of the phone services").
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Events.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Settings.h"
#include "engine/services/Platform.h"

class PlayerServicesManager : public engine::Object {
 public:
  static constexpr const char* GAMECENTER_PLAYER = "GameCenterPlayer";
  static constexpr const char* GAMESERVICES_PLAYER = "GameServicesPlayer";

  static inline std::string LEADERBOARD_HIGHBALLER;
  static inline std::string ACHIEVEMENT_FIRSTTUTPASSED;
  static inline std::string ACHIEVEMENT_X2MULTIPLIER;
  static inline std::string ACHIEVEMENT_X3MULTIPLIER;
  static inline std::string ACHIEVEMENT_X4MULTIPLIER;
  static inline std::string ACHIEVEMENT_SMULTIPLIER;
  static inline std::string ACHIEVEMENT_MAXLEVELREACHED;

  // Reads the ids for `platform` from the settings.
  static void initializeIds(const engine::Settings& settings, engine::Platform platform);
  // The id of the achievement constant named `name` ("ACHIEVEMENT_X2MULTIPLIER", ...), or null.
  static const std::string* achievementId(std::string_view name);
  // Each achievement's id (as initializeIds set it) and the title a player reads for it.
  static std::vector<std::pair<std::string, std::string>> achievementTitles();

  // Opens the leaderboard window, or starts the platform's sign-in when not signed in.
  static void showLeaderboard(const std::string& leaderboard);
  // Opens the achievements window, or starts the platform's sign-in.
  static void showAchievements();
  // Submits `score` to LEADERBOARD_HIGHBALLER (iOS: where Game Center is supported; elsewhere:
  // while signed in); otherwise the log line "player not logged in to any game service!".
  static void reportHighScore(int score);
  // Reports the achievement complete, under the same rule.
  static void unlockAchievement(const std::string& achievement);

  explicit PlayerServicesManager(std::string serviceType);
  ~PlayerServicesManager() override;
  PlayerServicesManager(const PlayerServicesManager&) = delete;
  PlayerServicesManager& operator=(const PlayerServicesManager&) = delete;

  const std::string serviceType;

 private:
  void onViewOpened(const engine::Event& e);
  void onViewClosed(const engine::Event& e);
  void onReport(const engine::Event& e);
};
