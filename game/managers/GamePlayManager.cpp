// The rules manager's set-up, its hearers and the game modes.
#include "game/managers/GamePlayManager.h"

#include "engine/core/Log.h"
#include "engine/framework/Engine.h"
#include "game/configs/Unlockables.h"
#include "game/core/GameEvents.h"
#include "game/core/PlinkPlink.h"
#include "game/elements/DrawBridge_Basic.h"
#include "game/elements/GoldCoin.h"
#include "game/elements/Item.h"
#include "game/elements/ItemChest.h"
#include "game/elements/Jeebjeeb_Basic.h"
#include "game/elements/Jeebomb.h"
#include "game/elements/Plinkplink_Basic.h"
#include "game/elements/TowerGoalSensor.h"
#include "game/elements/Wall_Basic.h"
#include "game/levels/World1_InfiniteLevel.h"
#include "game/sprites/Row_Bunntails.h"
#include "game/sprites/Row_Purrpaws.h"

using engine::log;

namespace {

// A piece that is missing or of another type is logged and returned as null; the constructor tests
// each result and falls back to zeros instead of stopping.
const StaticPlatform* platform(World1_InfiniteLevel* level, const char* name) {
  auto* p = dynamic_cast<StaticPlatform*>(level->objects().getObjectByName(name));
  if (!p) log("rules: no arena piece \"", name, "\"; its spots stay at (0, 0)");
  return p;
}

// These names are both the entries of jumpSpots_nameArray and the lookup keys with which
// prepSession finds the sensors to reset. They also match the keys of jumpSpots, so a rename has
// to reach the arena objects and that list too.
constexpr const char* kSensors[] = {"towerL_roof", "towerL_window", "towerR_roof", "towerR_window"};
// The coin's radius and the tower-top line the tower coins stand on.
constexpr double kCoinRadius = 13.5;
constexpr double kTowerTop = 100;

}  // namespace

