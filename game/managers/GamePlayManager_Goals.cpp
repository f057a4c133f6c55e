// The rules manager's goals and gold: what a goal does, the coins laid on the towers and the
// bridge, the tower-gold offer after a spawn, the gold streak with its multiplier tiers, the
// level-up and the timed gold-per-hit power-up.
//
// Coins are recognised by their exact place: a tower spot's coins stand at the manager's coin
// positions, and the level's placer refuses a second coin on a point a coin in use holds.
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/framework/Engine.h"
#include "game/configs/Unlockables.h"
#include "game/configs/Utils.h"
#include "game/core/GameEvents.h"
#include "game/core/PlinkPlink.h"
#include "game/elements/GoldCoin.h"
#include "game/elements/Jeebjeeb_Basic.h"
#include "game/elements/Plinkplink_Basic.h"
#include "game/elements/StormCloud_Basic.h"
#include "game/elements/TowerGoalSensor.h"
#include "game/levels/World1_InfiniteLevel.h"
#include "game/managers/GamePlayManager.h"
#include "game/sprites/HUD_BonusLevel_Icon.h"
#include "game/sprites/HUD_TopBoard.h"

using engine::log;

namespace {

// The tower-top line; the streak's alert stands 75 px below half of it.
constexpr double kTowerTop = 100;
constexpr double kAlertY = kTowerTop / 2 + 75;
constexpr double kAlertInset = 75;
// A goal's bonus coin lies this far from the reached spot toward the arena.
constexpr double kBonusCoinInset = 50;

// rfind with start position 0 can match at the front alone, so this is a prefix test:
// "towerR_roof" and "towerR_roof_bonus" both pass.
bool rightTower(const std::string& spot) {
  return spot.rfind("towerR_", 0) == 0;
}
bool leftTower(const std::string& spot) {
  return spot.rfind("towerL_", 0) == 0;
}
// Compares whole names, unlike the two prefix tests above: "towerL_roof_bonus" is no tower spot
// until its suffix is cut off.
bool isTowerSpot(const std::string& spot) {
  return spot == "towerL_roof" || spot == "towerL_window" || spot == "towerR_roof" ||
         spot == "towerR_window";
}

// The streak's steps: the count that reaches each, the top board's suffix, the achievement and
// the record's flag that says it was reported.
struct StreakStep {
  int count;
  const char* suffix;
  const char* achievement;
  // A pointer to member, so one loop can read and set a different flag of the record for each
  // step.
  bool SaveGame::*reported;
};
// collectRewards looks for a count equal to the streak, so a step fires once as the streak passes
// it. Counts between steps, and those above 12, change nothing.
constexpr StreakStep kStreakSteps[] = {
    {3, "x2", "ACHIEVEMENT_X2MULTIPLIER", &SaveGame::hasAchieved_x2Multiplier},
    {6, "x3", "ACHIEVEMENT_X3MULTIPLIER", &SaveGame::hasAchieved_x3Multiplier},
    {9, "x4", "ACHIEVEMENT_X4MULTIPLIER", &SaveGame::hasAchieved_x4Multiplier},
    {12, "S", "ACHIEVEMENT_SMULTIPLIER", &SaveGame::hasAchieved_SMultiplier},
};

void reportAchievement(const char* achievement) {
  if (!PlinkPlink::achievementReporter) {
    log("NO GAME SERVICE TO REPORT ", achievement);
    return;
  }
  PlinkPlink::achievementReporter->unlockAchievement(achievement);
}

// The public flags a timed power-up may name.
struct TimedFlag {
  // Compared with the propertyName of the power-up event, so the two spellings must agree exactly.
  const char* name;
  bool GamePlayManager::*flag;
};
constexpr TimedFlag kTimedFlags[] = {
    {"earnGoldOnPlinkHit", &GamePlayManager::earnGoldOnPlinkHit},
};

// What a level-up unlocked, as the level-up alert and screen read it: each present field under
// its own name; the catalogue entries as records of the catalogue's constants.
engine::Params unlockedStuffParams(const UnlockedStuff& u) {
  // A field that was not unlocked leaves its key unset, so a reader must test for presence before
  // it reads a value.
  engine::Params p;
  // The catalogue outlives every reader, so the records only observe it.
  auto entry = [](const auto* constant) {
    using T = std::remove_pointer_t<decltype(constant)>;
    // The deleter does nothing on purpose: with the default one, the last reader to let go would
    // delete an entry the catalogue still holds.
    return engine::ParamValue::record(std::shared_ptr<T>(constant, [](T*) {}));
  };
  if (u.type) p.set("type", std::string(*u.type));
  if (u.bonusGold) p.set("bonusGold", int(*u.bonusGold));
  if (u.bridgeStrength) p.set("bridgeStrength", int(*u.bridgeStrength));
  if (u.bunntail) p.set("bunntail", entry(u.bunntail));
  if (u.purrpaw) p.set("purrpaw", entry(u.purrpaw));
  if (u.plinkplink) p.set("plinkplink", entry(u.plinkplink));
  if (u.jeebjeeb) p.set("jeebjeeb", entry(u.jeebjeeb));
  if (u.jeebomb) p.set("jeebomb", entry(u.jeebomb));
  if (u.itemChest) p.set("itemChest", entry(u.itemChest));
  if (u.bonusLevel) p.set("bonusLevel", entry(u.bonusLevel));
  if (u.item) p.set("item", entry(u.item));
  return p;
}

}  // namespace

