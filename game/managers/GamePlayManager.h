#pragma once
// GamePlayManager: every rule of a run, one manager per level build, made by the level at the end
// of its build with the level and kept in its `gpm`. Its construction reads the arena by name
// (the physics world, the walls' jump spots, the sensors' coin spots, the bridge's coin spots),
// copies the knights' allowance from the record, holds the rows' own knight lists, makes sure of
// the level-1 starting set and registers its twenty-two hearers on the level; start() then
// starts the game mode named by the record's `currentSession` (determine_session).
//
// Time in a run is the ticks of two one-second clocks: `play_timer` (normal play and tutorials,
// countPlayTime: spawning, chests, bombs, the knights' timed return) and `bonusLevel_timer`.
// The application's "activate", "deactivate" and "exiting" are heard on the engine from the
// first startPlayTime until stopPlayTime (the level's teardown), which also unhooks every level
// hearer, so a left run is never driven by an old manager.
//
// Run-wide class-wide fields of the game, documented here once (they outlive managers and
// levels; each is reset only where the game resets it, and test fixtures reset them):
//   GamePlayManager::tutorial_inSession   a tutorial mode runs (set by the tutorial starters;
//                                         cleared by the normal and new-stuff starters, the
//                                         tutorial's end and the exits from a run)
//   GamePlayManager::bonusLevel_inSession a bonus level runs (cleared at its end and by
//                                         stopPlayTime)
//   HUD_TopBoard::multiplier_tier, HUD_TopBoard::multiplier_sClass   the streak's gold tier
//                                         (set to 1 and false when a top board is made)
//   HUD_ItemEffectIcons::items_inEffect   the sub-types of the running item effects
//   HUD_TutorialAnimation::sequence       the tutorial overlay's step
//
// Goals, tower gold, the streak, level-up and gold per hit: GamePlayManager_Goals.cpp.
// Enemies and storms: GamePlayManager_Enemies.cpp. Bonus levels: GamePlayManager_Bonus.cpp.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Events.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Timers.h"
#include "engine/framework/Params.h"

namespace engine {
class PhysicsWorld;
}
class Bunntail_Basic;
class Purrpaw_Basic;
class Unlockable_Item;
class World1_InfiniteLevel;

