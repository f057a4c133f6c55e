// The run's holds and its end as far as the level itself goes: entering and leaving each hold
// (pause, a tutorial screen, the in-play equip screens, the level-up screen, the bonus results,
// the game over with its ad cadence), the restart and its fade, and the disposal.
//
// A hold: isPaused set, the pause button and the play HUD hidden, the level back at rest (a
// screen shake stops), the engine's playing flag cleared, one clock of the rules manager paused
// and the paused-state hearer on. Overlays that come 10 ms later come through afterDelay, so a
// level torn down in between never hears them.
#include "engine/display/DisplayEvents.h"
#include "engine/framework/Engine.h"
#include "engine/framework/Pool.h"
#include "engine/framework/StateObjects.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "game/core/GameEvents.h"
#include "game/core/PlinkPlink.h"
#include "game/levels/World1_InfiniteLevel.h"
#include "game/managers/AdsManager.h"
#include "game/managers/GamePlayManager.h"
#include "game/sprites/HUD_BonusLevelResults_Screen.h"
#include "game/sprites/HUD_GameOverShields.h"
#include "game/sprites/HUD_GameOver_BonusGold.h"
#include "game/sprites/HUD_LevelUp_Screen.h"
#include "game/sprites/HUD_PawsdShield.h"
#include "game/sprites/HUD_ProTips.h"
#include "game/sprites/HUD_TopBoard.h"
#include "game/sprites/HUD_TutorialAnimation.h"
#include "game/states/Screen_Equip.h"

namespace {
// Full-screen ads come on the third game over since the last one, or on any game over once the
// run's play clock has ticked this often.
constexpr int kGameOversPerInterstitial = 3;
constexpr int kPlayTicksPerInterstitial = 240;

void setShownAndTouchable(engine::DisplayObject* o, bool on) {
  if (!o) return;
  o->visible = on;
  o->touchable = on;
}
void saveRecord() {
  if (PlinkPlink::saveGame) PlinkPlink::saveGame->save();
}
const std::string& mode() {
  static const std::string none;
  return PlinkPlink::saveGame ? PlinkPlink::saveGame->currentSession : none;
}
bool isTutorialStep(const std::string& m) {
  return m == "tut_bunntail" || m == "tut_purrpaw";
}
}  // namespace

// ---- holds ---------------------------------------------------------------------------------

void World1_InfiniteLevel::beginHold() {
  isPaused = true;
  hidePauseButton();
  x = 0;
  y = 0;
}

void World1_InfiniteLevel::holdGame(bool endEffects, bool bonusClock) {
  hideTopBoard();
  if (endEffects)
    hideAndCancelEffectIcons();
  else
    hideEffectIcons();
  hideButtonsContainer();
  if (engine()) engine()->setPlaying(false);
  if (gpm) {
    if (bonusClock)
      gpm->pauseBonusPlayTime();
    else
      gpm->pausePlayTime();
  }
  addEventListener(engine::display_events::kEnterFrame, this,
                   &World1_InfiniteLevel::run_pausedStateClock);
}

void World1_InfiniteLevel::endHold() {
  removeEventListener(engine::display_events::kEnterFrame, this,
                      &World1_InfiniteLevel::run_pausedStateClock);
  // A "deactivate" during the hold paused every sound, and an "activate" that found the hold
  // up left them paused for the overlay: they play again now.
  if (gpm) gpm->resumeHeldSounds();
}

void World1_InfiniteLevel::pauseGame(const std::string& tutScreen) {
  if (isDisposing_) return;
  saveRecord();
  beginHold();
  if (tutScreen == "bunntail") {
    afterDelay(10, [this] {
      if (tutorial_animation) tutorial_animation->showBunntailRightScreen();
    });
  } else if (tutScreen == "purrpaw") {
    afterDelay(10, [this] {
      if (tutorial_animation) tutorial_animation->showPurrpawLeftScreen();
    });
  } else {
    setShownAndTouchable(pause_screen, true);
    if (pause_proTips) pause_proTips->showRandomTip();
    afterDelay(10, [this] {
      if (pawsd_shield) pawsd_shield->animateAppear();
    });
  }
  holdGame(false, GamePlayManager::bonusLevel_inSession);
}

void World1_InfiniteLevel::resumeGame() {
  if (isDisposing_) return;
  showPauseButton();
  if (equip_screen && equip_screen->visible) hideEquipScreen();
  saveRecord();
  isPaused = false;
  isGameOver = false;
  x = 0;
  y = 0;
  setShownAndTouchable(pause_screen, false);
  if (pause_proTips) pause_proTips->stopRandomTipAnimation();
  showTopBoard();
  if (engine()) engine()->setPlaying(true);
  if (!GamePlayManager::bonusLevel_inSession) {
    dispatchEvent(GameEvents::gameplayResumed);
    afterDelay(100, [this] { sendXpRefresh(); });
    const std::string& m = mode();
    if (m != "newStuff" && !isTutorialStep(m) && PlinkPlink::saveGame) {
      PlinkPlink::saveGame->currentSession = "resume";
      saveRecord();
    }
    if (!isTutorialStep(mode())) {
      if (gpm) gpm->determine_session();
      showEffectIcons();
      showButtonsContainer();
    } else if (gpm) {
      // The tutorial keeps its own pieces hidden; only its clock runs again.
      gpm->resumePlayTime();
    }
  } else if (gpm) {
    // The rest of the bonus level runs without the effect icons, the strip and the equip
    // buttons.
    gpm->resumeBonusPlayTime();
  }
  endHold();
}