// ---- helpers -------------------------------------------------------------------------------

namespace {

// Null without a level, for an unknown name, and for an object of another type, so callers need
// one null test for the three cases.
TowerGoalSensor* sensorNamed(World1_InfiniteLevel* level, const std::string& name) {
  return level ? dynamic_cast<TowerGoalSensor*>(level->objects().getObjectByName(name)) : nullptr;
}

// The coins in use standing exactly on one of `points`.
std::vector<GoldCoin*> coinsAt(World1_InfiniteLevel* level,
                               const std::vector<GamePlayManager::Point>& points) {
  // The coins are gathered first and handled by the caller after the walk, so getCollected and
  // wasteAway do not run while the pool is being iterated.
  std::vector<GoldCoin*> found;
  if (!level || !level->goldcoin_pool) return found;
  level->goldcoin_pool->forEachInUse([&](GoldCoin& c) {
    // Coordinates are compared with == and no tolerance: a coin that has moved by a fraction of a
    // pixel is not found.
    for (const GamePlayManager::Point& p : points)
      if (c.x() == p.x && c.y() == p.y) {
        found.push_back(&c);
        // Lists a coin once even if two of the points coincide.
        break;
      }
  });
  return found;
}

}  // namespace

// ---- the goal ------------------------------------------------------------------------------

