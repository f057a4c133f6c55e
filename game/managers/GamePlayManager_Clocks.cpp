// The rules manager's play clocks, the application during a run, and spawning: the tick's
// counters, the spawn-spot search on the four tower jump spots, chests, bombs and the
// tutorial's creature.
#include "engine/core/Log.h"
#include "engine/framework/Engine.h"
#include "game/configs/Utils.h"
#include "game/core/GameEvents.h"
#include "game/core/PlinkPlink.h"
#include "game/elements/Plinkplink_Basic.h"
#include "game/elements/TowerGoalSensor.h"
#include "game/levels/World1_InfiniteLevel.h"
#include "game/managers/GamePlayManager.h"
#include "game/sprites/HUD_TopBoard.h"

using engine::log;

namespace {
// Asks the record's session text, not the bonusLevel_inSession flag. Without a record the answer
// is no, and the application hearers then act on the play clock.
bool inBonusLevel() {
  return PlinkPlink::saveGame &&
         PlinkPlink::saveGame->currentSession.find("bonusLevel") != std::string::npos;
}
void saveRecord() {
  if (PlinkPlink::saveGame) PlinkPlink::saveGame->save();
}
}  // namespace

// ---- clocks --------------------------------------------------------------------------------

void GamePlayManager::startPlayTime() {
  saveRecord();
  engine::Engine* e = PlinkPlink::engine;
  // startPlayTime may be called more than once in a run; the flag keeps the engine hearers from
  // being added twice.
  if (e && !appHooked_) {
    appHooked_ = true;
    e->addEventListener(engine::app_events::kActivate, this, &GamePlayManager::resumePlay);
    e->addEventListener(engine::app_events::kDeactivate, this, &GamePlayManager::pausePlay);
    e->addEventListener(engine::app_events::kExiting, this,
                        &GamePlayManager::applicationExitHandler);
  }
  tickHooked_ = true;
  if (play_timer && !play_timer.running()) play_timer.start();
}

void GamePlayManager::pausePlayTime() {
  // Only the clock stops; the tick flag and the application hearers stay, so resumePlayTime has
  // nothing to hook again.
  if (play_timer) play_timer.stop();
}

void GamePlayManager::resumePlayTime() {
  if (play_timer && !play_timer.running()) play_timer.start();
}

void GamePlayManager::pauseBonusPlayTime() {
  if (bonusLevel_timer) bonusLevel_timer.stop();
}

void GamePlayManager::resumeBonusPlayTime() {
  if (bonusLevel_timer && !bonusLevel_timer.running()) bonusLevel_timer.start();
}

void GamePlayManager::stopPlayTime() {
  if (play_timer) play_timer.stop();
  tickHooked_ = false;
  // The engine hearers call into this manager, so they must be gone before it is destroyed.
  if (engine::Engine* e = PlinkPlink::engine) {
    e->removeEventListener(engine::app_events::kActivate, this, &GamePlayManager::resumePlay);
    e->removeEventListener(engine::app_events::kDeactivate, this, &GamePlayManager::pausePlay);
    e->removeEventListener(engine::app_events::kExiting, this,
                           &GamePlayManager::applicationExitHandler);
  }
  appHooked_ = false;
  // startPlayTime does not put the level's hearers back, so this ends the manager's run rather
  // than pausing it.
  unregisterHearers();
  bonusLevel_inSession = false;
}

// ---- the application during a run ---------------------------------------------------------

void GamePlayManager::pausePlay() {
  SaveGame* record = PlinkPlink::saveGame.get();
  if (record) {
    // Twelve goals at level 5 make 60; the high score is replaced only by a greater value, so a
    // tie changes nothing.
    const int score = record->currentPlinkGoals * record->currentLevel;
    if (score > record->currentHighScore) record->currentHighScore = score;
    record->save();
  }
  // The system may end an application in the background without further notice, so queued saves
  // are flushed now.
  PlinkPlink::flushSaveQueue();
  if (inBonusLevel()) {
    pauseBonusPlayTime();
    log("BONUS PLAY STOPPED");
  } else {
    pausePlayTime();
    log("NORMAL PLAY STOPPED");
  }
  if (engine::Engine* e = PlinkPlink::engine) {
    e->stopRendering();
    e->sounds().pauseAll();
    // Remembers that the sounds still need resuming, for whichever of resumePlay and
    // resumeHeldSounds gets to do it.
    soundsPausedByDeactivate_ = true;
  }
}

