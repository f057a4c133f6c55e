// The rules manager's smaller duties: its per-frame work (trail dots behind the flying
// creatures, the screen shake), the XP labels and the bonus-icon fill step of every XP event,
// the one-shot effects and sounds of the effect events, and the knights' way home.
#include "engine/core/Random.h"
#include "engine/framework/Engine.h"
#include "engine/render/StageSize.h"
#include "game/configs/Utils.h"
#include "game/core/GameEvents.h"
#include "game/core/PlinkPlink.h"
#include "game/elements/Bunntail_Basic.h"
#include "game/elements/Jeebjeeb_Basic.h"
#include "game/elements/Plinkplink_Basic.h"
#include "game/elements/Purrpaw_Basic.h"
#include "game/levels/World1_InfiniteLevel.h"
#include "game/managers/GamePlayManager.h"
#include "game/sprites/HUD_BonusLevel_Icon.h"
#include "game/sprites/Row_Bunntails.h"
#include "game/sprites/Row_Purrpaws.h"

namespace {

constexpr int kTrailFrames = 10;
constexpr int kMaxShake = 10;
// Tower labels stand 100 px inside the sensor; roof labels at half the tower-top line.
constexpr double kTowerLabelInset = 100;
constexpr double kRoofLabelY = 50;
constexpr double kLabelAboveActor = 100;

// A uniform fraction in [0, 1) from the run's random source (0 without one).
double fraction() {
  return PlinkPlink::random ? PlinkPlink::random->next() : 0;
}

std::shared_ptr<GameEvents::Spot> spotOf(const engine::Event& e) {
  return e.data.record<GameEvents::Spot>();
}

// numToReturn above 0: the first away knights of `knights` (creation order) go home. Otherwise
// one timed step: every away knight gathers its rate; those at the threshold go home.
template <class K>
void returnKnights(const std::vector<K*>* knights, int numToReturn, int threshold) {
  if (!knights) return;
  for (K* k : *knights) {
    if (!k->isAway) continue;
    if (numToReturn > 0) {
      k->returnToRow();
      if (--numToReturn == 0) return;
    } else {
      k->returnTime_counter += k->spawnRate;
      if (k->returnTime_counter >= threshold) k->returnToRow();
    }
  }
}

// The knights standing in a row (none without the row).
template <class Row>
int standingIn(const Row* row) {
  return row ? int(row->standing.size()) : 0;
}

}  // namespace

// ---- per frame -----------------------------------------------------------------------------

void GamePlayManager::update() {
  if (!state) return;
  plinktrail_timeCounter += 1;
  if (plinktrail_timeCounter >= kTrailFrames) {
    if (state->plinkplink_pool)
      state->plinkplink_pool->forEachInUse([this](Plinkplink_Basic& p) {
        if (!p.hasJumped || p.hasReachedGoal) return;
        if (p.currentExpression == "gotHurt" || p.currentExpression == "wrongWay") return;
        if (p.directionToFace == "left")
          state->place_a_purrpaw_plinktrail(p.x(), p.y());
        else if (p.directionToFace == "right")
          state->place_a_bunntail_plinktrail(p.x(), p.y());
      });
    plinktrail_timeCounter = 0;
  }

  if (screenShake_duration > 0 && !state->isPaused) {
    // Drawn in this order every frame: r, k, r', k'.
    const double r = fraction();
    const int k = Utils::randomNumber(-kMaxShake, kMaxShake);
    const double r2 = fraction();
    const int k2 = Utils::randomNumber(-kMaxShake, kMaxShake);
    state->x = float(r * k);
    state->y = float(r2 * k2);
    --screenShake_duration;
  } else {
    state->x = 0;
    state->y = 0;
  }
}

void GamePlayManager::manageScreenShake(const engine::Event& e) {
  // A new quake replaces what is left of the current one.
  screenShake_duration = int(e.data.number());
}

// ---- XP labels -----------------------------------------------------------------------------