void World1_InfiniteLevel::showEquipScreen(const std::string& type) {
  if (isDisposing_) return;
  beginHold();
  if (equip_screen) {
    equip_screen->visible = true;
    auto* root = dynamic_cast<Screen_Equip*>(equip_screen->activeScreen());
    if (engine::TabNavigator* tabs = root ? root->tabNavigator : nullptr) {
      // Showing the other tab first makes a given type's tab come up afresh.
      tabs->showTab(tabs->activeTabId() == "tab_bunntails" ? "tab_purrpaws" : "tab_bunntails");
      if (!type.empty()) tabs->showTab(type == "bunntails" ? "tab_bunntails" : "tab_purrpaws");
    }
  }
  holdGame(false, false);
}

void World1_InfiniteLevel::hideEquipScreen() {
  if (isDisposing_) return;
  isPaused = false;
  showPauseButton();
  // Gold may have been spent in the in-play store.
  if (hud_topBoard) hud_topBoard->updateGoldDisplay();
  if (equip_screen) {
    equip_screen->visible = false;
    auto* root = dynamic_cast<Screen_Equip*>(equip_screen->activeScreen());
    if (engine::TabNavigator* tabs = root ? root->tabNavigator : nullptr)
      tabs->showTab(tabs->activeTabId() == "tab_bunntails" ? "tab_purrpaws" : "tab_bunntails");
  }
  showTopBoard();
  showEffectIcons();
  showButtonsContainer();
  if (engine()) engine()->setPlaying(true);
  afterDelay(100, [this] { sendXpRefresh(); });
  if (mode() != "newStuff" && PlinkPlink::saveGame) {
    PlinkPlink::saveGame->currentSession = "resume";
    saveRecord();
  }
  dispatchEvent(GameEvents::gameplayResumed);
  if (gpm) gpm->determine_session();
  endHold();
}

void World1_InfiniteLevel::showLevelUpScreen(const engine::Params& unlockedStuff) {
  if (isDisposing_) return;
  beginHold();
  setShownAndTouchable(pause_screen, false);
  afterDelay(10, [this, unlockedStuff] {
    if (levelUp_screen) levelUp_screen->animateAppear(unlockedStuff);
    if (gpm) gpm->prepSession();
  });
  holdGame(true, false);
}

void World1_InfiniteLevel::showBonusLevelResultsScreen(const engine::Params& rewards) {
  if (isDisposing_) return;
  beginHold();
  setShownAndTouchable(pause_screen, false);
  afterDelay(10, [this, rewards] {
    if (bonusLevelResults_screen) bonusLevelResults_screen->animateAppear(rewards);
  });
  holdGame(true, false);
}

// ---- game over -----------------------------------------------------------------------------

void World1_InfiniteLevel::callGameOver() {
  // Two creatures falling out in one frame raise two "gameOver": the run ends, and banks, once.
  // A bonus level has no game over.
  if (isDisposing_ || isGameOver || mode().find("bonusLevel") != std::string::npos) return;
  isGameOver = true;
  beginHold();

  if (gameOver_screen) gameOver_screen->y = -kGameOverBannerRoom;
  AdsManager::loadABanner();
  if (SaveGame* record = PlinkPlink::saveGame.get()) {
    record->gameOvers_sinceLastAd += 1;
    const int ticks = gpm && gpm->play_timer ? gpm->play_timer.currentCount() : 0;
    if (record->gameOvers_sinceLastAd >= kGameOversPerInterstitial ||
        ticks >= kPlayTicksPerInterstitial) {
      record->gameOvers_sinceLastAd = 0;
      AdsManager::loadAnInterstitial();
    }
  }

  setShownAndTouchable(gameOver_screen, true);
  if (gameOver_proTips) gameOver_proTips->showRandomTip();
  // Shows the run's figures, makes the high-score test, then banks (saved and flushed).
  if (gameOver_bonusGold) gameOver_bonusGold->updateBonusGold();

  // The fills are saved by whichever game-over button comes next.
  resetBonusLevelIconFills();
  holdGame(true, false);
  afterDelay(10, [this] {
    if (gameOver_shields) gameOver_shields->animateAppear();
  });
}

// ---- restart and disposal ------------------------------------------------------------------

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
  tutorial_animation = nullptr;
  forgetTutorial();
}