void GamePlayManager::onPlinkPlinkReachedTower(const engine::Event& e) {
  if (!state || state->isDisposing()) return;
  const std::string spot = e.data.text();
  const bool right = rightTower(spot);
  if (engine::Engine* eng = PlinkPlink::engine)
    eng->sounds().playSound("goal_chimes", 1, right ? 0.8 : -0.8);
  SaveGame* record = PlinkPlink::saveGame.get();
  // A goal has three cases: normal play pays coins, XP and icon fill; a bonus level pays a single
  // coin; with neither timer running just the chime and the knight's return at the end remain.
  if (play_timer && play_timer.running()) {
    // Goes first because it moves the gold streak and tells the top board, whose multiplier_tier
    // is read for the drawbridge icon below.
    collectRewards(spot);
    // A tutorial played again from level 2 on pays no XP and fills no drawbridge icon. Without a
    // record the tutorial counts as a first one and does pay.
    const bool repeatedTutorial = tutorial_inSession && record && record->currentLevel >= 2;
    if (!repeatedTutorial) {
      auto xp = std::make_shared<GameEvents::XpEarned>();
      xp->amount = 2;
      xp->source = spot;
      state->dispatchEvent(GameEvents::xpEarned, engine::EventData::record(xp));
      // The fill grows with the multiplier tier: tier 0 adds 2, tier 3 adds 5.
      if (state->bonusLvl_icon_drawbridge)
        state->bonusLvl_icon_drawbridge->updateFill(2 + HUD_TopBoard::multiplier_tier);
    }
    if (record) record->currentPlinkGoals += 1;
    if (!tutorial_inSession) {
      // The icon matches the knights sent home at the end of this method: bunntail for the right
      // tower, purrpaw for the left.
      HUD_BonusLevel_Icon* icon =
          right ? state->bonusLvl_icon_bunntail : state->bonusLvl_icon_purrpaw;
      if (icon) icon->updateFill(2);
      // Stays true when no creature is in use. The next creature comes when both spawn counters
      // have reached 5 or when none in use still has a goal ahead: counters of 6 and 3 with one
      // creature still flying bring nothing.
      bool allScored = true;
      if (state->plinkplink_pool)
        state->plinkplink_pool->forEachInUse([&](Plinkplink_Basic& c) {
          if (!c.hasReachedGoal) allScored = false;
        });
      if ((plinkplink_timeCounter >= 5 && jeebjeeb_timeCounter >= 5) || allScored)
        prepAPlinkplink();
      state->dispatchEvent(GameEvents::repairBridge, 10);
    } else {
      // A tutorial goal neither spawns a creature nor repairs the bridge; it pauses the game under
      // the name of the knight belonging to that tower.
      state->pauseGame(right ? "bunntail" : "purrpaw");
    }
  } else if (bonusLevel_timer && bonusLevel_timer.running()) {
    // Gives a location such as "towerL_roof_bonus", which prepGoldCoins turns into one coin beside
    // the spot instead of a standing pair.
    auto reward = std::make_shared<GameEvents::GoldReward>();
    reward->location = spot + "_bonus";
    state->dispatchEvent(GameEvents::goldReward, engine::EventData::record(reward));
  }
  // Runs in all three cases. The argument 1 sends the first away knight home at once, without the
  // timed step that 0 would make.
  if (leftTower(spot))
    returnPurrpaws(1);
  else if (right)
    returnBunntails(1);
}

// Settles the coins of the tower just reached and moves the streak: gold on the reached spot
// lengthens it, a goal without gold ends it. Coins on the opposite tower are left alone. A name
// that is not one of the four spots changes nothing, not even the streak.
void GamePlayManager::collectRewards(const std::string& spotReached) {
  if (!state || !isTowerSpot(spotReached)) return;
  const bool left = leftTower(spotReached);
  const std::map<std::string, Point>& coins = left ? towerL_goldCoinSpots : towerR_goldCoinSpots;
  const std::string tower = left ? "towerL_" : "towerR_";
  const bool roof = spotReached == tower + "roof";
  const std::string otherSpot = tower + (roof ? "window" : "roof");
  // Picks a spot's points by key prefix: "towerL_roof" matches "towerL_roof1" and "towerL_roof2",
  // the form in which prepGoldCoins looks them up.
  auto positionsOf = [&](const std::string& spot) {
    std::vector<Point> points;
    for (const auto& [key, p] : coins)
      if (key.rfind(spot, 0) == 0) points.push_back(p);
    return points;
  };

  bool goldGoal = false;
  TowerGoalSensor* reached = sensorNamed(state, spotReached);
  // The sensor's flag chooses the branch, but goldGoal is set by a coin actually found: a raised
  // flag with no coin in place still ends the streak. In the other branch the player chose the
  // spot without gold, and the coins on the tower's other spot are lost.
  if (reached && reached->hasGoldCoins) {
    // A coin still appearing pays nothing, but the goal counts as a gold goal.
    for (GoldCoin* c : coinsAt(state, positionsOf(spotReached))) {
      c->getCollected();
      goldGoal = true;
    }
  } else {
    for (GoldCoin* c : coinsAt(state, positionsOf(otherSpot))) c->wasteAway();
  }

  engine::SoundManager* sounds = PlinkPlink::engine ? &PlinkPlink::engine->sounds() : nullptr;
  if (!goldGoal) {
    // Tested before the counter is cleared, so the sound marks the loss of a real streak and stays
    // silent on repeated goals without gold.
    if (goldGoals_counter > 0 && sounds) sounds->playSound("multiplier_down");
    goldGoals_counter = 0;
    if (state->hud_topBoard) state->hud_topBoard->updateMultiplierIcons();
    return;
  }
  goldGoals_counter += 1;
  for (const StreakStep& step : kStreakSteps) {
    // For example, the third gold goal in a row takes the counter from 2 to 3 and meets the "x2"
    // step; the fourth and fifth match none, and the sixth brings "x3".
    if (goldGoals_counter != step.count) continue;
    if (state->hud_topBoard) state->hud_topBoard->updateMultiplierIcons(step.suffix);
    manageMultiplierAlerts(spotReached);
    SaveGame* record = PlinkPlink::saveGame.get();
    // The alert and the sound return in later streaks that reach this step, while the flag in the
    // record holds the achievement back after its first report.
    if (record && !(record->*step.reported)) {
      reportAchievement(step.achievement);
      record->*step.reported = true;
    }
    if (sounds) sounds->playSound("multiplier_up");
  }
}