void GamePlayManager::manageXPHUD(const engine::Event& e) {
  if (!state) return;
  auto xp = e.data.record<GameEvents::XpEarned>();
  if (!xp) return;
  SaveGame* record = PlinkPlink::saveGame.get();
  if (const auto* spot = std::get_if<std::string>(&xp->source)) {
    const engine::GameObject* sensor = state->objects().getObjectByName(*spot);
    if (sensor && *spot == "towerL_roof")
      state->place_a_hud_xp(sensor->x() + kTowerLabelInset, kRoofLabelY, xp->amount, "right");
    else if (sensor && *spot == "towerL_window")
      state->place_a_hud_xp(sensor->x() + kTowerLabelInset, sensor->y(), xp->amount, "right");
    else if (sensor && *spot == "towerR_roof")
      state->place_a_hud_xp(sensor->x() - kTowerLabelInset, kRoofLabelY, xp->amount, "left");
    else if (sensor && *spot == "towerR_window")
      state->place_a_hud_xp(sensor->x() - kTowerLabelInset, sensor->y(), xp->amount, "left");
  } else if (engine::Object* const* actor = std::get_if<engine::Object*>(&xp->source)) {
    if (auto* enemy = dynamic_cast<Jeebjeeb_Basic*>(*actor)) {
      state->place_a_hud_xp(enemy->x(), enemy->y() - kLabelAboveActor, xp->amount, "up");
      if (record) record->firstJeebjeebKilled = true;
      const engine::Image* caption = state->alert_tutSession_copy_jeebjeeb;
      if (caption && caption->parent()) state->removeCopy_jeebjeeb();
    } else if (auto* creature = dynamic_cast<Plinkplink_Basic*>(*actor)) {
      state->place_a_hud_xp(creature->x(), creature->y() - kLabelAboveActor, xp->amount, "up");
    }
  }
  if (!record) return;
  for (const std::string& type : record->unlocked_bonusLevels.keys())
    if (HUD_BonusLevel_Icon* icon = state->bonusLevelIcon(type)) icon->updateFill(1);
}

// ---- effects -------------------------------------------------------------------------------

void GamePlayManager::manageSwordClash(const engine::Event& e) {
  auto spot = spotOf(e);
  if (!state || !spot) return;
  state->place_a_swordClash(spot->x, spot->y);
  if (engine::Engine* en = PlinkPlink::engine) {
    en->sounds().setVolume("loud_sword_clash", 0.1);
    en->sounds().playSound("loud_sword_clash", 1, Utils::soundPan(spot->x));
  }
}

void GamePlayManager::manageStub(const engine::Event& e) {
  auto spot = spotOf(e);
  if (!state || !spot) return;
  state->place_a_stub(spot->x, spot->y);
  if (engine::Engine* en = PlinkPlink::engine)
    en->sounds().playSound("bridge_stub", 1, Utils::soundPan(spot->x));
}

void GamePlayManager::managePuffCloud(const engine::Event& e) {
  if (auto spot = spotOf(e); state && spot) state->place_a_puffCloud(spot->x, spot->y);
}

void GamePlayManager::manageJeebBlobs(const engine::Event& e) {
  if (auto spot = spotOf(e); state && spot) state->place_a_jeebBlob(spot->x, spot->y);
}

void GamePlayManager::manageStormWaterDrops(const engine::Event& e) {
  if (auto spot = spotOf(e); state && spot) state->place_a_stormWaterDrop(spot->x, spot->y);
}

// ---- the knights' return -------------------------------------------------------------------

void GamePlayManager::returnBunntails(int numToReturn) {
  returnKnights(bunntails, numToReturn, bunntails_returnTime);
}

void GamePlayManager::returnPurrpaws(int numToReturn) {
  returnKnights(purrpaws, numToReturn, purrpaws_returnTime);
}

// As many as the row lacks against the ammo; lacking none, returnBunntails makes a timed step.
void GamePlayManager::returnAllBunntails() {
  returnBunntails(bunntails_ammo - (state ? standingIn(state->bunntailsRow()) : 0));
}

void GamePlayManager::returnAllPurrpaws() {
  returnPurrpaws(purrpaws_ammo - (state ? standingIn(state->purrpawsRow()) : 0));
}