// Works with a null level or a null save record: the parts that depend on them are skipped and the
// members keep their starting values. The order matters: saved intervals before the counters
// copied from them, spots before the lists built from them, and hearers last, when the rest is
// ready for events.
GamePlayManager::GamePlayManager(World1_InfiniteLevel* level) : state(level) {
  SaveGame* record = PlinkPlink::saveGame.get();
  if (record) {
    // Fractions are dropped, so a saved 4.7 becomes 4.
    nextPlinkplink = std::floor(record->nextPlinkplink);
    nextJeebjeeb = std::floor(record->nextJeebjeeb);
  }
  // The counters start from the intervals, so this has to follow the read from the record. The
  // chest counter starts 7 below its interval: an interval of 30 would give 23.
  plinkplink_timeCounter = nextPlinkplink;
  jeebjeeb_timeCounter = nextJeebjeeb;
  itemChest_timeCounter = nextItemChest - 7;
  jeebomb_timeCounter = nextJeebomb;
  jumpSpots_nameArray.assign(std::begin(kSensors), std::end(kSensors));
  if (engine::Engine* e = PlinkPlink::engine) {
    // The callback does nothing while tickHooked_ is false, so the timer may tick without play
    // time being counted. The lifetime watch is passed because the callback captures this manager.
    play_timer = e->timers().createTimer(
        1000, 0,
        [this] {
          if (tickHooked_) countPlayTime();
        },
        {}, lifetime().watch());
    // Unlike the play timer, this callback has no tickHooked_ gate: each tick counts bonus time.
    bonusLevel_timer = e->timers().createTimer(
        1000, 0, [this] { countBonusPlayTime(); }, {}, lifetime().watch());
  }

  // 2. The physics world, by its fixed name.
  if (state) physics = PlayState::findPhysics(*state);
  // 3. The knights' allowance.
  if (record) {
    bunntails_ammo = record->bunntails_ammo;
    purrpaws_ammo = record->purrpaws_ammo;
  }
  // 4. Jump spots 15 px in and above each wall's inner top corner; tower and bridge coins.
  if (state) {
    // The left tower's inner side is its right edge. A wall centred at (100, 300), 40 wide and 200
    // high, gives x = 100 + 20 - 15 = 105 and y = 300 - 100 - 15 = 185; smaller y is higher up.
    auto spotLeft = [&](const char* wall) {
      const StaticPlatform* w = platform(state, wall);
      return w ? Point{w->centreX() + w->width() / 2 - 15, w->centreY() - w->height() / 2 - 15}
               : Point{};
    };
    // Mirror image of spotLeft, measured from the wall's left edge: a wall of the same size
    // centred at (700, 300) gives (695, 185).
    auto spotRight = [&](const char* wall) {
      const StaticPlatform* w = platform(state, wall);
      return w ? Point{w->centreX() - w->width() / 2 + 15, w->centreY() - w->height() / 2 - 15}
               : Point{};
    };
    jumpSpot_leftTower_roof = spotLeft("towerL_roofWall");
    jumpSpot_leftTower_window = spotLeft("towerL_windowWall");
    jumpSpot_rightTower_roof = spotRight("towerR_roofWall");
    jumpSpot_rightTower_window = spotRight("towerR_windowWall");

    const StaticPlatform* roofL = platform(state, "towerL_roof");
    const StaticPlatform* roofR = platform(state, "towerR_roof");
    const StaticPlatform* windowL = platform(state, "towerL_window");
    // Each tower's roof x also serves its window coins, one coin radius from the roof's centre
    // towards the other tower. A missing roof zeroes only the x; the heights are worked out
    // separately.
    const double leftX = roofL ? roofL->centreX() + kCoinRadius : 0;
    const double rightX = roofR ? roofR->centreX() - kCoinRadius : 0;
    // The lower roof coin is at 100 - 25 = 75 and the upper at 75 - 27 - 10 = 38: one coin
    // diameter plus a gap of 10 between them.
    const double roof1 = kTowerTop - 25;
    const double roof2 = roof1 - 2 * kCoinRadius - 10;
    // Both towers' window coins take their height from the left window.
    const double window1 = windowL ? windowL->centreY() + windowL->height() / 2 - 25 : 0;
    // The 37 is the same step as on the roof, 2 * 13.5 + 10. A window centred at y 300 and 60 high
    // puts the coins at 305 and 268.
    const double window2 = window1 - 37;
    goldcoin_leftTower_roof1 = {leftX, roof1};
    goldcoin_leftTower_roof2 = {leftX, roof2};
    goldcoin_leftTower_window1 = {leftX, window1};
    goldcoin_leftTower_window2 = {leftX, window2};
    goldcoin_rightTower_roof1 = {rightX, roof1};
    goldcoin_rightTower_roof2 = {rightX, roof2};
    goldcoin_rightTower_window1 = {rightX, window1};
    goldcoin_rightTower_window2 = {rightX, window2};
    if (const StaticPlatform* bridge = platform(state, "drawBridge")) {
      // Splits the bridge into ten equal sections and puts a spot at the middle of each. For a
      // bridge 500 wide centred at x 400, s is 50, the first spot is at 400 - 250 + 25 = 175 and
      // the last at 175 + 450 = 625.
      const double w = bridge->width(), s = w / 10;
      for (int k = 0; k < 10; ++k)
        goldcoin_drawBridge_section[k] = {bridge->centreX() - w / 2 + s / 2 + k * s,
                                          bridge->centreY() - 40};
    }
  }
  // The named lists take the points' values as they are now, so they must be built after the spots
  // are worked out; changing a single spot member later does not update its list entry.
  jumpSpots = {{"towerL_roof", jumpSpot_leftTower_roof},
               {"towerL_window", jumpSpot_leftTower_window},
               {"towerR_roof", jumpSpot_rightTower_roof},
               {"towerR_window", jumpSpot_rightTower_window}};
  towerL_goldCoinSpots = {{"towerL_roof1", goldcoin_leftTower_roof1},
                          {"towerL_roof2", goldcoin_leftTower_roof2},
                          {"towerL_window1", goldcoin_leftTower_window1},
                          {"towerL_window2", goldcoin_leftTower_window2}};
  towerR_goldCoinSpots = {{"towerR_roof1", goldcoin_rightTower_roof1},
                          {"towerR_roof2", goldcoin_rightTower_roof2},
                          {"towerR_window1", goldcoin_rightTower_window1},
                          {"towerR_window2", goldcoin_rightTower_window2}};
  // 5. The rows' own lists.
  if (state && state->bunntailsRow()) bunntails = &state->bunntailsRow()->bunntails_array_ALL;
  // These point into the rows' own arrays rather than copying them, so the manager sees knights
  // added or removed later. The rows keep ownership, and the pointers are good only while the rows
  // live.
  if (state && state->purrpawsRow()) purrpaws = &state->purrpawsRow()->purrpaws_array_ALL;
  // 6. and 7.
  loadGameplayData();
  registerHearers();
}

GamePlayManager::~GamePlayManager() {
  // This drops listeners on the engine only; those on the level are removed by unregisterHearers.
  if (engine::Engine* e = PlinkPlink::engine) e->removeListenersOf(this);
}

void GamePlayManager::loadGameplayData() {
  if (PlinkPlink::saveGame) Unlockables::unlockElement(1);
}

// ---- hearers -------------------------------------------------------------------------------

