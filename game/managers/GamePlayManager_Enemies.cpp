// The rules manager's enemies and storms: a knight's critical strike, an enemy leaving the
// stage (an escape calls lightning, darkens the sky and, at the third, brings the storm), and
// the two handicaps that call a storm or a pack of enemies.
//
// A storm is in progress while the storm cloud's body is active. The sky tint ("stormAtmosphere",
// its view's alpha) rises here by 0.25 an escape; the storm cloud takes it to 0.75 and back to 0.
#include "engine/framework/Engine.h"
#include "engine/tween/Tween.h"
#include "game/configs/Utils.h"
#include "game/core/GameEvents.h"
#include "game/core/PlinkPlink.h"
#include "game/elements/Jeebjeeb_Basic.h"
#include "game/elements/StormCloud_Basic.h"
#include "game/levels/World1_InfiniteLevel.h"
#include "game/managers/GamePlayManager.h"
#include "game/sprites/HUD_BonusLevel_Icon.h"

namespace {

constexpr double W = Specs::base_screenWidth;
constexpr int kStormAtStrikes = 3;
constexpr double kTintStep = 0.25;
constexpr double kTintMs = 300;

}  // namespace

bool GamePlayManager::stormInProgress() const {
  return state && state->stormCloud && state->stormCloud->inProgress();
}

void GamePlayManager::onJeebjeebAttacked(const engine::Event& e) {
  auto d = e.data.record<GameEvents::JeebjeebAttacked>();
  auto* enemy = d ? dynamic_cast<Jeebjeeb_Basic*>(d->jeebjeeb) : nullptr;
  if (!state || !enemy) return;
  const bool playing = play_timer && play_timer.running();
  if (playing || (bonusLevel_timer && bonusLevel_timer.running())) {
    auto reward = std::make_shared<GameEvents::GoldReward>();
    reward->location = "onSpot";
    reward->spotX = enemy->x();
    reward->spotY = enemy->y();
    state->dispatchEvent(GameEvents::goldReward, engine::EventData::record(reward));
  }
  if (playing) {
    state->dispatchEvent(GameEvents::xpEarned,
                         engine::EventData::record(std::make_shared<GameEvents::XpEarned>(
                             GameEvents::XpEarned{2, static_cast<engine::Object*>(enemy)})));
    if (state->bonusLvl_icon_jeebjeeb) state->bonusLvl_icon_jeebjeeb->updateFill(5);
  }
  enemy->isDestroyed = true;
}

void GamePlayManager::onJeebjeebKilled(const engine::Event& e) {
  auto* enemy = e.data.actor<Jeebjeeb_Basic>();
  if (!state || state->isDisposing() || !enemy || !play_timer || !play_timer.running()) return;
  if (plinkplink_timeCounter >= 5 && plinkplinksInUse() == 0) prepAPlinkplink();
  if (enemy->isDestroyed) return;
  // Struck just inside the arena's edge when it left sideways.
  const double x = enemy->x() < 100 ? 110 : enemy->x() > W - 100 ? W - 110 : enemy->x();
  state->place_a_lightning(x, 0);
  lightningStrikes_counter += 1;
  if (stormInProgress()) return;
  if (lightningStrikes_counter >= kStormAtStrikes) {
    lightningStrikes_counter = 0;
    state->stormCloud->beginStorm(enemy->directionToFace);
    return;
  }
  engine::GameObject* tint = state->objects().getObjectByName("stormAtmosphere");
  engine::DisplayObject* view = tint ? tint->view() : nullptr;
  engine::Engine* en = PlinkPlink::engine;
  if (!view || !en) return;
  en->tweens().removeTweens(view);
  en->tweens().tween(view, kTintMs).to("alpha", view->alpha + kTintStep);
}

void GamePlayManager::onSummonStorm(const engine::Event& e) {
  if (!state || state->isDisposing()) return;
  state->place_a_lightning(e.data.number(), 0);
  lightningStrikes_counter = kStormAtStrikes;
  // During a storm the count waits at 3: the first escape after it brings the next one.
  if (stormInProgress() || !state->stormCloud) return;
  lightningStrikes_counter = 0;
  state->stormCloud->beginStorm(Utils::randomNumber(0, 1) == 0 ? "left" : "right");
}

void GamePlayManager::onSummonJeebjeebs() {
  if (!state || state->isDisposing()) return;
  state->dispatchEvent(GameEvents::quake, 20);
  for (int i = 0; i < 4; ++i) prepAJeebjeeb();
}
