#pragma once
// GameServices: the two phone platforms' game services behind one interface each.
//
//  - GameCenter: the iOS service. Supported and available tests, authentication of the local
//    player, a leaderboard's scores, score and achievement reports, the leaderboard and
//    achievements views, achievement banners.
//  - PlayGames: the Android service. Start with a status report, a silent sign-in attempt,
//    sign-in with login, error and cancel reports, score submission, achievement unlocks and
//    the leaderboard and achievements windows.
//
// Both are event dispatchers: the game listens for the events named below. Every answer to a
// call arrives on a later frame (see Answers.h); a window's close comes from the player's touch.
// Implementations (GameServicesStandIn.h, GameServicesFake.h): the desktop's unsupported Game
// Center and never-started Play Games, the working stand-ins chosen by the setting `platform`,
// and scriptable fakes for tests.
#include <string>
#include <vector>

#include "engine/core/Events.h"

namespace engine {

// One row of a leaderboard.
struct LeaderboardScore {
  std::string playerId;
  int score = 0;
};

// The datum of GameCenter's "gcScoresLoaded".
struct LeaderboardScores {
  std::string leaderboardId;
  std::vector<LeaderboardScore> scores;  // best first
};

// The datum of PlayGames' "pgLogin": the signed-in player.
struct PlayGamesPlayer {
  std::string displayName;
  std::string id;
  std::string title;
  long long xp = 0;
  int currentLevel = 1;
  long long currentLevelMinXp = 0;
  long long currentLevelMaxXp = 0;
  int nextLevel = 2;
};

// A window a stand-in shows for the platform's own leaderboard or achievements window: the
// native layer draws it with a close button, which calls close on the stand-in.
struct ServiceWindow {
  std::string title;
  std::vector<std::string> rows;
};

class GameCenter : public EventDispatcher {
 public:
  static constexpr const char* AUTH_SUCCEEDED = "gcAuthenticationSucceeded";
  static constexpr const char* AUTH_FAILED = "gcAuthenticationFailed";  // text: the reason
  static constexpr const char* SCORES_LOADED = "gcScoresLoaded";        // LeaderboardScores
  static constexpr const char* LEADERBOARD_VIEW_OPENED = "gcLeaderboardViewOpened";
  static constexpr const char* LEADERBOARD_VIEW_CLOSED = "gcLeaderboardViewClosed";
  static constexpr const char* ACHIEVEMENTS_VIEW_OPENED = "gcAchievementsViewOpened";
  static constexpr const char* ACHIEVEMENTS_VIEW_CLOSED = "gcAchievementsViewClosed";
  static constexpr const char* SCORE_REPORT_SUCCEEDED = "gcScoreReportSucceeded";  // text: id
  static constexpr const char* SCORE_REPORT_FAILED = "gcScoreReportFailed";        // text: reason
  static constexpr const char* ACHIEVEMENT_REPORT_SUCCEEDED = "gcAchievementReportSucceeded";
  static constexpr const char* ACHIEVEMENT_REPORT_FAILED = "gcAchievementReportFailed";

  // The platform has the service at all.
  virtual bool isSupported() const = 0;
  // The service is switched on on this device (it may still need authentication).
  virtual bool isAvailable() const = 0;
  // Answers AUTH_SUCCEEDED (the player id is then set) or AUTH_FAILED.
  virtual void authenticateLocalPlayer() = 0;
  virtual bool isAuthenticated() const = 0;
  // The authenticated local player's id; empty before authentication.
  virtual std::string localPlayerId() const = 0;
  // Answers SCORES_LOADED.
  virtual void loadScores(const std::string& leaderboardId) = 0;
  // Opens the view: LEADERBOARD_VIEW_OPENED, later LEADERBOARD_VIEW_CLOSED.
  virtual void showLeaderboardView(const std::string& leaderboardId) = 0;
  // Opens the view: ACHIEVEMENTS_VIEW_OPENED, later ACHIEVEMENTS_VIEW_CLOSED.
  virtual void showAchievementsView() = 0;
  // Answers SCORE_REPORT_SUCCEEDED or SCORE_REPORT_FAILED.
  virtual void reportScore(const std::string& leaderboardId, int score) = 0;
  // `percent` in 0..100. Answers ACHIEVEMENT_REPORT_SUCCEEDED or ACHIEVEMENT_REPORT_FAILED.
  virtual void reportAchievement(const std::string& achievementId, double percent) = 0;
  virtual bool areAchievementBannersAvailable() const = 0;
  // Shows a banner when an achievement is completed.
  virtual void showAchievementBanners(bool on) = 0;
};

class PlayGames : public EventDispatcher {
 public:
  static constexpr const char* START_REPORT = "pgStartReport";  // number: status, 0 = started
  // number: 1 when a silent sign-in is possible (a login report follows), 0 when not.
  static constexpr const char* SILENT_SIGN_IN_ATTEMPT = "pgSilentSignInAttempt";
  static constexpr const char* LOGIN = "pgLogin";                   // PlayGamesPlayer
  static constexpr const char* LOGIN_ERROR = "pgLoginError";        // text: message
  static constexpr const char* LOGIN_CANCELED = "pgLoginCanceled";  // text: message
  static constexpr const char* LEADERBOARD_DISMISSED = "pgLeaderboardDismissed";
  static constexpr const char* ACHIEVEMENTS_DISMISSED = "pgAchievementsDismissed";

  // Answers START_REPORT; with status 0 a SILENT_SIGN_IN_ATTEMPT follows on a later frame,
  // and, when it was possible, a LOGIN after it.
  virtual void start() = 0;
  // Answers LOGIN, LOGIN_ERROR or LOGIN_CANCELED once the service has started.
  virtual void signIn() = 0;
  virtual bool isSignedIn() const = 0;
  // The signed-in player's id; empty when not signed in.
  virtual std::string playerId() const = 0;
  // Submits `score`; `immediate` asks the service to send it at once rather than batched.
  virtual void submitScore(const std::string& leaderboardId, long long score, bool immediate) = 0;
  virtual void unlockAchievement(const std::string& achievementId) = 0;
  // Opens the leaderboard window over `timeSpan` (0 daily, 1 weekly, 2 all time) for the
  // `collection` (0 social, 1 public); LEADERBOARD_DISMISSED when it closes.
  virtual void showLeaderboard(const std::string& leaderboardId, int timeSpan, int collection) = 0;
  // ACHIEVEMENTS_DISMISSED when it closes.
  virtual void showAchievements() = 0;
};

}  // namespace engine