namespace {
// The handler type is a template parameter because the hearers differ in signature:
// allowAnotherBunntail, for one, takes no event. Removal has to be given the same event, owner and
// function as the registration.
template <class F>
void hook(engine::EventDispatcher& on, bool add, const char* event, GamePlayManager* owner, F fn) {
  if (add)
    on.addEventListener(event, owner, fn);
  else
    on.removeEventListener(event, owner, fn);
}
}  // namespace

void GamePlayManager::registerHearers() {
  if (!state) return;
  using G = GamePlayManager;
  auto& s = *state;
  using namespace GameEvents;
  hook(s, true, plinkplinkReachedATower, this, &G::onPlinkPlinkReachedTower);
  hook(s, true, plinkplinkFlew, this, &G::onPlinkPlinkFlew);
  hook(s, true, newPurrpawRequested, this, &G::allowAnotherPurrpaw);
  hook(s, true, newBunntailRequested, this, &G::allowAnotherBunntail);
  // The GameEvents prefix is needed here, on the next line and for levelUp: the manager has
  // members of the same names, and inside a member function those hide the names brought in by the
  // using directive.
  hook(s, true, GameEvents::returnAllBunntails, this, &G::returnAllBunntails);
  hook(s, true, GameEvents::returnAllPurrpaws, this, &G::returnAllPurrpaws);
  hook(s, true, callStorm, this, &G::onSummonStorm);
  hook(s, true, summonJeebjeebs, this, &G::onSummonJeebjeebs);
  hook(s, true, jeebjeebKilled, this, &G::onJeebjeebKilled);
  hook(s, true, jeebjeebAttacked, this, &G::onJeebjeebAttacked);
  hook(s, true, goldReward, this, &G::prepGoldCoins);
  hook(s, true, xpEarned, this, &G::manageXPHUD);
  hook(s, true, GameEvents::levelUp, this, &G::levelUp);
  hook(s, true, bonusLevelTriggered, this, &G::onBonusLevelTrigger);
  hook(s, true, swordsClashed, this, &G::manageSwordClash);
  hook(s, true, stubbed, this, &G::manageStub);
  hook(s, true, quake, this, &G::manageScreenShake);
  hook(s, true, poofed, this, &G::managePuffCloud);
  hook(s, true, timeTypePowerUpCollected, this, &G::manageTimeTypePowerUps);
  hook(s, true, plinkplinkBoosted, this, &G::managePlinkplinkBoosts);
  hook(s, true, itemCorrupted, this, &G::manageJeebBlobs);
  hook(s, true, plinkCaughtInStorm, this, &G::manageStormWaterDrops);
}

void GamePlayManager::unregisterHearers() {
  // Every hearer the manager registered on the level is its own (owner this).
  if (state) state->removeListenersOf(this);
}

// Resets the allowance to the saved amount, not by one. Without a save record the current
// allowance stays, and the row itself is not refilled here.
void GamePlayManager::allowAnotherBunntail() {
  if (PlinkPlink::saveGame) bunntails_ammo = PlinkPlink::saveGame->bunntails_ammo;
}

void GamePlayManager::allowAnotherPurrpaw() {
  if (PlinkPlink::saveGame) purrpaws_ammo = PlinkPlink::saveGame->purrpaws_ammo;
}

// ---- modes ---------------------------------------------------------------------------------

void GamePlayManager::determine_session() {
  // The startSession functions use state without checking it, so this guard has to come before
  // each path that leads to them.
  SaveGame* record = PlinkPlink::saveGame.get();
  if (!record || !state) return;
  const std::string mode = record->currentSession;
  if (mode == "normal") {
    // In normal mode the count of tutorial sessions decides: 0 runs the tutorial, 1 or 2 asks
    // whether to repeat it, and 3 or more goes straight to play.
    const int done = record->tutorialSessions;
    if (done == 0)
      startSession_mechanicsTutorial();
    else if (done == 1 || done == 2)
      startSession_askTutRepeat();
    else
      startSession_normal();
  } else if (mode == "resume") {
    startSession_resume();
  } else if (mode == "tut_mechanics") {
    startSession_mechanicsTutorial();
  } else if (mode == "tut_bunntail") {
    startSession_bunntail();
  } else if (mode == "tut_purrpaw") {
    startSession_purrpaw();
  } else if (mode == "newStuff") {
    startSession_newStuff();
  } else if (mode == "bonusLevel_drawbridge") {
    startSession_bonusDrawbridge();
  } else if (mode == "bonusLevel_jeebjeeb") {
    startSession_bonusJeebjeeb();
  } else if (mode == "bonusLevel_bunntail") {
    log("BUNNTAIL BONUS LEVEL IN EFFECT");
  } else if (mode == "bonusLevel_purrpaw") {
    log("PURRPAW BONUS LEVEL IN EFFECT");
  } else if (mode == "bonusLevel_warriorOfWuv") {
    log("WARRIOR OF WUV BONUS LEVEL IN EFFECT");
  } else if (mode == "bonusLevel_bossjeeb") {
    log("BOSSJEEB BONUS LEVEL IN EFFECT");
  }
}

