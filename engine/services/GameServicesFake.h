#pragma once
// Scriptable fakes of the two game services, for the game's tests. Each records the calls it
// gets (calls(), one short line each) and answers from a script: a queue of outcomes taken one
// per call, on a later frame through the poster like the real services. A call with nothing
// scripted gets no answer. Tests fire the player's own doings (closing a window) with the
// close helpers, or any event with dispatchEvent.
#include <deque>
#include <string>
#include <vector>

#include "engine/services/Answers.h"
#include "engine/services/GameServices.h"

namespace engine {

class FakeGameCenter : public GameCenter {
 public:
  explicit FakeGameCenter(AnswerPoster post) : answers_(std::move(post)) {}

  bool supported = true;
  bool available = true;
  bool bannersAvailable = true;
  // One answer per authenticateLocalPlayer(): true succeeds (as `playerId`), false fails.
  std::deque<bool> authAnswers;
  std::string playerId = "G:fake-player";
  // One answer per report: true succeeds, false fails. Empty: reports succeed.
  std::deque<bool> reportAnswers;

  const std::vector<std::string>& calls() const { return calls_; }
  bool bannersOn() const { return bannersOn_; }
  // The player closes the open view (fires its closed event at once).
  void closeLeaderboardView() { dispatchEvent(LEADERBOARD_VIEW_CLOSED); }
  void closeAchievementsView() { dispatchEvent(ACHIEVEMENTS_VIEW_CLOSED); }

  bool isSupported() const override { return supported; }
  bool isAvailable() const override { return available; }
  void authenticateLocalPlayer() override;
  bool isAuthenticated() const override { return authenticated_; }
  std::string localPlayerId() const override { return authenticated_ ? playerId : ""; }
  void loadScores(const std::string& leaderboardId) override;
  void showLeaderboardView(const std::string& leaderboardId) override;
  void showAchievementsView() override;
  void reportScore(const std::string& leaderboardId, int score) override;
  void reportAchievement(const std::string& achievementId, double percent) override;
  bool areAchievementBannersAvailable() const override { return bannersAvailable; }
  void showAchievementBanners(bool on) override;

 private:
  void report(const char* ok, const char* failed, const std::string& id);
  AnswerChannel answers_;
  std::vector<std::string> calls_;
  bool authenticated_ = false;
  bool bannersOn_ = false;
};

class FakePlayGames : public PlayGames {
 public:
  enum class SignIn { Succeed, Fail, Cancel };
  explicit FakePlayGames(AnswerPoster post) : answers_(std::move(post)) {}

  // One status per start(); 0 starts the service and reports the silent attempt.
  std::deque<int> startAnswers;
  bool silentSignInPossible = false;
  // One outcome per signIn() (only once started, as the real service).
  std::deque<SignIn> signInAnswers;
  PlayGamesPlayer player{"Fake Player", "fake-playgames-player", "Tester", 10, 1, 0, 100, 2};
  // Signs the player in or out at once, without reports.
  void setSignedIn(bool on) { signedIn_ = on; }

  const std::vector<std::string>& calls() const { return calls_; }
  void dismissLeaderboard() { dispatchEvent(LEADERBOARD_DISMISSED); }
  void dismissAchievements() { dispatchEvent(ACHIEVEMENTS_DISMISSED); }

  void start() override;
  void signIn() override;
  bool isSignedIn() const override { return signedIn_; }
  std::string playerId() const override { return signedIn_ ? player.id : ""; }
  void submitScore(const std::string& leaderboardId, long long score, bool immediate) override;
  void unlockAchievement(const std::string& achievementId) override;
  void showLeaderboard(const std::string& leaderboardId, int timeSpan, int collection) override;
  void showAchievements() override;

 private:
  void login();
  AnswerChannel answers_;
  std::vector<std::string> calls_;
  bool started_ = false;
  bool signedIn_ = false;
};

}  // namespace engine