// A window goal shows its alert at the roof too: only the tower is taken from the location. The
// inset points toward the arena, so it is added on the left and subtracted on the right.
void GamePlayManager::manageMultiplierAlerts(const std::string& location) {
  if (!state || !isTowerSpot(location)) return;
  if (leftTower(location)) {
    if (const auto* roof = sensorNamed(state, "towerL_roof"))
      state->place_a_multiplier_alert(roof->centreX() + kAlertInset, kAlertY, "right");
  } else if (const auto* roof = sensorNamed(state, "towerR_roof")) {
    state->place_a_multiplier_alert(roof->centreX() - kAlertInset, kAlertY, "left");
  }
}

// ---- laying coins --------------------------------------------------------------------------

void GamePlayManager::prepGoldCoins(const engine::Event& e) {
  if (!state || state->isDisposing()) return;
  // Gold offered while no creature and no enemy is in use is dropped, not kept for later.
  const bool actorsInUse = (state->plinkplink_pool && state->plinkplink_pool->inUseCount() > 0) ||
                           (state->jeebjeeb_pool && state->jeebjeeb_pool->inUseCount() > 0);
  if (!actorsInUse) return;
  auto reward = e.data.record<GameEvents::GoldReward>();
  if (!reward) return;
  // Four forms are understood: a tower spot, a spot with "_bonus", "all" and "onSpot". Any other
  // text lays nothing.
  const std::string& location = reward->location;

  // Builds the key from spot and number, "towerR_window" and 2 giving "towerR_window2". A missing
  // key yields a default Point, not an error.
  auto position = [&](const std::string& spot, int k) {
    const auto& coins = leftTower(spot) ? towerL_goldCoinSpots : towerR_goldCoinSpots;
    auto it = coins.find(spot + std::to_string(k));
    return it != coins.end() ? it->second : Point{};
  };
  // A tower spot's standing pair.
  auto layPair = [&](const std::string& spot) {
    for (int k : {1, 2}) {
      const Point p = position(spot, k);
      state->place_a_goldcoin(p.x, p.y);
    }
    // collectRewards reads this flag to see whether the goal may pay, and offerTowerGold to pass
    // over a spot that already has gold.
    if (TowerGoalSensor* s = sensorNamed(state, spot)) s->hasGoldCoins = true;
  };

  if (isTowerSpot(location)) {
    layPair(location);
    return;
  }
  const std::string bonusSuffix = "_bonus";
  // The size test comes first because the subtraction is unsigned and would wrap round for a text
  // shorter than the suffix.
  if (location.size() > bonusSuffix.size() &&
      location.compare(location.size() - bonusSuffix.size(), bonusSuffix.size(), bonusSuffix) ==
          0) {
    const std::string spot = location.substr(0, location.size() - bonusSuffix.size());
    if (!isTowerSpot(spot)) return;
    // Measured from the spot's first coin position, 50 px to the right on the left tower and to
    // the left on the right one. The sensor's flag is not raised for this coin.
    const Point p = position(spot, 1);
    const double toArena = leftTower(spot) ? kBonusCoinInset : -kBonusCoinInset;
    state->place_a_goldcoin(p.x + toArena, p.y, true);
    return;
  }
  if (location == "all") {
    for (const char* spot : {"towerR_roof", "towerR_window", "towerL_roof", "towerL_window"})
      layPair(spot);
    for (const Point& p : goldcoin_drawBridge_section) state->place_a_goldcoin(p.x, p.y);
    return;
  }
  if (location == "onSpot") state->place_a_goldcoin(reward->spotX, reward->spotY, true);
}

