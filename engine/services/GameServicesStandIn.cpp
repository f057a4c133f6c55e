#include "engine/services/GameServicesStandIn.h"

#include <algorithm>
#include <climits>

#include "engine/core/Log.h"
#include "engine/services/Platform.h"

namespace engine {
namespace {
// An empty folder must give an empty path; joining it would give "/" plus the file name, a file at
// the file system's root.
std::string bookPath(const std::string& dataDir, const char* file) {
  return dataDir.empty() ? std::string() : dataDir + "/" + file;
}
}  // namespace

// ---- ServiceWindowHost ----

bool ServiceWindowHost::openWindow(ServiceWindow w, std::function<void()> onClose) {
  // A second window is refused and its onClose dropped, so the open window keeps its own handler.
  // The false result lets the caller hold back its opened event.
  if (window_) {
    log("game services: a window is already open; ", w.title, " not opened");
    return false;
  }
  window_ = std::move(w);
  onClose_ = std::move(onClose);
  windowChanged.fire();
  return true;
}

void ServiceWindowHost::closeWindow() {
  if (!window_) return;
  window_.reset();
  // The handler is moved out and the window cleared before any outside code runs. A windowChanged
  // listener or the handler itself can then open a new window without this call wiping its
  // handler, and a nested close finds nothing to run twice.
  auto onClose = std::move(onClose_);
  onClose_ = nullptr;
  windowChanged.fire();
  if (onClose) onClose();
}

// ---- UnsupportedGameCenter ----

namespace {
void noGameCenter(const char* call) {
  log("game center: not on this platform; ", call, " ignored");
}
void neverStarted(const char* call) {
  log("play games: the service was never started; ", call, " ignored");
}
}  // namespace

void UnsupportedGameCenter::authenticateLocalPlayer() {
  noGameCenter("authenticate");
}
void UnsupportedGameCenter::loadScores(const std::string&) {
  noGameCenter("load scores");
}
void UnsupportedGameCenter::showLeaderboardView(const std::string&) {
  noGameCenter("leaderboard view");
}
void UnsupportedGameCenter::showAchievementsView() {
  noGameCenter("achievements view");
}
void UnsupportedGameCenter::reportScore(const std::string&, int) {
  noGameCenter("score report");
}
void UnsupportedGameCenter::reportAchievement(const std::string&, double) {
  noGameCenter("achievement report");
}
void UnsupportedGameCenter::showAchievementBanners(bool) {
  noGameCenter("achievement banners");
}

// ---- NeverStartedPlayGames ----

void NeverStartedPlayGames::start() {
  neverStarted("start");
}
void NeverStartedPlayGames::signIn() {
  neverStarted("sign-in request");
}
void NeverStartedPlayGames::submitScore(const std::string&, long long, bool) {
  neverStarted("score");
}
void NeverStartedPlayGames::unlockAchievement(const std::string&) {
  neverStarted("achievement unlock");
}
void NeverStartedPlayGames::showLeaderboard(const std::string&, int, int) {
  neverStarted("leaderboard window");
}
void NeverStartedPlayGames::showAchievements() {
  neverStarted("achievements window");
}

// ---- StandInGameCenter ----

GameCenterOutcomes GameCenterOutcomes::fromSettings(const Settings& s) {
  GameCenterOutcomes o;
  // The struct's initial values are passed as the fallbacks, so these defaults are written in one
  // place.
  o.supported = s.getBool("gamecenter_supported", o.supported);
  o.enabled = s.getBool("gamecenter_enabled", o.enabled);
  o.authSucceeds = settingChoice(s, "gamecenter_auth", {"succeed", "fail"}, 0) == 0;
  o.bannersAvailable = s.getBool("gamecenter_banners", o.bannersAvailable);
  return o;
}

StandInGameCenter::StandInGameCenter(GameCenterOutcomes outcomes, AnswerPoster post,
                                     const std::string& dataDir)
    : outcomes_(outcomes),
      answers_(std::move(post)),
      book_(bookPath(dataDir, "gamecenter_standin.json")) {}

void StandInGameCenter::authenticateLocalPlayer() {
  answers_.post([this] {
    // Availability comes first, so a disabled service gives that reason even when gamecenter_auth
    // is "succeed". Neither failure resets authenticated_.
    if (!isAvailable()) {
      dispatchEvent(AUTH_FAILED, "Game Center is not available on this device");
    } else if (!outcomes_.authSucceeds) {
      dispatchEvent(AUTH_FAILED, "The local player could not be authenticated");
    } else {
      authenticated_ = true;
      dispatchEvent(AUTH_SUCCEEDED);
    }
  });
}

void StandInGameCenter::loadScores(const std::string& leaderboardId) {
  answers_.post([this, leaderboardId] {
    auto rec = std::make_shared<LeaderboardScores>();
    rec->leaderboardId = leaderboardId;
    rec->scores = book_.scores(leaderboardId);
    dispatchEvent(SCORES_LOADED, EventData::record(rec));
  });
}

// `make` runs with the answer, so the rows show the book as it is at opening, not at the request.
// The event names are held as bare pointers until the window closes, so callers must pass strings
// that live that long, such as the class constants.
void StandInGameCenter::openView(std::function<ServiceWindow()> make, const char* opened,
                                 const char* closed) {
  answers_.post([this, make = std::move(make), opened, closed] {
    // A refused window fires neither the opened nor the closed event.
    if (openWindow(make(), [this, closed] { dispatchEvent(closed); })) dispatchEvent(opened);
  });
}

void StandInGameCenter::showLeaderboardView(const std::string& leaderboardId) {
  openView([this, leaderboardId] { return book_.leaderboardWindow(leaderboardId); },
           LEADERBOARD_VIEW_OPENED, LEADERBOARD_VIEW_CLOSED);
}

void StandInGameCenter::showAchievementsView() {
  openView([this] { return book_.achievementsWindow(); }, ACHIEVEMENTS_VIEW_OPENED,
           ACHIEVEMENTS_VIEW_CLOSED);
}

void StandInGameCenter::reportScore(const std::string& leaderboardId, int score) {
  answers_.post([this, leaderboardId, score] {
    // Checked when the answer runs, not at the call, so a report made while authentication is
    // still pending succeeds if that answer arrives first.
    if (!authenticated_) {
      dispatchEvent(SCORE_REPORT_FAILED, "The local player is not authenticated");
      return;
    }
    book_.submit(leaderboardId, kPlayerId, score);
    log("game center (stand-in): score ", score, " reported to ", redact(leaderboardId));
    dispatchEvent(SCORE_REPORT_SUCCEEDED, leaderboardId);
  });
}

void StandInGameCenter::reportAchievement(const std::string& achievementId, double percent) {
  answers_.post([this, achievementId, percent] {
    if (!authenticated_) {
      dispatchEvent(ACHIEVEMENT_REPORT_FAILED, "The local player is not authenticated");
      return;
    }
    book_.setAchievement(achievementId, percent);
    dispatchEvent(ACHIEVEMENT_REPORT_SUCCEEDED, achievementId);
  });
}

bool StandInGameCenter::areAchievementBannersAvailable() const {
  return isAvailable() && outcomes_.bannersAvailable;
}

void StandInGameCenter::showAchievementBanners(bool on) {
  // Asking for banners while they are unavailable leaves them off, and the request is not
  // remembered for later.
  banners_ = on && areAchievementBannersAvailable();
}

// ---- StandInPlayGames ----

PlayGamesOutcomes PlayGamesOutcomes::fromSettings(const Settings& s) {
  PlayGamesOutcomes o;
  o.startStatus = s.getInt("playgames_start_status", o.startStatus);
  o.silentSignInPossible = s.getBool("playgames_silent_sign_in", o.silentSignInPossible);
  // Must stay in the order of the names passed to settingChoice, whose result is the index:
  // "cancel" is entry 2 and picks SignIn::Cancel.
  static constexpr SignIn kByIndex[] = {SignIn::Succeed, SignIn::Fail, SignIn::Cancel};
  o.signIn = kByIndex[settingChoice(s, "playgames_sign_in", {"succeed", "fail", "cancel"}, 0)];
  return o;
}

StandInPlayGames::StandInPlayGames(PlayGamesOutcomes outcomes, AnswerPoster post,
                                   const std::string& dataDir)
    : outcomes_(outcomes),
      answers_(std::move(post)),
      book_(bookPath(dataDir, "playgames_standin.json")) {}

PlayGamesPlayer StandInPlayGames::standInPlayer() {
  PlayGamesPlayer p;
  p.displayName = "Stand-in Player";
  p.id = "standin-playgames-player";
  p.title = "Newcomer";
  p.xp = 0;
  p.currentLevel = 1;
  p.currentLevelMinXp = 0;
  p.currentLevelMaxXp = 5000;
  p.nextLevel = 2;
  return p;
}

void StandInPlayGames::start() {
  // Refuses a second start both while the first answer is pending and after it succeeded. A
  // nonzero status leaves both flags false, so the game can try again.
  if (started_ || starting_) {
    log("play games (stand-in): already started");
    return;
  }
  starting_ = true;
  answers_.post([this] {
    starting_ = false;
    started_ = outcomes_.startStatus == 0;
    dispatchEvent(START_REPORT, outcomes_.startStatus);
    if (!started_) return;
    // Each step posts the next, which keeps the order start report, silent attempt, login.
    answers_.post([this] {
      const bool possible = outcomes_.silentSignInPossible;
      dispatchEvent(SILENT_SIGN_IN_ATTEMPT, possible ? 1 : 0);
      if (possible) answers_.post([this] { login(); });
    });
  });
}

void StandInPlayGames::login() {
  signedIn_ = true;
  dispatchEvent(LOGIN, EventData::record(std::make_shared<PlayGamesPlayer>(standInPlayer())));
}

void StandInPlayGames::signIn() {
  if (!started_) {
    log("play games (stand-in): sign-in asked before the service started; ignored");
    return;
  }
  answers_.post([this] {
    switch (outcomes_.signIn) {
      case PlayGamesOutcomes::SignIn::Succeed:
        login();
        break;
      case PlayGamesOutcomes::SignIn::Fail:
        dispatchEvent(LOGIN_ERROR, "Sign-in failed (stand-in)");
        break;
      case PlayGamesOutcomes::SignIn::Cancel:
        dispatchEvent(LOGIN_CANCELED, "Sign-in cancelled by the player (stand-in)");
        break;
    }
  });
}

// Returns true when the caller must give up. Callers ask at the call itself, so a score sent while
// the login is still pending is dropped, not queued.
bool StandInPlayGames::needsSignIn(const char* what) const {
  if (signedIn_) return false;
  log("play games (stand-in): not signed in; ", what, " ignored");
  return true;
}

void StandInPlayGames::submitScore(const std::string& leaderboardId, long long score,
                                   bool immediate) {
  if (needsSignIn("score")) return;
  // Clamped because a plain cast could turn a huge score into an unrelated number: with a 32-bit
  // int, 3000000000 is kept as 2147483647. The log line below still shows the unclamped score.
  const int kept = static_cast<int>(std::clamp<long long>(score, INT_MIN, INT_MAX));
  book_.submit(leaderboardId, standInPlayer().id, kept);
  log("play games (stand-in): score ", score, " submitted to ", redact(leaderboardId));
}

void StandInPlayGames::unlockAchievement(const std::string& achievementId) {
  if (needsSignIn("achievement unlock")) return;
  // An unlock carries no percentage, so it is stored as fully complete.
  book_.setAchievement(achievementId, 100);
}

void StandInPlayGames::showLeaderboard(const std::string& leaderboardId, int, int) {
  if (needsSignIn("leaderboard window")) return;
  answers_.post([this, leaderboardId] {
    // There is no opened event to hold back here, so the result is unused; if another window is
    // open, no dismissal follows for this request.
    openWindow(book_.leaderboardWindow(leaderboardId),
               [this] { dispatchEvent(LEADERBOARD_DISMISSED); });
  });
}

void StandInPlayGames::showAchievements() {
  if (needsSignIn("achievements window")) return;
  answers_.post([this] {
    openWindow(book_.achievementsWindow(), [this] { dispatchEvent(ACHIEVEMENTS_DISMISSED); });
  });
}

}  // namespace engine
