/*
 * Shows what a level brought on a modal screen, then takes the player back into the run or out to
 * the title. The parts are built once; each showing fills them from the record, and hiding empties
 * them for the next. Ribbons wait in a queue between the filling and the end of the skeleton's
 * "appear", which lets them drop. Resuming takes two presses, told apart by
 * hasLoadedAnInterstitial, and the wait between them is ended by whichever comes first, the ad's
 * answer or the timer.
 */
#include "game/sprites/HUD_LevelUp_Screen.h"

#include "engine/core/Log.h"
#include "engine/display/Button.h"
#include "engine/display/DisplayEvents.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/framework/Engine.h"
#include "engine/render/StageSize.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/ArmatureDisplay.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Layout.h"
#include "game/core/GameEvents.h"
#include "game/core/PlinkPlink.h"
#include "game/elements/Unlockable_Character.h"
#include "game/levels/World1_InfiniteLevel.h"
#include "game/managers/AdsManager.h"
#include "game/managers/GamePlayManager.h"
#include "game/sprites/HUD_GameOver_BonusGold.h"
#include "game/sprites/HUD_LevelUp_Ribbon_Normal.h"
#include "game/sprites/HUD_UnlockedStuff_Panel.h"
#include "game/sprites/OverlayButtons.h"
#include "game/sprites/OverlayParts.h"
#include "game/sprites/OverlayPictures.h"
#include "game/sprites/ShieldPresses.h"
#include "game/states/MainMenuState.h"

namespace {

constexpr float W = engine::kStageWidth, H = engine::kStageHeight;
constexpr float kSkeletonY = 125;
constexpr double kPi = 3.14159265358979323846;
const std::vector<const char*> kWords = {"yayy", "noice", "whuuut", "woohoo", "yiiyii"};

// The keys whose record becomes a card.
bool isCardKey(const std::string& key) {
  // The comparison is of whole strings, so "item" does not also match "itemChest", and the order
  // of the list does not matter.
  for (const char* k : {"plinkplink", "bunntail", "purrpaw", "jeebjeeb", "jeebomb", "item",
                        "itemChest", "bonusLevel"})
    if (key == k) return true;
  return false;
}

// Without a save game nothing new is queued here, but whatever already waits in the queue is still
// flushed.
void saveAndFlush() {
  if (PlinkPlink::saveGame) PlinkPlink::saveGame->save();
  PlinkPlink::flushSaveQueue();
}

}  // namespace

HUD_LevelUp_Screen::HUD_LevelUp_Screen(World1_InfiniteLevel* level) : level_(level) {
  name = "levelUp_alert";
  visible = false;
  touchable = false;
}

HUD_LevelUp_Screen::~HUD_LevelUp_Screen() {
  // The timeout's callback uses this screen, so a timer still running is cancelled with it. An id
  // of 0 means that no timer is set.
  if (adWait_ && PlinkPlink::engine) PlinkPlink::engine->timers().clearTimeout(adWait_);
}

engine::Armature* HUD_LevelUp_Screen::skeleton() const {
  return skeleton_ ? &skeleton_->armature() : nullptr;
}

void HUD_LevelUp_Screen::initialize() {
  // Children are drawn in the order they are added, so the backdrop goes in first and everything
  // built below stands in front of it. addChild takes the part over and returns a plain pointer,
  // which is what the fields keep.
  auto backdrop = std::make_unique<engine::Quad>(W, H, 0xA32951);
  backdrop->name = "levelUp_backdrop";
  backdrop->alpha = 0.9f;
  backdrop->touchable = false;
  addChild(std::move(backdrop));

  // Without a skeleton skeleton_ stays null, and animateAppear then shows the ribbons without
  // waiting for an animation.
  if (auto display = overlay::buildSkeleton("levelUp", "level-up screen")) {
    display->x = W / 2;
    display->y = kSkeletonY;
    skeleton_ = addChild(std::move(display));
    engine::Armature& a = skeleton_->armature();
    a.events().addEventListener("complete", this, &HUD_LevelUp_Screen::onSkeletonComplete);
    if (level_) level_->pausedState_animClock.add(&a);
  }

  auto ribbon = centredPicture("elements_levelUp_ribbon_unlockedStuff", "level-up screen");
  ribbon->x = W / 2;
  ribbon->y = kSkeletonY + 160;
  ribbon->visible = false;
  newStuff_ribbon = addChild(std::move(ribbon));

  auto row = std::make_unique<engine::Sprite>();
  row->name = "levelUp_cardRow";
  row->y = H / 2 - 50;
  auto rowSkin = std::make_unique<engine::Quad>(W, 225, 0xFFFFFF);
  rowSkin->alpha = 0;
  row->addChild(std::move(rowSkin));
  auto group = std::make_unique<engine::LayoutGroup>();
  group->name = "levelUp_cards";
  group->layout = engine::Layout::horizontal(20);
  group->layout.hAlign = engine::HAlign::Center;
  group->layout.vAlign = engine::VAlign::Center;
  group->viewWidth = W;
  group->viewHeight = 225;
  cards = row->addChild(std::move(group));
  addChild(std::move(row));

  btn_resume = addChild(overlayButton<engine::Button>("btn_resume", "elements_levelUp_btn_resume",
                                                      W / 2 + 100, H - 25, "level-up screen"));
  btn_exit = addChild(overlayButton<engine::Button>("btn_exit", "elements_gameOver_button_exit",
                                                    W / 2 - 100, H - 33, "level-up screen"));
  btn_resume->addEventListener(engine::display_events::kTriggered, this,
                               &HUD_LevelUp_Screen::onResume);
  btn_exit->addEventListener(engine::display_events::kTriggered, this, &HUD_LevelUp_Screen::onExit);

  // The two ribbons are made once and reused: a showing turns on the ones it needs and hide()
  // turns them off. The cards, in contrast, are made anew for each showing.
  for (HUD_LevelUp_Ribbon_Normal** r : {&bonusGold_ribbon, &bridgeStrength_ribbon}) {
    auto made = std::make_unique<HUD_LevelUp_Ribbon_Normal>();
    made->visible = false;
    *r = addChild(std::move(made));
  }
  visible = false;
  touchable = false;
}