void GamePlayManager::offerTowerGold(const std::string& spot) {
  engine::Engine* e = PlinkPlink::engine;
  if (!e || !isTowerSpot(spot)) return;
  // The delayed callback captures this bool and not the spot, whose reference may be gone a second
  // later.
  const bool fromLeft = leftTower(spot);
  e->timers().setTimeout(
      1000,
      [this, fromLeft] {
        // Checked when the timer fires, since a bonus level or a storm may have begun during the
        // second of waiting.
        if (!state || state->isDisposing() || bonusLevel_inSession) return;
        if (state->stormCloud && state->stormCloud->inProgress()) return;
        const std::string tower = fromLeft ? "towerR_" : "towerL_";
        std::string order[] = {tower + "roof", tower + "window"};
        // The toss matters when both spots are free. If the roof already has gold, the window gets
        // the offer whichever comes first.
        if (Utils::randomNumber(0, 1) == 1) std::swap(order[0], order[1]);
        for (const std::string& name : order) {
          TowerGoalSensor* s = sensorNamed(state, name);
          if (!s || s->hasGoldCoins) continue;
          auto reward = std::make_shared<GameEvents::GoldReward>();
          reward->location = name;
          state->dispatchEvent(GameEvents::goldReward, engine::EventData::record(reward));
          // One offer fills one spot; the log line below is reached when neither could take it.
          return;
        }
        log(fromLeft ? "NO SPOTS FOUND ON TOWER R" : "NO SPOTS FOUND ON TOWER L");
      },
      lifetime().watch());
}

// ---- level-up ------------------------------------------------------------------------------

void GamePlayManager::levelUp() {
  SaveGame* record = PlinkPlink::saveGame.get();
  if (!record || !state) return;
  record->currentLevel += 1;
  record->save();
  // Must precede the copies of the thresholds below, so that any change it makes to the record's
  // values is picked up.
  std::optional<UnlockedStuff> stuff = Unlockables::unlockElement(record->currentLevel);
  // The new thresholds as the record holds them: a fraction makes the next spawn wait for the
  // first whole count above it.
  nextPlinkplink = record->nextPlinkplink;
  nextJeebjeeb = record->nextJeebjeeb;
  // Without stuff or without a type this matches neither word below, so *stuff is dereferenced
  // only when it is present.
  const std::string_view type = stuff && stuff->type ? *stuff->type : std::string_view{};
  if (type == "alert")
    state->showLevelUpAlert(unlockedStuffParams(*stuff));
  else if (type == "screen")
    state->showLevelUpScreen(unlockedStuffParams(*stuff));
  else
    log("STUFF UNLOCKED BUT NO NEED TO SHOW");
  state->enableBonusLevelIcons();
}

// ---- gold per hit --------------------------------------------------------------------------

void GamePlayManager::manageTimeTypePowerUps(const engine::Event& e) {
  auto powerUp = e.data.record<GameEvents::TimeTypePowerUp>();
  if (!powerUp) return;
  for (const TimedFlag& f : kTimedFlags)
    if (powerUp->propertyName == f.name) {
      // The event carries the new value, so the same path turns the flag on and off again.
      this->*f.flag = powerUp->propertyValue;
      return;
    }
  log("rules: no power-up flag \"", powerUp->propertyName, "\"; nothing changes");
}

void GamePlayManager::managePlinkplinkBoosts(const engine::Event& e) {
  if (!earnGoldOnPlinkHit || !state) return;
  auto boost = e.data.record<GameEvents::PlinkplinkBoosted>();
  // A zero in either coordinate counts as no spot: a boost at x 0, y 300 pays nothing. One without
  // a booster pays nothing either.
  if (!boost || boost->spotX == 0 || boost->spotY == 0 || !boost->booster) return;
  auto reward = std::make_shared<GameEvents::GoldReward>();
  reward->location = "onSpot";
  reward->spotX = boost->spotX;
  reward->spotY = boost->spotY;
  state->dispatchEvent(GameEvents::goldReward, engine::EventData::record(reward));
}