void GamePlayManager::resumePlay() {
  saveRecord();
  engine::Engine* e = PlinkPlink::engine;
  // Leaves before the clocks and before resumeAll, so soundsPausedByDeactivate_ stays set for
  // resumeHeldSounds. Playing is switched off before rendering starts again, so the redrawn game
  // stays still.
  if (state && state->isPaused) {
    // The hold's overlay must work, but the game stays held and no clock runs.
    if (e) {
      e->setPlaying(false);
      e->startRendering();
    }
    return;
  }
  // Must choose the clock by the same test as pausePlay, or the wrong one would start.
  if (inBonusLevel()) {
    resumeBonusPlayTime();
    log("BONUS PLAY STARTED");
  } else {
    resumePlayTime();
    log("NORMAL PLAY STARTED");
  }
  if (e) {
    e->startRendering();
    e->sounds().resumeAll();
    soundsPausedByDeactivate_ = false;
  }
}

void GamePlayManager::resumeHeldSounds() {
  engine::Engine* e = PlinkPlink::engine;
  // Rendering stands for being in front, since pausePlay stops it. When that is what fails, the
  // flag stays set and the next "activate" can still resume the sounds.
  if (!soundsPausedByDeactivate_ || !e || !e->rendering()) return;
  e->sounds().resumeAll();
  soundsPausedByDeactivate_ = false;
}

void GamePlayManager::applicationExitHandler() {
  saveRecord();
  PlinkPlink::flushSaveQueue();
  log("GAME WAS QUIT");
}

// ---- the play-clock tick -------------------------------------------------------------------

bool GamePlayManager::unlocked(const char* gameElement) const {
  // Without a record nothing counts as unlocked, so the tick brings no enemies, chests or bombs.
  return PlinkPlink::saveGame && PlinkPlink::saveGame->unlocked_gameElements.has(gameElement);
}

int GamePlayManager::plinkplinksInUse() const {
  return state && state->plinkplink_pool ? int(state->plinkplink_pool->inUseCount()) : 0;
}

void GamePlayManager::countPlayTime() {
  if (!state || state->isDisposing()) return;
  const int level = PlinkPlink::saveGame ? PlinkPlink::saveGame->currentLevel : 1;
  if (!tutorial_inSession) {
    plinkplink_timeCounter += 1;
    // Below level 26 a creature that is due also waits for the enemy counter to reach 5, which
    // keeps it apart from an enemy just spawned; from 26 on the two may come together.
    if (plinkplink_timeCounter >= nextPlinkplink && (level >= 26 || jeebjeeb_timeCounter >= 5))
      prepAPlinkplink();
    if (unlocked("jeebjeeb")) {
      jeebjeeb_timeCounter += 1;
      // The creature counter as this tick left it: a creature just spawned holds the enemy back.
      if (jeebjeeb_timeCounter >= nextJeebjeeb && (level >= 26 || plinkplink_timeCounter >= 6))
        prepAJeebjeeb();
    }
    if (unlocked("itemChest")) {
      itemChest_timeCounter += 1;
      if (itemChest_timeCounter >= nextItemChest) prepAnItemChest();
    }
    if (unlocked("jeebomb")) {
      jeebomb_timeCounter += 1;
      if (jeebomb_timeCounter >= nextJeebomb) prepAJeebomb();
    }
  }
  // Outside the tutorial test, so knights also come home on time during tutorials.
  returnBunntails();
  returnPurrpaws();
}

void GamePlayManager::onPlinkPlinkFlew() {
  // The play clock is paused in a bonus level, so flights there trigger no extra spawns through
  // this hearer.
  if (!play_timer || !play_timer.running() || tutorial_inSession) return;
  // A flight brings the next creature early if neither kind has spawned in the last two counts, or
  // else if at most one creature is in use, which keeps the field from running empty.
  if (plinkplink_timeCounter >= 2 && jeebjeeb_timeCounter >= 2)
    prepAPlinkplink();
  else if (plinkplinksInUse() <= 1)
    prepAPlinkplink();
  // From level 5 on, whether or not the enemy is unlocked.
  const int level = PlinkPlink::saveGame ? PlinkPlink::saveGame->currentLevel : 1;
  if (level >= 5) {
    // Each flight moves the enemy one count nearer, on top of the clock's own counting. If a
    // creature was spawned just above, its counter is 0 and the test below holds the enemy back.
    jeebjeeb_timeCounter += 1;
    if (jeebjeeb_timeCounter >= 2 && plinkplink_timeCounter >= 1) prepAJeebjeeb();
  }
}

// ---- spawning ------------------------------------------------------------------------------