class GamePlayManager : public engine::Object {
 public:
  struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point&) const = default;
  };

  static inline bool tutorial_inSession = false;
  static inline bool bonusLevel_inSession = false;

  // Construction steps 1 to 7 (the mode is started by start()).
  explicit GamePlayManager(World1_InfiniteLevel* level);
  ~GamePlayManager() override;
  GamePlayManager(const GamePlayManager&) = delete;
  GamePlayManager& operator=(const GamePlayManager&) = delete;

  // Starts the game mode (determine_session); the level calls it once gpm refers to this.
  void start() { determine_session(); }

  // --- Modes.
  void determine_session();
  // Empties the field: play clock paused, knights home, actors returned, the sensors' flags
  // cleared. Saves and starts nothing.
  void prepSession();

  // --- Clocks and the application during a run.
  void startPlayTime();
  void pausePlayTime();
  void resumePlayTime();
  void pauseBonusPlayTime();
  void resumeBonusPlayTime();
  void stopPlayTime();
  // The sounds a "deactivate" paused stay paused through an "activate" that finds a hold up;
  // the hold's end plays them again with this (while the app is in front; in the background
  // the next "activate" does it).
  void resumeHeldSounds();

  // --- Spawning.
  void prepAPlinkplink();
  void prepAJeebjeeb();
  void prepAnItemChest();
  void prepAJeebomb();
  // "bunntail": a creature on the left roof spot, "purrpaw": on the right roof spot.
  void prepTutorialPlinkplink(const std::string& character);

  // --- Goals and gold.
  // The streak's alert at the tower of a spot ("towerL_roof", ...); any other name: nothing.
  void manageMultiplierAlerts(const std::string& location);

  // --- Bonus levels (GamePlayManager_Bonus.cpp).
  // The console's bonus level: the drawbridge one, started even while the game is over.
  void debugBonusLevel();
  // The values a bonus level of `type` ("drawbridge", "jeebjeeb") fixes at its start from the
  // player level: what it releases, how long it lasts, every how many ticks it releases.
  struct BonusBand {
    int toRelease = 0;
    int timeLimit = 0;
    int period = 1;
    bool operator==(const BonusBand&) const = default;
  };
  static BonusBand bonusBand(const std::string& type, int level);
  // The rewards record of a bonus level that counted `n` successes: {bonusXP, bonusGold,
  // drawbridge, item} (`items` as the results screen reads them).
  static engine::Params bonusRewards(const std::string& type, int n,
                                     std::vector<std::shared_ptr<const Unlockable_Item>> items);
  // The bonus level running (type empty when none): released, seconds elapsed, successes.
  struct BonusRun {
    std::string type;
    BonusBand band;
    int released = 0;
    int elapsed = 0;
    int count = 0;
    std::vector<std::shared_ptr<const Unlockable_Item>> items;
  };
  const BonusRun& bonusRun() const { return bonus_; }

  // --- Effects, XP labels and the knights' return (GamePlayManager_Effects.cpp).
  // Per frame, after the level's own update: a trail dot behind each flying creature every 10
  // frames, and one frame of screen shake (none while a hold is up: the display at (0, 0)).
  void update();
  // numToReturn above 0: that many away knights go home, first created first. 0 or below: one
  // timed step (each away knight gathers its spawnRate; at the return time it goes home).
  void returnBunntails(int numToReturn = 0);
  void returnPurrpaws(int numToReturn = 0);
  // As many away knights go home as the row lacks against the ammo; none lacking: a timed step.
  void returnAllBunntails();
  void returnAllPurrpaws();

  // --- Fields.
  World1_InfiniteLevel* const state;
  engine::PhysicsWorld* physics = nullptr;
  double nextItemChest = 10;
  double nextJeebomb = 10;
  int bunntails_returnTime = 7;
  int purrpaws_returnTime = 7;
  int bunntails_ammo = 4;
  int purrpaws_ammo = 4;
  double plinkplink_timeCounter_bonusLevel = 3;
  double jeebjeeb_timeCounter_bonusLevel = 3;
  double plinktrail_timeCounter = 0;
  int lightningStrikes_counter = 0;
  int goldGoals_counter = 0;
  Point jumpSpot_leftTower_roof, jumpSpot_leftTower_window, jumpSpot_rightTower_roof,
      jumpSpot_rightTower_window;
  Point goldcoin_leftTower_roof1, goldcoin_leftTower_roof2, goldcoin_leftTower_window1,
      goldcoin_leftTower_window2;
  Point goldcoin_rightTower_roof1, goldcoin_rightTower_roof2, goldcoin_rightTower_window1,
      goldcoin_rightTower_window2;
  // goldcoin_drawBridge_section1 ... 10.
  Point goldcoin_drawBridge_section[10];
  // The rows' own lists (knights the rows add later are seen); null without rows.
  const std::vector<Bunntail_Basic*>* bunntails = nullptr;
  const std::vector<Purrpaw_Basic*>* purrpaws = nullptr;
  bool earnGoldOnPlinkHit = false;
  int screenShake_duration = 0;
  double nextPlinkplink = 20;
  double nextJeebjeeb = 25;
  engine::Timer play_timer;
  engine::Timer bonusLevel_timer;
  double plinkplink_timeCounter = 0;
  double jeebjeeb_timeCounter = 0;
  double itemChest_timeCounter = 0;
  double jeebomb_timeCounter = 0;
  std::vector<std::string> jumpSpots_nameArray;
  std::map<std::string, Point> jumpSpots;
  std::map<std::string, Point> towerL_goldCoinSpots;
  std::map<std::string, Point> towerR_goldCoinSpots;

 private:
  void loadGameplayData();
  void registerHearers();
  void unregisterHearers();

  void startSession_mechanicsTutorial();
  void startSession_normal();
  void startSession_resume();
  void startSession_bunntail();
  void startSession_purrpaw();
  // A tutorial step entered by a level build: full rows, the flag, the step's pieces.
  void startTutorialStep(void (World1_InfiniteLevel::*showCopy)());
  void startSession_askTutRepeat();
  void startSession_newStuff();
  void startSession_bonusDrawbridge() { startBonusLevel("drawbridge"); }
  void startSession_bonusJeebjeeb() { startBonusLevel("jeebjeeb"); }
  void startBonusLevel(const std::string& type);
  void endBonusLevel();
  void dropAShield();
  void onBonusGoal();
  void onBonusStrike(const engine::Event& e);
  void onBonusItemAcquired(const engine::Event& e);
  void fillRows();

  // The spawn-spot search: true when a spot was taken (its name in `spot`).
  bool findASpot(bool forEnemy, std::string& spot);
  void countPlayTime();
  void countBonusPlayTime();
  // The tower-gold offer that follows a creature placed on `spot`: 1000 ms later, a free spot
  // of the other tower gets its coins.
  void offerTowerGold(const std::string& spot);
  // A goal's coins: those of the reached spot are taken, or else the other spot's waste away;
  // the streak follows.
  void collectRewards(const std::string& spotReached);
  bool unlocked(const char* gameElement) const;
  int plinkplinksInUse() const;

  // Application events.
  void pausePlay();
  void resumePlay();
  void applicationExitHandler();

  // Hearers (the rules of later parts are empty).
  void onPlinkPlinkReachedTower(const engine::Event& e);
  void onPlinkPlinkFlew();
  void allowAnotherPurrpaw();
  void allowAnotherBunntail();
  // Enemies and storms (GamePlayManager_Enemies.cpp).
  void onSummonStorm(const engine::Event& e);
  void onSummonJeebjeebs();
  void onJeebjeebKilled(const engine::Event& e);
  void onJeebjeebAttacked(const engine::Event& e);
  bool stormInProgress() const;
  void prepGoldCoins(const engine::Event& e);
  void levelUp();
  void onBonusLevelTrigger(const engine::Event& e);
  void manageTimeTypePowerUps(const engine::Event& e);
  void managePlinkplinkBoosts(const engine::Event& e);

  // Effect hearers (GamePlayManager_Effects.cpp).
  void manageXPHUD(const engine::Event& e);
  void manageScreenShake(const engine::Event& e);
  void manageSwordClash(const engine::Event& e);
  void manageStub(const engine::Event& e);
  void managePuffCloud(const engine::Event& e);
  void manageJeebBlobs(const engine::Event& e);
  void manageStormWaterDrops(const engine::Event& e);

  bool tickHooked_ = false;
  bool bonusTickHooked_ = false;
  BonusRun bonus_;
  bool appHooked_ = false;
  bool stopped_ = false;
  // Every sound was paused by a "deactivate" and not resumed yet.
  bool soundsPausedByDeactivate_ = false;
};
