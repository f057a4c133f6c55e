// The run's end as far as the level itself goes: the restart and its fade, and the disposal.
// The holds and the game over are the holds' own rules; until they come they do nothing.
#include "engine/display/DisplayEvents.h"
#include "engine/framework/Engine.h"
#include "engine/framework/Pool.h"
#include "engine/framework/StateObjects.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "game/core/PlinkPlink.h"
#include "game/levels/World1_InfiniteLevel.h"
#include "game/managers/GamePlayManager.h"
#include "game/sprites/HUD_ProTips.h"

void World1_InfiniteLevel::pauseGame(const std::string&) {}
void World1_InfiniteLevel::resumeGame() {}
void World1_InfiniteLevel::showEquipScreen(const std::string&) {}
void World1_InfiniteLevel::hideEquipScreen() {}
void World1_InfiniteLevel::showLevelUpScreen(const engine::Params&) {}
void World1_InfiniteLevel::showBonusLevelResultsScreen(const engine::Params&) {}
void World1_InfiniteLevel::callGameOver() {}

void World1_InfiniteLevel::restartGame() {
  if (isDisposing_) return;
  if (SaveGame* record = PlinkPlink::saveGame.get()) {
    const std::string& mode = record->currentSession;
    if (mode != "tut_mechanics" && mode != "tut_bunntail" && mode != "tut_purrpaw")
      record->currentSession = "normal";
    record->save();
  }
  if (gameOver_screen) gameOver_screen->touchable = false;
  isGameOver = false;
  if (gameOver_proTips) gameOver_proTips->stopRandomTipAnimation();
  if (!screen_fader || !engine()) return;
  addChild(screen_fader);  // back on top of everything the level added since
  screen_fader->alpha = 0;
  engine::Quad* fader = screen_fader;
  engine()
      ->tweens()
      .tween(fader, 300, run_.watch())
      .to(engine::TweenAccess{[fader] { return double(fader->alpha); },
                              [fader](double v) { fader->alpha = float(v); }},
          1)
      .onComplete([this] {
        if (gameOver_screen) gameOver_screen->visible = false;
        removeEventListener(engine::display_events::kEnterFrame, this,
                            &World1_InfiniteLevel::run_pausedStateClock);
        PlinkPlink::flushSaveQueue();
        restartLevel.fire();
      });
}

void World1_InfiniteLevel::disposeShit() {
  isDisposing_ = true;
  // Every call: sounds, both animation clocks, the skeleton factory and every tween.
  if (engine()) {
    engine()->sounds().pauseAll();
    engine()->sounds().stopAll();
  }
  // The intro's end can no longer start the main theme.
  if (bgmIntro_soundInstance) bgmIntro_soundInstance->removeListenersOf(this);
  pausedState_animClock.clear();
  objects().skeletonClock().clear();
  if (PlinkPlink::dbFactory) PlinkPlink::dbFactory->clear();
  if (engine()) engine()->tweens().purge();
  if (released_) return;
  released_ = true;

  // The first call releases what the level built, exactly once.
  run_.renew();
  for (const auto& pool : objects().pools()) pool->disposeAll();
  if (gpm) gpm->stopPlayTime();
  removeAllListeners();
  objects().removeAll();
  // Every display child goes but the fader, which covers the level until the level itself goes
  // (the scene takes its layers back whole, for late hand-outs).
  std::vector<engine::DisplayObject*> children;
  for (const auto& c : this->children()) children.push_back(c.get());
  for (engine::DisplayObject* c : children)
    if (c != screen_fader) removeChild(c);
  if (DisplayObjectContainer* p = parent()) p->removeChild(this);
  forgetReleased();
}

void World1_InfiniteLevel::forgetReleased() {
  drawBridge = nullptr;
  stormCloud = nullptr;
  for (HUD_BonusLevel_Icon** icon :
       {&bonusLvl_icon_drawbridge, &bonusLvl_icon_jeebjeeb, &bonusLvl_icon_bunntail,
        &bonusLvl_icon_purrpaw, &bonusLvl_icon_warriorOfWuv, &bonusLvl_icon_bossjeeb})
    *icon = nullptr;
  alert_tutSession_copy_jeebjeeb = nullptr;
  jeebjeebCaption_.reset();
  particles_container = nullptr;
  hud_topBoard = nullptr;
  hud_springGauge = nullptr;
  alerts_container = nullptr;
  alerts_container_sprite = nullptr;
  hud_levelUp_alert = nullptr;
  hud_bonusLevel_alert = nullptr;
  bonusLevelIcons_container = nullptr;
  bonusLevelIcons_container_sprite = nullptr;
  bonusLevelTimer_container = nullptr;
  bonusLevelTimer_container_sprite = nullptr;
  hud_bonusLevel_timer = nullptr;
  pause_screen = nullptr;
  pawsd_shield = nullptr;
  pause_proTips = nullptr;
  equip_screen = nullptr;
  gameOver_screen = nullptr;
  gameOver_shields = nullptr;
  gameOver_bonusGold = nullptr;
  gameOver_proTips = nullptr;
  levelUp_screen = nullptr;
  bonusLevelResults_screen = nullptr;
  equipBtn_bunntails = nullptr;
  equipBtn_purrpaws = nullptr;
  hud_itemEffectIcons = nullptr;
  pauseBtn = nullptr;
  row_bunntails = nullptr;
  row_purrpaws = nullptr;
  flash = nullptr;
}