void HUD_LevelUp_Screen::animateAppear(const engine::Params& unlockedStuff) {
  overlay::playSound("levelUp_grand");
  if (level_) level_->isInLevelUpScreen = true;
  // Ribbons of an earlier showing whose "appear" never ended would otherwise still be queued and
  // drop along with the new ones.
  queue_.clear();
  // Counts ribbons, not entries, so cards and unknown keys leave no gap in the stack. For
  // bonusGold, bunntail, bridgeStrength the gold ribbon gets place 1 and the strength ribbon place
  // 2, not 3.
  int k = 0;
  bool carded = false;
  for (const auto& [key, value] : unlockedStuff.entries()) {
    HUD_LevelUp_Ribbon_Normal* ribbon = nullptr;
    std::string line;
    if (key == "bonusGold") {
      line = "bonus gold + " + std::to_string(int(value.number()));
      if (level_) level_->dispatchEvent(GameEvents::goldCollected);
      ribbon = bonusGold_ribbon;
    } else if (key == "bridgeStrength") {
      line = "bridge strength + " + std::to_string(int(value.number()));
      ribbon = bridgeStrength_ribbon;
    } else if (isCardKey(key)) {
      // The colour is stored only when the value really holds an Unlockable_Character; with any
      // other value plinkplink_onDemand keeps what it had, and the card is made all the same.
      if (key == "plinkplink" && PlinkPlink::saveGame)
        if (auto colour = value.record<Unlockable_Character>())
          PlinkPlink::saveGame->plinkplink_onDemand = colour->charSubType();
      if (cards) cards->addChild(std::make_unique<HUD_UnlockedStuff_Panel>(value));
      carded = true;
      if (level_ && key == "bunntail") level_->dispatchEvent(GameEvents::newBunntailRequested);
      if (level_ && key == "purrpaw") level_->dispatchEvent(GameEvents::newPurrpawRequested);
      continue;
    } else {
      continue;
    }
    // The ribbons are null until initialize() has run; such an entry takes no place in the stack.
    // The goldCollected event has already gone out by then.
    if (!ribbon) continue;
    overlay::placeRibbon(*this, *ribbon, line, kSkeletonY + 25, ++k);
    queue_.push_back(ribbon);
  }

  // Without an "appear" to play, its end would never be reported and the queued ribbons would stay
  // hidden, so they are dropped directly in that case.
  engine::Armature* a = skeleton();
  if (hasAnimation(a, "base")) a->play("base", 1);
  overlay::showRandomMessage(a, "elements_levelUp_message_", kWords);
  visible = true;
  touchable = true;
  if (hasAnimation(a, "appear"))
    a->play("appear", 1);
  else
    dropQueued();

  if (!newStuff_ribbon) return;
  engine::Engine* e = PlinkPlink::engine;
  if (carded) {
    // Sets the pose the tween starts from: -60 degrees is about -1.047 radians, the unit of
    // rotation.
    newStuff_ribbon->rotation = float(-60 * kPi / 180);
    newStuff_ribbon->setScale(2);
    newStuff_ribbon->visible = true;
    if (e) {
      // A tween left from an earlier showing would go on writing the same rotation and scale, so
      // it is removed before the new one starts.
      e->tweens().removeTweens(newStuff_ribbon);
      e->tweens()
          .tween(newStuff_ribbon, kNewStuffMs)
          .to("rotation", 0)
          .to("scale", 1)
          .ease("easeOutBack");
    }
  } else {
    // A record with ribbons alone must also undo the visibility that an earlier showing with cards
    // left behind, since hide() does not touch this ribbon.
    newStuff_ribbon->visible = false;
  }
}

// The event's text names the animation that ended; the end of any other one leaves the queue
// waiting.
void HUD_LevelUp_Screen::onSkeletonComplete(const engine::Event& e) {
  if (e.data.text() == "appear") dropQueued();
}

