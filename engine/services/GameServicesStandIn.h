#pragma once
// The desktop's game services.
//
//  - UnsupportedGameCenter: Game Center where there is none (every platform but iOS):
//    unsupported, unavailable; a call writes a log line and reports nothing.
//  - NeverStartedPlayGames: Play Games as the desktop has it (platform "other", and iOS):
//    never started, never signed in; a sign-in request writes a log line and reports nothing.
//  - StandInGameCenter / StandInPlayGames: working stand-ins of the two platforms, chosen by
//    the setting `platform`. Their outcomes come from settings (README, "Settings"); they
//    keep scores and achievements in the data folder (ScoreBook) and open a ServiceWindow for
//    the platform's leaderboard and achievements windows, which the native layer draws with a
//    close button.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Settings.h"
#include "engine/services/Answers.h"
#include "engine/services/GameServices.h"
#include "engine/services/ScoreBook.h"

namespace engine {

// The window a stand-in has open, if any. close() runs the close handler given at open.
class ServiceWindowHost {
 public:
  const ServiceWindow* window() const { return window_ ? &*window_ : nullptr; }
  // Closes the open window (the close button); nothing when none is open.
  void closeWindow();
  // Fired when a window opens or closes.
  Notifier<> windowChanged;

 protected:
  bool openWindow(ServiceWindow w, std::function<void()> onClose);

 private:
  std::optional<ServiceWindow> window_;
  std::function<void()> onClose_;
};

class UnsupportedGameCenter : public GameCenter {
 public:
  bool isSupported() const override { return false; }
  bool isAvailable() const override { return false; }
  void authenticateLocalPlayer() override;
  bool isAuthenticated() const override { return false; }
  std::string localPlayerId() const override { return {}; }
  void loadScores(const std::string&) override;
  void showLeaderboardView(const std::string&) override;
  void showAchievementsView() override;
  void reportScore(const std::string&, int) override;
  void reportAchievement(const std::string&, double) override;
  bool areAchievementBannersAvailable() const override { return false; }
  void showAchievementBanners(bool) override;
};

class NeverStartedPlayGames : public PlayGames {
 public:
  void start() override;
  void signIn() override;
  bool isSignedIn() const override { return false; }
  std::string playerId() const override { return {}; }
  void submitScore(const std::string&, long long, bool) override;
  void unlockAchievement(const std::string&) override;
  void showLeaderboard(const std::string&, int, int) override;
  void showAchievements() override;
};

// What the Game Center stand-in answers (settings gamecenter_*).
struct GameCenterOutcomes {
  bool supported = true;
  bool enabled = true;
  bool authSucceeds = true;
  bool bannersAvailable = true;
  static GameCenterOutcomes fromSettings(const Settings& s);
};

class StandInGameCenter : public GameCenter, public ServiceWindowHost {
 public:
  static constexpr const char* kPlayerId = "G:standin-player";
  // `dataDir` empty: scores kept in memory only.
  StandInGameCenter(GameCenterOutcomes outcomes, AnswerPoster post, const std::string& dataDir);

  bool isSupported() const override { return outcomes_.supported; }
  bool isAvailable() const override { return outcomes_.supported && outcomes_.enabled; }
  void authenticateLocalPlayer() override;
  bool isAuthenticated() const override { return authenticated_; }
  std::string localPlayerId() const override { return authenticated_ ? kPlayerId : ""; }
  void loadScores(const std::string& leaderboardId) override;
  void showLeaderboardView(const std::string& leaderboardId) override;
  void showAchievementsView() override;
  void reportScore(const std::string& leaderboardId, int score) override;
  void reportAchievement(const std::string& achievementId, double percent) override;
  bool areAchievementBannersAvailable() const override;
  void showAchievementBanners(bool on) override;
  bool achievementBannersOn() const { return banners_; }
  const ScoreBook& book() const { return book_; }
  ScoreBook& book() { return book_; }

 private:
  void openView(std::function<ServiceWindow()> make, const char* opened, const char* closed);
  GameCenterOutcomes outcomes_;
  AnswerChannel answers_;
  ScoreBook book_;
  bool authenticated_ = false;
  bool banners_ = false;
};

// What the Play Games stand-in answers (settings playgames_*).
struct PlayGamesOutcomes {
  enum class SignIn { Succeed, Fail, Cancel };
  int startStatus = 0;
  bool silentSignInPossible = true;
  SignIn signIn = SignIn::Succeed;
  static PlayGamesOutcomes fromSettings(const Settings& s);
};

class StandInPlayGames : public PlayGames, public ServiceWindowHost {
 public:
  StandInPlayGames(PlayGamesOutcomes outcomes, AnswerPoster post, const std::string& dataDir);
  static PlayGamesPlayer standInPlayer();

  void start() override;
  void signIn() override;
  bool isSignedIn() const override { return signedIn_; }
  std::string playerId() const override { return signedIn_ ? standInPlayer().id : ""; }
  void submitScore(const std::string& leaderboardId, long long score, bool immediate) override;
  void unlockAchievement(const std::string& achievementId) override;
  void showLeaderboard(const std::string& leaderboardId, int timeSpan, int collection) override;
  void showAchievements() override;
  const ScoreBook& book() const { return book_; }
  ScoreBook& book() { return book_; }

 private:
  bool needsSignIn(const char* what) const;
  void login();
  PlayGamesOutcomes outcomes_;
  AnswerChannel answers_;
  ScoreBook book_;
  bool started_ = false;
  bool starting_ = false;
  bool signedIn_ = false;
};

}  // namespace engine