// Uses the allowances currently held by the manager, so they must be loaded before a session
// starts. The mechanics tutorial bypasses this and puts one knight in each row, whatever the
// allowance.
void GamePlayManager::fillRows() {
  if (state->bunntailsRow()) state->bunntailsRow()->initializeBunntails(bunntails_ammo);
  if (state->purrpawsRow()) state->purrpawsRow()->initializePurrpaws(purrpaws_ammo);
}

void GamePlayManager::startSession_mechanicsTutorial() {
  if (state->bunntailsRow()) state->bunntailsRow()->initializeBunntails(1);
  if (state->purrpawsRow()) state->purrpawsRow()->initializePurrpaws(1);
  state->hideTopBoard();
  state->hideAndCancelEffectIcons();
  tutorial_inSession = true;
  state->initializeTutElements();
}

void GamePlayManager::startSession_normal() {
  tutorial_inSession = false;
  fillRows();
  state->showTopBoard();
  state->showPauseButton();
  // Play time starts last, after the rows are filled and the board is up, so no tick is counted
  // against a half-prepared session.
  startPlayTime();
}

// Leaves the rows and the tutorial flag as they are and calls resumePlayTime instead of
// startPlayTime, so the session goes on from its present state.
void GamePlayManager::startSession_resume() {
  state->showTopBoard();
  resumePlayTime();
}

void GamePlayManager::startSession_bunntail() {
  startTutorialStep(&World1_InfiniteLevel::showCopy_bunntail);
}

void GamePlayManager::startSession_purrpaw() {
  startTutorialStep(&World1_InfiniteLevel::showCopy_purrpaw);
}

// Shared by the two knight tutorials, which differ only in the copy shown; the caller passes that
// as a pointer to a level member function. Unlike the mechanics tutorial it fills the rows from
// the allowances and starts play time.
void GamePlayManager::startTutorialStep(void (World1_InfiniteLevel::*showCopy)()) {
  fillRows();
  tutorial_inSession = true;
  state->initializeTutElements();
  (state->*showCopy)();
  state->showTopBoard();
  startPlayTime();
}

// Only puts up the question: no rows are filled and no play time is started here.
void GamePlayManager::startSession_askTutRepeat() {
  state->showRepeatTutScreen();
}

void GamePlayManager::startSession_newStuff() {
  state->showTopBoard();
  resumePlayTime();
  // The flag must be tested before it is cleared below; cleared first, a Plinkplink would be
  // prepared even when coming from a tutorial.
  if (!tutorial_inSession) prepAPlinkplink();
  // The mode goes back to normal before the save, so the stored record does not lead
  // determine_session into this branch again.
  if (SaveGame* record = PlinkPlink::saveGame.get()) record->currentSession = "normal";
  tutorial_inSession = false;
  if (PlinkPlink::saveGame) PlinkPlink::saveGame->save();
}

// Empties the arena for another session: play time is paused, the knights are called back, and
// then the pools are cleared. The pools themselves stay in place, and one that is null is skipped.
void GamePlayManager::prepSession() {
  if (!state) return;
  pausePlayTime();
  returnAllBunntails();
  returnAllPurrpaws();
  if (state->plinkplink_pool) state->plinkplink_pool->disposeAll();
  if (state->jeebjeeb_pool) state->jeebjeeb_pool->disposeAll();
  if (state->itemChest_pool) state->itemChest_pool->killAll();
  if (state->goldcoin_pool) state->goldcoin_pool->killAll();
  if (state->jeebomb_pool) state->jeebomb_pool->killAll();
  // Items are treated differently from the other pools: those in use have their effect ended, one
  // by one, instead of being killed as a group.
  if (state->item_pool) state->item_pool->forEachInUse([](Item& i) { i.deactivateEffect(); });
  for (const char* name : kSensors)
    if (auto* s = dynamic_cast<TowerGoalSensor*>(state->objects().getObjectByName(name))) {
      // The creatures and coins behind these flags have just been removed with their pools. Left
      // set, a flag would keep reporting a tower spot as occupied in the next session.
      s->hasJumpingPlinkPlink = false;
      s->hasJumpingJeebjeeb = false;
      s->hasGoldCoins = false;
    }
}