void HUD_LevelUp_Screen::dropQueued() {
  // The queue is emptied before the drop starts, so a further end of "appear" without a new
  // animateAppear finds nothing to drop.
  std::vector<engine::DisplayObject*> drop = std::move(queue_);
  queue_.clear();
  overlay::dropIn(drop, kRibbonDropMs, lifetime().watch());
}

void HUD_LevelUp_Screen::onResume(const engine::Event&) {
  overlay::playSound("btn_positive_enter");
  // The flag says that an ad has been asked for, not that one was shown: a failed or unanswered ad
  // also makes the next press resume the run. That press clears it, so the next showing starts
  // with an ad again.
  if (!hasLoadedAnInterstitial) {
    if (level_) {
      level_->addEventListener(GameEvents::interstitial_closed, this,
                               &HUD_LevelUp_Screen::onAdAnswered);
      level_->addEventListener(GameEvents::interstitial_failed, this,
                               &HUD_LevelUp_Screen::onAdAnswered);
      level_->touchable = false;
    }
    waiting_ = true;
    if (PlinkPlink::engine)
      adWait_ = PlinkPlink::engine->timers().setTimeout(
          kAdWaitMs,
          [this] {
            // This timer has just fired, so its id is forgotten first and endAdWait() has nothing
            // to cancel.
            adWait_ = 0;
            if (!waiting_) return;
            engine::log("level-up screen: no answer from the ads network in ", int(kAdWaitMs),
                        " ms; taken as a failed ad");
            endAdWait();
          },
          lifetime().watch());
    // The request comes after the listeners, waiting_ and the timer are in place, so an answer
    // given during the call itself is not lost.
    AdsManager::loadAnInterstitial();
    hasLoadedAnInterstitial = true;
  } else {
    hasLoadedAnInterstitial = false;
    PlinkPlink::setBannerVisible(false);
    // The run is still held through these steps: the screen is cleared away and the session
    // prepared under its new mode, and resumeGame() comes last so that play starts on the finished
    // field.
    if (level_) level_->isInLevelUpScreen = false;
    hide();
    if (PlinkPlink::saveGame) PlinkPlink::saveGame->currentSession = "newStuff";
    if (level_ && level_->gpm) level_->gpm->prepSession();
    if (level_) level_->resumeGame();
  }
  // Both presses end here, so the save after the second one carries the new session mode.
  saveAndFlush();
}

// An answer that arrives when the wait is already over is ignored, so the level's touches and the
// banner are not changed a second time.
void HUD_LevelUp_Screen::onAdAnswered() {
  if (waiting_) endAdWait();
}

// The one way out of the wait, for the ad's answer and the timer alike. It undoes what the first
// press set up except hasLoadedAnInterstitial, which must stay true for the next press to resume.
void HUD_LevelUp_Screen::endAdWait() {
  waiting_ = false;
  if (adWait_ && PlinkPlink::engine) PlinkPlink::engine->timers().clearTimeout(adWait_);
  adWait_ = 0;
  if (level_) {
    // Left registered, these would still be called for later ads of the same level, and the next
    // first press would add them again.
    level_->removeEventListener(GameEvents::interstitial_closed, this,
                                &HUD_LevelUp_Screen::onAdAnswered);
    level_->removeEventListener(GameEvents::interstitial_failed, this,
                                &HUD_LevelUp_Screen::onAdAnswered);
    level_->touchable = true;
  }
  PlinkPlink::setBannerVisible(false);
}

void HUD_LevelUp_Screen::onExit(const engine::Event&) {
  // The press that leaves is the last this screen takes: the run is being torn down.
  touchable = false;
  hasLoadedAnInterstitial = false;
  if (level_) level_->isInLevelUpScreen = false;
  if (SaveGame* record = PlinkPlink::saveGame.get()) {
    // The score is goals times level, so 12 goals at level 5 make 60, which replaces a high score
    // of 50 but not one of 75. It is worked out before the gold is banked and the goals are
    // cleared, as it needs them.
    const int score = record->currentPlinkGoals * record->currentLevel;
    if (score > record->currentHighScore) record->currentHighScore = score;
    HUD_GameOver_BonusGold::calculateBonusGold();
    record->currentPlinkGoals = 0;
  }
  if (PlinkPlink::app) PlinkPlink::app->changeState(std::make_unique<MainMenuState>());
  overlay::playSound("btn_negative_exit");
  // Saving comes last, so the record holds the new high score, the banked gold and the cleared
  // goals.
  saveAndFlush();
}

// Only resets what is on display; the level's isInLevelUpScreen and the ad flag are left to the
// caller.
void HUD_LevelUp_Screen::hide() {
  visible = false;
  touchable = false;
  if (bonusGold_ribbon) bonusGold_ribbon->visible = false;
  if (bridgeStrength_ribbon) bridgeStrength_ribbon->visible = false;
  // Without this the next showing would line up its cards behind the old ones.
  if (cards) cards->removeChildren();
}
