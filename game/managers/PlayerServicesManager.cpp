/*
 * Connects the game to the player's game service: Game Center on iOS, Play Games on other
 * platforms. The ids are static strings that initializeIds fills from the settings, so it has to
 * run before scores are sent or ids looked up. The static methods choose the service at call time:
 * a window request from a signed-out player starts the sign-in instead, while a refused score or
 * achievement is just logged. An instance adds the Game Center listeners, which hide the ad banner
 * while a service window is open and log the results of reports.
 */
#include "game/managers/PlayerServicesManager.h"

#include "engine/core/Log.h"
#include "engine/services/GameServices.h"
#include "game/core/PlinkPlink.h"

using engine::GameCenter;
using engine::log;

namespace {

constexpr const char* kNotLoggedIn = "player not logged in to any game service!";

bool onIOS() {
  return PlinkPlink::platform == engine::Platform::IOS;
}

// Game Center answers a window only to an authenticated player.
bool gameCenterSignedIn(const GameCenter& gc) {
  // The order matters: authentication is queried only once Game Center is known to be available.
  return gc.isAvailable() && gc.isAuthenticated();
}

// One achievement under its different names: constant is what achievementId matches, key and iosId
// go to platformId, and field is the static string that receives the resulting id.
struct AchievementRow {
  const char* constant;
  const char* key;
  const char* iosId;
  std::string* field;
  // What the player reads in an achievements window.
  const char* title;
};

AchievementRow* achievementRows() {
  using P = PlayerServicesManager;
  // Built on the first call and kept. The rows point at the id strings and hold no copies, so they
  // show the ids as they are at the time of reading.
  static AchievementRow rows[] = {
      {"ACHIEVEMENT_FIRSTTUTPASSED", "achievement_firsttutpassed", "ach_passedFirstTutorial",
       &P::ACHIEVEMENT_FIRSTTUTPASSED, "First tutorial passed"},
      {"ACHIEVEMENT_X2MULTIPLIER", "achievement_x2multiplier", "ach_reachedX2Multiplier",
       &P::ACHIEVEMENT_X2MULTIPLIER, "x2 multiplier reached"},
      {"ACHIEVEMENT_X3MULTIPLIER", "achievement_x3multiplier", "ach_reachedX3Multiplier",
       &P::ACHIEVEMENT_X3MULTIPLIER, "x3 multiplier reached"},
      {"ACHIEVEMENT_X4MULTIPLIER", "achievement_x4multiplier", "ach_reachedX4Multiplier",
       &P::ACHIEVEMENT_X4MULTIPLIER, "x4 multiplier reached"},
      {"ACHIEVEMENT_SMULTIPLIER", "achievement_smultiplier", "ach_reachedSMultiplier",
       &P::ACHIEVEMENT_SMULTIPLIER, "S class multiplier reached"},
      {"ACHIEVEMENT_MAXLEVELREACHED", "achievement_maxlevelreached", "ach_maxLevelReached",
       &P::ACHIEVEMENT_MAXLEVELREACHED, "Top level reached"},
  };
  return rows;
}
// Must equal the number of rows above: the loops trust it, so a smaller value skips the last rows
// and a larger one reads past the array.
constexpr size_t kAchievements = 6;

}  // namespace

void PlayerServicesManager::initializeIds(const engine::Settings& settings,
                                          engine::Platform platform) {
  LEADERBOARD_HIGHBALLER =
      engine::platformId(settings, platform, "leaderboard_highballer", "plinkplink_lb");
  AchievementRow* rows = achievementRows();
  for (size_t i = 0; i < kAchievements; ++i)
    *rows[i].field = engine::platformId(settings, platform, rows[i].key, rows[i].iosId);
}

// Takes the constant's name, such as "ACHIEVEMENT_X2MULTIPLIER", and returns null for an unknown
// one. The pointer leads to the static string itself, so a later initializeIds shows through it.
const std::string* PlayerServicesManager::achievementId(std::string_view name) {
  AchievementRow* rows = achievementRows();
  for (size_t i = 0; i < kAchievements; ++i)
    if (name == rows[i].constant) return rows[i].field;
  return nullptr;
}

// Pairs of id and title in table order. The ids are copied, so a list made before initializeIds
// does not gain the ids afterwards.
std::vector<std::pair<std::string, std::string>> PlayerServicesManager::achievementTitles() {
  std::vector<std::pair<std::string, std::string>> out;
  AchievementRow* rows = achievementRows();
  for (size_t i = 0; i < kAchievements; ++i) out.emplace_back(*rows[i].field, rows[i].title);
  return out;
}

