#include "game/sprites/HUD_GameOverShields.h"

#include "engine/core/Log.h"
#include "engine/display/DisplayEvents.h"
#include "engine/display/Quad.h"
#include "engine/display/Touch.h"
#include "engine/framework/Console.h"
#include "engine/framework/Engine.h"
#include "engine/services/Ads.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "game/core/PlinkPlink.h"
#include "game/core/SaveGame.h"
#include "game/levels/World1_InfiniteLevel.h"
#include "game/states/MainMenuState.h"
#include "game/states/StoreState.h"

namespace {

bool has(const engine::Armature* a, const char* animation) {
  return a && a->data().animation(animation);
}

void stopAtAppear(engine::Armature* a) {
  if (has(a, "appear")) a->gotoAndStopByFrame("appear", 0);
}

engine::SoundManager* sounds() {
  return PlinkPlink::engine ? &PlinkPlink::engine->sounds() : nullptr;
}

void playSound(const char* id) {
  if (engine::SoundManager* s = sounds()) s->playSound(id);
}

}  // namespace

HUD_GameOverShields::HUD_GameOverShields(World1_InfiniteLevel* level) : level_(level) {
  name = "gameOver_shields";
  addEventListener(engine::display_events::kAddedToStage, this,
                   &HUD_GameOverShields::onAddedToStage);
  if (level_ && level_->engine())
    level_->engine()->console().registerCommand(
        "gameOver",
        [this, self = lifetime().watch()](const std::string&) {
          if (self.alive()) animateAppear();
        },
        level_->runWatch(), this);
}

engine::Armature* HUD_GameOverShields::banner() const {
  return banner_ ? &banner_->armature() : nullptr;
}

engine::Armature* HUD_GameOverShields::shield(const std::string& shieldName) const {
  for (const Shield& s : shields_)
    if (shieldName == s.name) return s.armature;
  return nullptr;
}

HUD_GameOverShields::Shield* HUD_GameOverShields::shieldNamed(const std::string& shieldName) {
  for (Shield& s : shields_)
    if (shieldName == s.name) return &s;
  return nullptr;
}

void HUD_GameOverShields::onAddedToStage() {
  removeEventListener(engine::display_events::kAddedToStage, this,
                      &HUD_GameOverShields::onAddedToStage);
  build();
}

void HUD_GameOverShields::build() {
  for (const Shield& s : shields_) {
    auto quad = std::make_unique<engine::Quad>(s.width, s.height);
    quad->name = s.name;
    quad->alpha = 0;  // invisible, still hit by touches
    quad->x = s.centreX - s.width / 2;
    quad->addEventListener(engine::display_events::kTouch, this, &HUD_GameOverShields::onTouch);
    addChild(std::move(quad));
  }

  std::unique_ptr<engine::ArmatureDisplay> display;
  if (PlinkPlink::dbFactory)
    display = PlinkPlink::dbFactory->buildArmatureDisplay("gameOver", "elements");
  std::string missing;
  if (!display) {
    missing = "the skeleton \"gameOver\"";
  } else {
    display->name = "gameOver";
    display->touchable = false;
    banner_ = static_cast<engine::ArmatureDisplay*>(addChild(std::move(display)));
    engine::Armature& b = banner_->armature();
    if (!has(&b, "appear")) missing = "the banner's \"appear\"";
    b.events().addEventListener("complete", this, &HUD_GameOverShields::onBannerComplete);
    if (level_) level_->pausedState_animClock.add(&b);
    stopAtAppear(&b);
    for (Shield& s : shields_) {
      s.armature = b.childArmature(s.slot);
      if (!has(s.armature, "up")) {
        missing += std::string(missing.empty() ? "" : ", ") + "the shield \"" + s.name + "\"";
        s.armature = nullptr;
      }
      stopAtAppear(s.armature);
    }
  }
  if (!missing.empty())
    engine::log("game over shields: missing ", missing,
                "; the shields take touches and act as soon as a touch ends");
}

void HUD_GameOverShields::animateAppear() {
  playSound("gameOver_trumpet");
  engine::Armature* b = banner();
  stopAtAppear(b);
  for (Shield& s : shields_) stopAtAppear(s.armature);
  if (!has(b, "appear")) {
    touchable = true;  // nothing to wait for
    return;
  }
  b->play("appear", 1);
}

void HUD_GameOverShields::onBannerComplete(const engine::Event& e) {
  if (e.data.text() == "appear") touchable = true;
}

void HUD_GameOverShields::onTouch(const engine::Event& e) {
  auto te = e.data.record<engine::TouchEvent>();
  if (!te) return;
  te->stopPropagation();
  Shield* s = te->currentTarget ? shieldNamed(te->currentTarget->name) : nullptr;
  if (!s) return;
  // A touch that was already down when another one pressed a shield presses nothing.
  if (!touchable) return;
  const engine::TouchPhase phase = te->touch.phase;
  if (phase == engine::TouchPhase::Began) {
    if (s->armature) s->armature->play("down", 1);
  } else if (phase == engine::TouchPhase::Ended) {
    release(*s);
  }
}

void HUD_GameOverShields::release(Shield& s) {
  touchable = false;
  if (!s.armature) return act(s);
  s.armature->events().addEventListener("complete", this, &HUD_GameOverShields::onShieldComplete);
  s.armature->play("up", 1);
}

void HUD_GameOverShields::onShieldComplete(const engine::Event& e) {
  if (e.data.text() != "up") return;
  for (Shield& s : shields_) {
    if (!s.armature || e.target != &s.armature->events()) continue;
    s.armature->events().removeEventListener("complete", this,
                                             &HUD_GameOverShields::onShieldComplete);
    act(s);
    return;
  }
}

void HUD_GameOverShields::act(const Shield& s) {
  if (engine::SoundManager* sm = sounds()) sm->stopAll();
  SaveGame* record = PlinkPlink::saveGame.get();
  const std::string which = s.name;
  if (which == "shield_exit") {
    if (record) {
      const std::string& mode = record->currentSession;
      if (mode == "tut_bunntail" || mode == "tut_purrpaw" || mode == "resume") {
        record->currentSession = "normal";
        record->save();
      }
      record->currentPlinkGoals = 0;
      record->save();
    }
    PlinkPlink::flushSaveQueue();
    playSound("btn_negative_exit");
    if (PlinkPlink::app) PlinkPlink::app->changeState(std::make_unique<MainMenuState>());
  } else if (which == "shield_tryAgain") {
    if (record) record->currentPlinkGoals = 0;
    playSound("btn_positive_enter");
    if (level_) level_->restartGame();
  } else {
    if (record) {
      record->currentPlinkGoals = 0;
      record->save();
    }
    PlinkPlink::flushSaveQueue();
    playSound("btn_negative_exit");
    if (PlinkPlink::app) PlinkPlink::app->changeState(std::make_unique<StoreState>());
  }
  // The game over's advertising ends with it.
  if (engine::AdsNetwork* ads = PlinkPlink::ads)
    if (ads->interstitial().isLoaded()) ads->interstitial().discard();
  PlinkPlink::setBannerVisible(false);
}
