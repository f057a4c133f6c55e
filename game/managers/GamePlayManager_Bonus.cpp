// Bonus levels: the trigger from a full icon (or the console), the set-up, the one-second tick
// of the bonus clock with its releases and random drops, the counting, and the end that hands
// the rewards to the results screen (which credits them).
//
// Two types play: "drawbridge" (creatures released on a beat; every creature home counts) and
// "jeebjeeb" (an enemy every second; every critical strike counts). The other four types only
// log their line when their mode starts (determine_session).
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/display/Image.h"
#include "engine/framework/Engine.h"
#include "engine/render/StageSize.h"
#include "engine/tween/Tween.h"
#include "game/configs/Unlockables.h"
#include "game/configs/Utils.h"
#include "game/core/GameEvents.h"
#include "game/core/PlinkPlink.h"
#include "game/elements/Bunntail_Basic.h"
#include "game/elements/DrawBridge_Basic.h"
#include "game/elements/Purrpaw_Basic.h"
#include "game/elements/StormCloud_Basic.h"
#include "game/elements/TowerGoalSensor.h"
#include "game/elements/Unlockable_Item.h"
#include "game/levels/World1_InfiniteLevel.h"
#include "game/managers/GamePlayManager.h"
#include "game/sprites/HUD_BonusLevelResults_Screen.h"
#include "game/sprites/HUD_BonusLevel_Timer.h"
#include "game/sprites/HUD_TopBoard.h"
#include "game/sprites/OverlayPictures.h"

using engine::log;