void PlayerServicesManager::showLeaderboard(const std::string& leaderboard) {
  if (onIOS()) {
    GameCenter* gc = PlinkPlink::gameCenter;
    if (!gc) return;
    if (gameCenterSignedIn(*gc)) {
      gc->loadScores(LEADERBOARD_HIGHBALLER);
      gc->showLeaderboardView(leaderboard);
    } else {
      // Starts the sign-in and no more: nothing here opens the window once the player is signed
      // in, so the request has to be made again.
      gc->authenticateLocalPlayer();
    }
    return;
  }
  engine::PlayGames* pg = PlinkPlink::playGames;
  if (!pg) return;
  if (pg->isSignedIn())
    pg->showLeaderboard(leaderboard, 2, 1);  // all time, public
  else
    pg->signIn();
}

void PlayerServicesManager::showAchievements() {
  if (onIOS()) {
    GameCenter* gc = PlinkPlink::gameCenter;
    if (!gc) return;
    if (gameCenterSignedIn(*gc))
      gc->showAchievementsView();
    else
      gc->authenticateLocalPlayer();
    return;
  }
  engine::PlayGames* pg = PlinkPlink::playGames;
  if (!pg) return;
  if (pg->isSignedIn())
    pg->showAchievements();
  else
    pg->signIn();
}

// A score that cannot be sent is logged and dropped. Unlike the window methods, this starts no
// sign-in and keeps nothing to send later.
void PlayerServicesManager::reportHighScore(int score) {
  if (onIOS()) {
    GameCenter* gc = PlinkPlink::gameCenter;
    if (gc && gc->isSupported())
      gc->reportScore(LEADERBOARD_HIGHBALLER, score);
    else
      log(kNotLoggedIn);
    return;
  }
  engine::PlayGames* pg = PlinkPlink::playGames;
  if (pg && pg->isSignedIn())
    pg->submitScore(LEADERBOARD_HIGHBALLER, score, true);  // sent at once
  else
    log(kNotLoggedIn);
}

// The text goes to the service unchanged; achievementId is not consulted here. On iOS the 100 is
// the percentage completed, so the achievement is reported as fully earned.
void PlayerServicesManager::unlockAchievement(const std::string& achievement) {
  if (onIOS()) {
    GameCenter* gc = PlinkPlink::gameCenter;
    if (gc && gc->isSupported())
      gc->reportAchievement(achievement, 100);
    else
      log(kNotLoggedIn);
    return;
  }
  engine::PlayGames* pg = PlinkPlink::playGames;
  if (pg && pg->isSignedIn())
    pg->unlockAchievement(achievement);
  else
    log(kNotLoggedIn);
}

PlayerServicesManager::PlayerServicesManager(std::string type) : serviceType(std::move(type)) {
  if (serviceType == GAMECENTER_PLAYER) {
    GameCenter* gc = PlinkPlink::gameCenter;
    // Without the service object no listener is added, and the instance does nothing further.
    if (!gc) return;
    gc->addEventListener(GameCenter::LEADERBOARD_VIEW_OPENED, this,
                         &PlayerServicesManager::onViewOpened);
    gc->addEventListener(GameCenter::ACHIEVEMENTS_VIEW_OPENED, this,
                         &PlayerServicesManager::onViewOpened);
    gc->addEventListener(GameCenter::LEADERBOARD_VIEW_CLOSED, this,
                         &PlayerServicesManager::onViewClosed);
    gc->addEventListener(GameCenter::ACHIEVEMENTS_VIEW_CLOSED, this,
                         &PlayerServicesManager::onViewClosed);
    // The four outcomes share one handler, which tells them apart by the event's type.
    for (const char* report :
         {GameCenter::SCORE_REPORT_SUCCEEDED, GameCenter::SCORE_REPORT_FAILED,
          GameCenter::ACHIEVEMENT_REPORT_SUCCEEDED, GameCenter::ACHIEVEMENT_REPORT_FAILED})
      gc->addEventListener(report, this, &PlayerServicesManager::onReport);
    if (gc->areAchievementBannersAvailable()) gc->showAchievementBanners(true);
  } else {
    const bool signedIn = PlinkPlink::playGames && PlinkPlink::playGames->isSignedIn();
    log("player is logged in GameServices?: ", signedIn ? "true" : "false");
  }
}

PlayerServicesManager::~PlayerServicesManager() {
  // The listeners are bound to this object, so leaving them would let Game Center call into a
  // destroyed manager. It runs for either service type.
  if (PlinkPlink::gameCenter) PlinkPlink::gameCenter->removeListenersOf(this);
}

void PlayerServicesManager::onViewOpened(const engine::Event& e) {
  log(e.type);
  // Paired with onViewClosed: if the closing event were not handled as well, the banner would stay
  // hidden after the window is gone.
  PlinkPlink::setBannerVisible(false);
}

void PlayerServicesManager::onViewClosed(const engine::Event& e) {
  log(e.type);
  PlinkPlink::setBannerVisible(true);
}

void PlayerServicesManager::onReport(const engine::Event& e) {
  // Some reports may come without a text, so the kind of data is tested before text() is read.
  if (e.data.isText())
    log(e.type, ": ", e.data.text());
  else
    log(e.type);
}
