/*
 * Runs the game-over menu with a banner skeleton and three touch quads whose presses ShieldPresses
 * follows. The quads are placed whether or not the banner can be built, and the shield skeletons
 * are then looked up inside the banner. The widget's touchable flag is the shared gate:
 * ShieldPresses asks for it through a callback, a press closes it and the end of the entrance
 * opens it again. The chosen shield finally reaches act, which settles the save record before the
 * game moves on.
 */
#include "game/sprites/HUD_GameOverShields.h"

#include "engine/core/Log.h"
#include "engine/display/DisplayEvents.h"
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

void stopAtAppear(engine::Armature* a) {
  if (hasAnimation(a, "appear")) a->gotoAndStopByFrame("appear", 0);
}

// A shield's quad: width x height, centred on centreX, its top edge on the widget's origin.
ShieldPresses::Piece shieldPiece(const char* name, const char* slot, float w, float h,
                                 float centreX) {
  // Width 180 centred on -235 spans x -325 to -145. The middle quad spans -120 to 120, which
  // leaves a 25 px gap on either side of it.
  return {name, slot, {centreX - w / 2, 0, w, h}};
}

engine::SoundManager* sounds() {
  return PlinkPlink::engine ? &PlinkPlink::engine->sounds() : nullptr;
}

void playSound(const char* id) {
  if (engine::SoundManager* s = sounds()) s->playSound(id);
}

}  // namespace

// ShieldPresses receives three callbacks: whether touches count now, what to do at a press, and
// the action itself. They capture this without a watch because shields_ is a member and goes away
// with the widget.
HUD_GameOverShields::HUD_GameOverShields(World1_InfiniteLevel* level)
    : level_(level),
      shields_({shieldPiece("shield_exit", "button_exit", 180, 165, -235),
                shieldPiece("shield_tryAgain", "button_tryAgain", 240, 225, 0),
                shieldPiece("shield_store", "button_store", 180, 165, 235)},
               {[this] { return touchable; },
                // A touch that was already down when another one pressed a shield presses
                // nothing.
                [this](const ShieldPresses::Piece&) { touchable = false; },
                [this](const ShieldPresses::Piece& s) { act(s); }}) {
  name = "gameOver_shields";
  addEventListener(engine::display_events::kAddedToStage, this,
                   &HUD_GameOverShields::onAddedToStage);
  // The command is tied to the level's run, not to this widget, so the callback checks the
  // widget's own lifetime watch before using it.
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
  return shields_.armature(shieldName);
}

void HUD_GameOverShields::onAddedToStage() {
  removeEventListener(engine::display_events::kAddedToStage, this,
                      &HUD_GameOverShields::onAddedToStage);
  build();
}

void HUD_GameOverShields::build() {
  // The quads go in before the banner, which is why the banner must not take touches: it is added
  // over them.
  shields_.addQuads(*this);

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
    if (!hasAnimation(&b, "appear")) missing = "the banner's \"appear\"";
    b.events().addEventListener("complete", this, &HUD_GameOverShields::onBannerComplete);
    // A skeleton advances through the clock it is added to, so this is what lets "appear" reach
    // its end and open the shields.
    if (level_) level_->pausedState_animClock.add(&b);
    stopAtAppear(&b);
    // This lookup has to come before the loop below, which reads the armature of each piece. Every
    // name it returns is joined to the log text with a comma, as in: the banner's "appear", the
    // shield "shield_store".
    for (const std::string& shieldName : shields_.findArmatures(&b))
      missing += std::string(missing.empty() ? "" : ", ") + "the shield \"" + shieldName + "\"";
    for (const ShieldPresses::Piece& s : shields_.pieces()) stopAtAppear(s.armature);
  }
  if (!missing.empty())
    engine::log("game over shields: missing ", missing,
                "; the shields take touches and act as soon as a touch ends");
}

void HUD_GameOverShields::animateAppear() {
  playSound("gameOver_trumpet");
  engine::Armature* b = banner();
  // Everything goes back to frame 0 first, so a repeated entrance starts from the same pose as the
  // first.
  stopAtAppear(b);
  for (const ShieldPresses::Piece& s : shields_.pieces()) stopAtAppear(s.armature);
  if (!hasAnimation(b, "appear")) {
    touchable = true;  // nothing to wait for
    return;
  }
  b->play("appear", 1);
}

void HUD_GameOverShields::onBannerComplete(const engine::Event& e) {
  // Other animations of the banner may complete too; just the entrance opens the gate.
  if (e.data.text() == "appear") touchable = true;
}

void HUD_GameOverShields::act(const ShieldPresses::Piece& s) {
  // Sounds stop before the branches, so the click that each branch plays is not cut off.
  if (engine::SoundManager* sm = sounds()) sm->stopAll();
  SaveGame* record = PlinkPlink::saveGame.get();
  const std::string which = s.name;
  if (which == "shield_exit") {
    if (record) {
      // mode is a reference to currentSession, so the assignment below changes it as well; it must
      // not be read afterwards as the old value.
      const std::string& mode = record->currentSession;
      if (mode == "tut_bunntail" || mode == "tut_purrpaw" || mode == "resume") {
        record->currentSession = "normal";
        record->save();
      }
      record->currentPlinkGoals = 0;
      record->save();
    }
    // The queue is flushed before the state change, so the cleared goals are handed on before the
    // title takes over.
    PlinkPlink::flushSaveQueue();
    playSound("btn_negative_exit");
    if (PlinkPlink::app) PlinkPlink::app->changeState(std::make_unique<MainMenuState>());
  } else if (which == "shield_tryAgain") {
    // The goals are cleared in memory alone here; this branch neither saves nor flushes before the
    // restart.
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
  // Like the ad discard above, this uses no member of the widget, so it does not rely on the
  // widget outliving the restart or state change just requested.
  PlinkPlink::setBannerVisible(false);
}
