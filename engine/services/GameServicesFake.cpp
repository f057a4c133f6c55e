/*
 * Records the game's requests as short text lines and answers them through the poster from
 * scripted outcomes, so a test decides what the game hears. An outcome leaves its queue at the
 * moment of the call, while the state change and the event wait for the posted answer; a test
 * therefore fills the queues before calling. Play Games sign-in also needs an earlier start
 * answered with status 0.
 */
#include "engine/services/GameServicesFake.h"

namespace engine {
namespace {
// Takes the oldest entry. On an empty script it returns false and leaves `out` untouched, so the
// caller's initial value can serve as a default.
template <class T>
bool take(std::deque<T>& script, T& out) {
  if (script.empty()) return false;
  out = script.front();
  script.pop_front();
  return true;
}
}  // namespace

// ---- FakeGameCenter ----

void FakeGameCenter::authenticateLocalPlayer() {
  calls_.push_back("authenticate");
  bool ok = false;
  if (!take(authAnswers, ok)) return;
  answers_.post([this, ok] {
    // Set before the dispatch, so a listener asking for localPlayerId() already gets the id. A
    // scripted failure also clears an earlier success.
    authenticated_ = ok;
    if (ok)
      dispatchEvent(AUTH_SUCCEEDED);
    else
      dispatchEvent(AUTH_FAILED, "scripted failure");
  });
}

void FakeGameCenter::loadScores(const std::string& leaderboardId) {
  calls_.push_back("loadScores " + leaderboardId);
  answers_.post([this, leaderboardId] {
    // The record names the board but carries no rows, whatever was reported before.
    auto rec = std::make_shared<LeaderboardScores>();
    rec->leaderboardId = leaderboardId;
    dispatchEvent(SCORES_LOADED, EventData::record(rec));
  });
}

void FakeGameCenter::showLeaderboardView(const std::string& leaderboardId) {
  calls_.push_back("showLeaderboardView " + leaderboardId);
  answers_.post([this] { dispatchEvent(LEADERBOARD_VIEW_OPENED); });
}

void FakeGameCenter::showAchievementsView() {
  calls_.push_back("showAchievementsView");
  answers_.post([this] { dispatchEvent(ACHIEVEMENTS_VIEW_OPENED); });
}

void FakeGameCenter::report(const char* ok, const char* failed, const std::string& id) {
  bool succeed = true;
  // The result is ignored on purpose: with an empty script `succeed` stays true, whereas an
  // unscripted authentication gets no answer.
  take(reportAnswers, succeed);
  answers_.post([this, succeed, ok, failed, id] {
    if (succeed)
      dispatchEvent(ok, id);
    else
      dispatchEvent(failed, "scripted failure");
  });
}

void FakeGameCenter::reportScore(const std::string& leaderboardId, int score) {
  calls_.push_back("reportScore " + leaderboardId + " " + std::to_string(score));
  report(SCORE_REPORT_SUCCEEDED, SCORE_REPORT_FAILED, leaderboardId);
}

void FakeGameCenter::reportAchievement(const std::string& achievementId, double percent) {
  // The cast drops the fraction, so 99.9 is recorded as 99.
  calls_.push_back("reportAchievement " + achievementId + " " +
                   std::to_string(static_cast<int>(percent)));
  report(ACHIEVEMENT_REPORT_SUCCEEDED, ACHIEVEMENT_REPORT_FAILED, achievementId);
}

void FakeGameCenter::showAchievementBanners(bool on) {
  calls_.push_back(on ? "showAchievementBanners on" : "showAchievementBanners off");
  bannersOn_ = on;
}

// ---- FakePlayGames ----

void FakePlayGames::start() {
  calls_.push_back("start");
  int status = 0;
  if (!take(startAnswers, status)) return;
  answers_.post([this, status] {
    started_ = status == 0;
    dispatchEvent(START_REPORT, status);
    if (!started_) return;
    // Posted from inside the start answer, so the attempt follows the report and the login follows
    // the attempt. silentSignInPossible is read when this runs, not at start().
    answers_.post([this] {
      dispatchEvent(SILENT_SIGN_IN_ATTEMPT, silentSignInPossible ? 1 : 0);
      if (silentSignInPossible) answers_.post([this] { login(); });
    });
  });
}

void FakePlayGames::login() {
  signedIn_ = true;
  dispatchEvent(LOGIN, EventData::record(std::make_shared<PlayGamesPlayer>(player)));
}

void FakePlayGames::signIn() {
  calls_.push_back("signIn");
  SignIn outcome{};
  // started_ is tested first, so a sign-in made too early leaves its scripted outcome in the queue
  // for a later call.
  if (!started_ || !take(signInAnswers, outcome)) return;
  answers_.post([this, outcome] {
    if (outcome == SignIn::Succeed)
      login();
    else if (outcome == SignIn::Fail)
      dispatchEvent(LOGIN_ERROR, "scripted error");
    else
      dispatchEvent(LOGIN_CANCELED, "scripted cancel");
  });
}

void FakePlayGames::submitScore(const std::string& leaderboardId, long long score, bool immediate) {
  calls_.push_back("submitScore " + leaderboardId + " " + std::to_string(score) +
                   (immediate ? " immediate" : ""));
}

void FakePlayGames::unlockAchievement(const std::string& achievementId) {
  calls_.push_back("unlockAchievement " + achievementId);
}

void FakePlayGames::showLeaderboard(const std::string& leaderboardId, int timeSpan,
                                    int collection) {
  calls_.push_back("showLeaderboard " + leaderboardId + " " + std::to_string(timeSpan) + " " +
                   std::to_string(collection));
}

void FakePlayGames::showAchievements() {
  calls_.push_back("showAchievements");
}

}  // namespace engine