namespace {

constexpr double W = engine::kStageWidth;
// The timer shows this long after a bonus level starts (its number is already counting).
constexpr double kTimerShowsAfterMs = 3000;
// Drops come from this release on.
constexpr int kFirstDropRelease = 4;
// Looked up among the level's objects by startBonusLevel; a name that yields no TowerGoalSensor is
// passed over there.
constexpr const char* kSensors[] = {"towerL_roof", "towerL_window", "towerR_roof", "towerR_window"};

// The shields a drawbridge bonus level may drop, the swords a jeebjeeb one may.
const Unlockable_Item* const kShieldDrops[] = {
    &Unlockables::ITEM_SHIELD_BUNNCKLER,    &Unlockables::ITEM_SHIELD_PURRMAV,
    &Unlockables::ITEM_SHIELD_HOPPELGANGER, &Unlockables::ITEM_SHIELD_PURRPLEXER,
    &Unlockables::ITEM_SHIELD_HOPPER,       &Unlockables::ITEM_SHIELD_POUNCER};
const Unlockable_Item* const kSwordDrops[] = {
    &Unlockables::ITEM_SWORD_MASABUNNEH, &Unlockables::ITEM_SWORD_CATANA,
    &Unlockables::ITEM_SWORD_MEEPSYRR,   &Unlockables::ITEM_SWORD_MEOWSARR,
    &Unlockables::ITEM_SWORD_FAUXFURR,   &Unlockables::ITEM_SWORD_WHISKTAKER};

// One of six drops, drawn evenly, as the record's store list holds it; null (logged) when the
// list lacks it, and then nothing drops.
std::shared_ptr<const Unlockable_Item> drawDrop(const Unlockable_Item* const (&drops)[6]) {
  // The parameter type fixes the table at six entries, matching the draw from 0 to 5. A table with
  // a seventh drop no longer compiles here until both the type and the range are changed.
  const Unlockable_Item* pick = drops[size_t(Utils::randomNumber(0, 5))];
  // The picked constant only supplies the sub-type used as key; what drops is the record's own
  // shared object. Without a record the result is null as well.
  std::shared_ptr<const Unlockable_Item> held =
      PlinkPlink::saveGame ? PlinkPlink::saveGame->unlockable_items.get(pick->itemSubType())
                           : nullptr;
  if (!held)
    log("bonus level: \"", pick->itemSubType(),
        "\" is not in the record's unlockable_items; nothing drops");
  return held;
}

// The cast matters because toupper is undefined for a negative char, which a plain char above 127
// can be.
std::string upper(std::string s) {
  for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

// ---- values ----------------------------------------------------------------------------------

GamePlayManager::BonusBand GamePlayManager::bonusBand(const std::string& type, int level) {
  // Level 17 is still band 0, 18 to 33 are band 1, and 34 starts band 2, which has no upper end.
  const int band = level <= 17 ? 0 : level <= 33 ? 1 : 2;
  if (type == "jeebjeeb") {
    // Releases, seconds, period. At level 20 that is 20 enemies in 20 ticks out of 27, leaving
    // seven seconds to strike the last ones. The tick compares the enemies' counter with 1 itself,
    // so changing the period here does not change their pace.
    constexpr BonusBand jeebjeeb[] = {{10, 20, 1}, {20, 27, 1}, {30, 37, 1}};
    return jeebjeeb[band];
  }
  // From a counter of 0, level 10 releases on ticks 3, 6 and so on up to 30 of 40, level 20 on
  // every second tick up to 42 of 50, and level 34 on ticks 1 to 50 of 60. Any type other than
  // "jeebjeeb" gets these values.
  constexpr BonusBand drawbridge[] = {{10, 40, 3}, {21, 50, 2}, {50, 60, 1}};
  return drawbridge[band];
}

// With n = 10 a drawbridge run gives 20 XP, 100 gold and a repair of 30, while a jeebjeeb run
// gives the same XP and gold but a repair of 20. The list is taken by value, so the caller's own
// list survives the move below.
engine::Params GamePlayManager::bonusRewards(
    const std::string& type, int n, std::vector<std::shared_ptr<const Unlockable_Item>> items) {
  // Ten creatures home earn the big repair; the enemies need one more.
  const bool bigRepair = type == "jeebjeeb" ? n > 10 : n >= 10;
  engine::Params p;
  p.set("bonusXP", 2 * n);
  p.set("bonusGold", 10 * n);
  p.set("drawbridge", bigRepair ? 30 : 20);
  p.set("item", engine::Value::record(
                    std::make_shared<HUD_BonusLevelResults_Screen::BonusItems>(std::move(items))));
  return p;
}

// ---- trigger ---------------------------------------------------------------------------------

void GamePlayManager::onBonusLevelTrigger(const engine::Event& e) {
  if (!state || state->isGameOver) return;
  const std::string type = e.data.text();
  if (type.empty()) {
    log("bonus level: a trigger without its type; nothing starts");
    return;
  }
  if (SaveGame* record = PlinkPlink::saveGame.get()) {
    // determine_session picks the mode from this text and the application hearers choose their
    // clock by finding "bonusLevel" in it, so it has to be written before the mode starts.
    record->currentSession = "bonusLevel_" + type;
    record->save();
  }
  state->showBonusLevelAlert(type);
  // The field is emptied and the play clock paused before the bonus mode starts, so normal
  // spawning does not run beside the bonus releases.
  prepSession();
  determine_session();
}

void GamePlayManager::debugBonusLevel() {
  if (!state) return;
  // Same steps as the trigger with the type fixed, but without its test for a finished game.
  if (SaveGame* record = PlinkPlink::saveGame.get()) {
    record->currentSession = "bonusLevel_drawbridge";
    record->save();
  }
  state->showBonusLevelAlert("drawbridge");
  prepSession();
  determine_session();
}

// ---- set-up ----------------------------------------------------------------------------------

void GamePlayManager::startBonusLevel(const std::string& type) {
  if (!state) return;
  log(upper(type), " BONUS LEVEL IN EFFECT");
  state->hideBonusLevelIcons();
  // The run starts on a whole bridge with no storm going on; the strike counter goes back to 0
  // together with the storm.
  if (state->drawBridge) state->drawBridge->repairSections("fullRestore");
  if (state->stormCloud) state->stormCloud->endStorm();
  lightningStrikes_counter = 0;
  bonusLevel_inSession = true;
  // Paired with deEquipBonusLevelWeapons in endBonusLevel; a change to one side needs the other.
  if (purrpaws)
    for (Purrpaw_Basic* k : *purrpaws) k->equipBonusLevelWeapons();
  if (bunntails)
    for (Bunntail_Basic* k : *bunntails) k->equipBonusLevelWeapons();
  // The other kind's spot flags would only hold its spawns back.
  for (const char* name : kSensors)
    if (auto* s = dynamic_cast<TowerGoalSensor*>(state->objects().getObjectByName(name)))
      (type == "drawbridge" ? s->hasJumpingJeebjeeb : s->hasJumpingPlinkPlink) = false;
  goldGoals_counter = 0;
  if (state->hud_topBoard) state->hud_topBoard->updateMultiplierIcons();

  const int level = PlinkPlink::saveGame ? PlinkPlink::saveGame->currentLevel : 1;
  // The whole run record is replaced, so counts and items of an earlier run are gone. The band is
  // fixed here: a change of level during the run alters neither the releases nor the time limit.
  bonus_ = BonusRun{type, bonusBand(type, level), 0, 0, 0, {}};

  // The clock is started below without waiting for this, so a 40-second run shows about 37 when
  // its timer appears.
  if (PlinkPlink::engine)
    PlinkPlink::engine->timers().setTimeout(
        kTimerShowsAfterMs,
        [this] {
          if (state && state->bonusLevelTimer_container_sprite)
            state->bonusLevelTimer_container_sprite->visible = true;
        },
        state->runWatch());

  // Just one way of counting is hooked, by type; endBonusLevel unhooks both without asking which.
  if (type == "drawbridge")
    state->addEventListener(GameEvents::plinkplinkReachedATower, this,
                            &GamePlayManager::onBonusGoal);
  else
    state->addEventListener(GameEvents::jeebjeebAttacked, this, &GamePlayManager::onBonusStrike);
  state->addEventListener(GameEvents::itemAcquired, this, &GamePlayManager::onBonusItemAcquired);

  // Set before the clock starts, because countBonusPlayTime returns at once while it is false.
  bonusTickHooked_ = true;
  if (bonusLevel_timer) bonusLevel_timer.start();
}

// ---- tick ------------------------------------------------------------------------------------

void GamePlayManager::countBonusPlayTime() {
  if (!bonusTickHooked_ || !state) return;
  const bool drawbridge = bonus_.type == "drawbridge";
  // Releases stop at the band's number, but the run goes on to its time limit, so what is still on
  // the field can be counted.
  if (bonus_.released < bonus_.band.toRelease) {
    if (drawbridge) {
      plinkplink_timeCounter_bonusLevel += 1;
      // prepAPlinkplink sets this counter back to 0, so the period is measured from one release to
      // the next.
      if (plinkplink_timeCounter_bonusLevel >= bonus_.band.period) {
        // A release into four taken spots is lost but counts.
        prepAPlinkplink();
        ++bonus_.released;
        log("PLINKPLINK RELEASED: ", bonus_.released);
        // In the lowest band, releases 4 to 10 give seven draws at one in ten each.
        if (bonus_.released >= kFirstDropRelease && Utils::randomNumber(1, 10) == 1) dropAShield();
      }
    } else {
      jeebjeeb_timeCounter_bonusLevel += 1;
      // prepAJeebjeeb resets the counter to 0 and the step above makes it 1 again, hence one enemy
      // per tick.
      if (jeebjeeb_timeCounter_bonusLevel >= 1) {
        prepAJeebjeeb();
        ++bonus_.released;
        log("JEEBJEEB RELEASED: ", bonus_.released);
      }
    }
  } else {
    log(drawbridge ? "PLINKPLINKS RAN OUT" : "JEEBJEEBS RAN OUT");
  }
  // The play clock rests during a bonus level, so its tick cannot bring the knights home; without
  // these calls thrown knights would get no timed return.
  returnBunntails();
  returnPurrpaws();
  // Raised before the display is updated: a 40-second run shows 39 after its first tick, and the
  // tick that shows 0 also ends it.
  ++bonus_.elapsed;
  if (state->hud_bonusLevel_timer)
    state->hud_bonusLevel_timer->updateTimeDisplayed(bonus_.band.timeLimit - bonus_.elapsed);
  if (bonus_.elapsed >= bonus_.band.timeLimit) endBonusLevel();
}

void GamePlayManager::dropAShield() {
  std::shared_ptr<const Unlockable_Item> shield = drawDrop(kShieldDrops);
  if (!shield) return;
  // Keeps the shield at least 50 above the bridge's y, or above 360 when there is no bridge; x
  // stays 150 away from both stage edges.
  const double bottom = state->drawBridge ? state->drawBridge->y() - 50 : 360;
  const int x = Utils::randomNumber(150, int(W - 150));
  const int y = Utils::randomNumber(100, int(bottom));
  state->place_an_item(x, y, shield, false);
  log("RANDOM ITEM RELEASED: ", shield->itemSubType());
}

// ---- counting --------------------------------------------------------------------------------

void GamePlayManager::onBonusGoal() {
  ++bonus_.count;
}

void GamePlayManager::onBonusStrike(const engine::Event& e) {
  // Counted before the checks below, so a strike without a readable record still earns its reward
  // and only misses the chance of a sword.
  ++bonus_.count;
  auto strike = e.data.record<GameEvents::JeebjeebAttacked>();
  if (!strike || !state || bonus_.released < kFirstDropRelease) return;
  // The draw covers the nine values 2 to 10, so a sword comes from one strike in nine.
  if (Utils::randomNumber(2, 10) != 2) return;
  std::shared_ptr<const Unlockable_Item> sword = drawDrop(kSwordDrops);
  if (!sword) return;
  state->place_an_item(strike->spotX, strike->spotY, sword, true);
  log("RANDOM ITEM RELEASED: ", sword->itemSubType());
}

void GamePlayManager::onBonusItemAcquired(const engine::Event& e) {
  auto acquired = e.data.record<GameEvents::ItemAcquired>();
  if (!acquired || !acquired->itemObject) return;
  const Unlockable_Item& item = *acquired->itemObject;
  // Power-ups and handicaps are kept off the results screen's list.
  if (item.itemType() == "powerup" || item.itemType() == "handicap") return;
  // No check for duplicates: an item won twice is listed twice.
  bonus_.items.push_back(acquired->itemObject);
  if (bonus_.type != "jeebjeeb" || !state) return;
  log("ITEM ACQUIRED!!! ", item.itemSubType());
  // The won sword rises from the strike.
  auto picture = centredPicture(item.imageName().value_or(item.iconName()), "bonus level");
  picture->x = float(acquired->spotX);
  picture->y = float(acquired->spotY - 25);
  picture->alpha = 0;
  // The level takes ownership of the picture; the returned pointer serves the animation and the
  // removal at its end.
  engine::Image* shown = state->addChild(std::move(picture));
  // The picture starts 25 above the strike and ends 75 above it a second later. Without an engine
  // no tween would ever finish and remove it, so it is taken off at once.
  if (engine::Engine* en = PlinkPlink::engine)
    en->tweens()
        .tween(shown, 1000)
        .to("alpha", 1)
        .to("y", shown->y - 50)
        .ease("easeOutBack")
        .onComplete([shown] { shown->removeFromParent(); });
  else
    shown->removeFromParent();
}

// ---- end -------------------------------------------------------------------------------------

void GamePlayManager::endBonusLevel() {
  log("BONUS LEVEL GAME OVER");
  if (state->bonusLevelTimer_container_sprite)
    state->bonusLevelTimer_container_sprite->visible = false;
  // The hearers go before the rewards are worked out, so a late goal or strike cannot change the
  // numbers.
  state->removeEventListener(GameEvents::plinkplinkReachedATower, this,
                             &GamePlayManager::onBonusGoal);
  state->removeEventListener(GameEvents::jeebjeebAttacked, this, &GamePlayManager::onBonusStrike);
  state->removeEventListener(GameEvents::itemAcquired, this, &GamePlayManager::onBonusItemAcquired);
  const engine::Params rewards = bonusRewards(bonus_.type, bonus_.count, bonus_.items);
  state->showBonusLevelResultsScreen(rewards);
  if (bonusLevel_timer) bonusLevel_timer.reset();
  // This method is called from the bonus tick itself; with the flag down, any further tick does
  // nothing.
  bonusTickHooked_ = false;
  if (PlinkPlink::saveGame) PlinkPlink::saveGame->save();
  bonusLevel_inSession = false;
  if (purrpaws)
    for (Purrpaw_Basic* k : *purrpaws) k->deEquipBonusLevelWeapons();
  if (bunntails)
    for (Bunntail_Basic* k : *bunntails) k->deEquipBonusLevelWeapons();
  state->showBonusLevelIcons();
  // Empties the field but starts no mode.
  prepSession();
  // Cleared last, since the rewards above depend on the type. An empty type means no bonus level
  // is running; the other values stay readable until the next start.
  bonus_.type.clear();
}