bool GamePlayManager::findASpot(bool forEnemy, std::string& spot) {
  if (!physics) return false;
  // A copy, because names are struck off as they are drawn; each spot is tried at most once and
  // the loop must end.
  std::vector<std::string> order = jumpSpots_nameArray;
  std::vector<const engine::ContactHandler*> tried;
  while (!order.empty()) {
    const size_t i = size_t(Utils::randomNumber(0, double(order.size()) - 1));
    const std::string name = order[i];
    order.erase(order.begin() + std::ptrdiff_t(i));
    const Point p = jumpSpots[name];
    for (engine::PhysicsFixture* f : physics->queryPoint({p.x, p.y})) {
      auto* piece = dynamic_cast<StaticPlatform*>(f->body().handler());
      // A piece can be met again through another fixture or another spot; once found taken, it is
      // not tested a second time.
      if (!piece || std::find(tried.begin(), tried.end(), piece) != tried.end()) continue;
      tried.push_back(piece);
      // Pieces without spot flags (walls, pit, bridge) count as free.
      auto* sensor = dynamic_cast<TowerGoalSensor*>(piece);
      // Either kind's flag blocks the spot, although a search sets only the flag of its own kind.
      if (sensor && (sensor->hasJumpingPlinkPlink || sensor->hasJumpingJeebjeeb)) continue;
      // The spot is claimed before anything is placed on it, so a second search in the same tick
      // already sees it taken.
      if (sensor) (forEnemy ? sensor->hasJumpingJeebjeeb : sensor->hasJumpingPlinkPlink) = true;
      spot = name;
      return true;
    }
  }
  return false;
}

void GamePlayManager::prepAPlinkplink() {
  if (!state) return;
  std::string spot;
  if (findASpot(false, spot)) {
    offerTowerGold(spot);
    const Point p = jumpSpots[spot];
    state->place_a_plinkplink(p.x, p.y);
  } else {
    log("NO SPOT AVAILABLE");
  }
  // Reset even when no spot was free: a missed spawn waits out a new interval instead of trying
  // again on the next tick. Both counters are cleared because both clocks spawn through this
  // method.
  plinkplink_timeCounter = 0;
  plinkplink_timeCounter_bonusLevel = 0;
}

void GamePlayManager::prepAJeebjeeb() {
  if (!state) return;
  // Repeated at every spawn until the first enemy has been killed, and shown even if no spot turns
  // out to be free.
  if (PlinkPlink::saveGame && !PlinkPlink::saveGame->firstJeebjeebKilled)
    state->showCopy_jeebjeeb();
  std::string spot;
  if (findASpot(true, spot)) {
    const Point p = jumpSpots[spot];
    state->place_a_jeebjeeb(p.x, p.y);
  } else {
    log("NO SPOT AVAILABLE");
  }
  jeebjeeb_timeCounter = 0;
  jeebjeeb_timeCounter_bonusLevel = 0;
}

void GamePlayManager::prepAnItemChest() {
  if (!state) return;
  state->place_an_itemChest(HUD_TopBoard::multiplier_sClass ? "golden" : "normal");
  // A random head start varies the gap: with nextItemChest at 10, the next chest comes 5 to 10
  // ticks later.
  itemChest_timeCounter = Utils::randomNumber(0, 5);
}

void GamePlayManager::prepAJeebomb() {
  if (!state) return;
  state->place_a_jeebomb();
  jeebomb_timeCounter = Utils::randomNumber(0, 5);
}

void GamePlayManager::prepTutorialPlinkplink(const std::string& character) {
  if (!state) return;
  const bool bunntail = character == "bunntail";
  if (!bunntail && character != "purrpaw") return;
  // The spot is fixed by the character and findASpot is not used, so spot flags are neither tested
  // nor set here.
  const Point p = bunntail ? jumpSpot_leftTower_roof : jumpSpot_rightTower_roof;
  state->place_a_plinkplink(p.x, p.y);
  engine::Engine* e = PlinkPlink::engine;
  if (!e) return;
  e->timers().setTimeout(
      1000,
      [this, bunntail] {
        // A second has passed since the creature was placed, and the level may have been left
        // meanwhile.
        if (!state || state->isDisposing() || !state->onStage()) return;
        // Roof or window at even odds, on the tower opposite the creature: for "bunntail" a draw
        // of 0 puts the coins at "towerR_roof".
        const bool roof = Utils::randomNumber(0, 1) == 0;
        auto reward = std::make_shared<GameEvents::GoldReward>();
        reward->location = bunntail ? (roof ? "towerR_roof" : "towerR_window")
                                    : (roof ? "towerL_roof" : "towerL_window");
        state->dispatchEvent(GameEvents::goldReward, engine::EventData::record(reward));
      },
      lifetime().watch());
}
