/*
 * Credits a bonus level's rewards to the save game, shows them as ribbons and item cards, and then
 * waits for one of two buttons. The parts are built once and reused: animateAppear fills and shows
 * them, and hide empties them for the next showing. Rewards reach the record before the screen
 * becomes touchable, so neither button handler has to credit them. Resuming hides the screen and
 * lets the level go on; exiting settles the score and changes the app's state.
 */
#include "game/sprites/HUD_BonusLevelResults_Screen.h"

#include "engine/display/DisplayEvents.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/framework/Engine.h"
#include "engine/render/StageSize.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/ArmatureDisplay.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ReleaseButton.h"
#include "engine/ui/ScrollContainer.h"
#include "game/core/GameEvents.h"
#include "game/core/PlinkPlink.h"
#include "game/elements/Unlockable_Item.h"
#include "game/levels/World1_InfiniteLevel.h"
#include "game/sprites/HUD_GameOver_BonusGold.h"
#include "game/sprites/HUD_LevelUp_Ribbon_Normal.h"
#include "game/sprites/HUD_UnlockedStuff_Panel.h"
#include "game/sprites/OverlayButtons.h"
#include "game/sprites/OverlayParts.h"
#include "game/sprites/OverlayPictures.h"
#include "game/states/MainMenuState.h"

namespace {
constexpr float W = engine::kStageWidth, H = engine::kStageHeight;
constexpr float kStripY = H / 2 + 50;
constexpr const char* kWho = "bonus results";
}  // namespace

// Sets flags only; the part pointers stay null until initialize has run.
HUD_BonusLevelResults_Screen::HUD_BonusLevelResults_Screen(World1_InfiniteLevel* level)
    : level_(level) {
  name = "bonusLevelResults";
  visible = false;
  touchable = false;
}

engine::Armature* HUD_BonusLevelResults_Screen::skeleton() const {
  return skeleton_ ? &skeleton_->armature() : nullptr;
}

void HUD_BonusLevelResults_Screen::initialize() {
  auto backdrop = std::make_unique<engine::Quad>(W, H, 0xA32951);
  backdrop->name = "bonusLevelResults_backdrop";
  backdrop->alpha = 0.9f;
  addChild(std::move(backdrop));

  // A skeleton that can't be built leaves skeleton_ null, and the rest of the screen still works
  // without it.
  if (auto display = overlay::buildSkeleton("bonusComplete_popUp", kWho)) {
    display->x = W / 2;
    display->y = 125;
    skeleton_ = addChild(std::move(display));
    if (level_) level_->pausedState_animClock.add(&skeleton_->armature());
  }

  btn_resume = addChild(overlayButton<engine::ReleaseButton>(
      "btn_resume", "elements_levelUp_btn_resume", W / 2 + 100, H - 25, kWho));
  btn_exit = addChild(overlayButton<engine::ReleaseButton>(
      "btn_exit", "elements_gameOver_button_exit", W / 2 - 100, H - 33, kWho));
  btn_resume->addEventListener(engine::display_events::kTriggered, this,
                               &HUD_BonusLevelResults_Screen::onResume);
  btn_exit->addEventListener(engine::display_events::kTriggered, this,
                             &HUD_BonusLevelResults_Screen::onExit);

  auto strip = std::make_unique<engine::ScrollContainer>(
      PlinkPlink::engine ? &PlinkPlink::engine->tweens() : nullptr,
      engine::ScrollContainer::Direction::Horizontal);
  strip->name = "bonusLevelResults_strip";
  strip->viewWidth = W - 40;
  strip->viewHeight = 200;
  strip->pivotAtCentre = true;
  strip->x = W / 2;
  strip->y = kStripY;
  // animateAppear uses the same gap to work out the row's width, so the two must agree.
  strip->content().layout = engine::Layout::horizontal(kStripGap);
  strip->content().layout.hAlign = engine::HAlign::Center;
  strip->content().layout.vAlign = engine::VAlign::Center;
  item_strip = addChild(std::move(strip));
  item_strip->validate();

  // No x is set, so the arrow rests at 0, which is also the initial value of arrowLeftX_.
  auto left = overlayPicture("elements_tutSession_arrow", kWho);
  left->name = "bonusLevelResults_arrowL";
  left->pivotY = left->height() / 2;
  left->y = kStripY;
  left->visible = false;
  arrow_left = addChild(std::move(left));
  // The right arrow is the left one mirrored, standing in the last arrow's width of the stage.
  auto right = overlayPicture("elements_tutSession_arrow", kWho);
  right->name = "bonusLevelResults_arrowR";
  // With the pivot on the picture's right edge and a scale of -1, the picture extends rightwards
  // from x. One 40 wide has its pivot at W - 40 and its far edge at W.
  right->pivotX = right->width();
  right->pivotY = right->height() / 2;
  right->scaleX = -1;
  right->x = W - right->width();
  right->y = kStripY;
  right->visible = false;
  arrowRightX_ = right->x;
  arrow_right = addChild(std::move(right));

  // Walks the addresses of the three fields so that each can be filled in. The ribbons stay hidden
  // until a reward places them.
  for (HUD_LevelUp_Ribbon_Normal** r : {&bonusXP_ribbon, &bonusGold_ribbon, &drawbridge_ribbon}) {
    auto made = std::make_unique<HUD_LevelUp_Ribbon_Normal>();
    made->visible = false;
    *r = addChild(std::move(made));
  }
  visible = false;
  touchable = false;
}

// Credits each entry, prepares its ribbon or cards, then saves once and shows the screen. Without
// a save record the ribbons still appear but nothing is stored.
void HUD_BonusLevelResults_Screen::animateAppear(const engine::Params& rewards) {
  overlay::playSound("levelUp_simple");
  SaveGame* record = PlinkPlink::saveGame.get();
  queue_.clear();
  int k = 0;
  for (const auto& [key, value] : rewards.entries()) {
    // The fraction is dropped before crediting and printing, so the ribbon and the record agree:
    // 12.7 gives 12 in both.
    const int n = int(value.number());
    HUD_LevelUp_Ribbon_Normal* ribbon = nullptr;
    std::string line;
    if (key == "bonusXP") {
      if (record) record->currentXP += n;
      line = "bonus XP + " + std::to_string(n);
      ribbon = bonusXP_ribbon;
    } else if (key == "bonusGold") {
      // The total is raised before the event goes out, so a listener that reads goldEarned finds
      // the new sum.
      if (record) record->goldEarned += n;
      if (level_) level_->dispatchEvent(GameEvents::goldCollected);
      line = "bonus gold + " + std::to_string(n);
      ribbon = bonusGold_ribbon;
    } else if (key == "drawbridge") {
      if (level_) level_->dispatchEvent(GameEvents::repairBridge, n);
      line = "bridge +" + std::to_string(n) + "% restored";
      ribbon = drawbridge_ribbon;
    } else if (key == "item") {
      const std::shared_ptr<BonusItems> items = value.record<BonusItems>();
      if (!items || !item_strip) continue;
      for (const auto& item : *items)
        if (item)
          item_strip->content().addChild(
              std::make_unique<HUD_UnlockedStuff_Panel>(engine::Value::record(item)));
      item_strip->validate();
      // n cards have n - 1 gaps: three cards need three card widths plus 20. The test for zero
      // keeps the unsigned cards - 1 from wrapping round. A row exactly as wide as the strip shows
      // no arrows.
      const size_t cards = item_strip->content().children().size();
      const float row = HUD_UnlockedStuff_Panel::kWidth * float(cards) +
                        kStripGap * float(cards > 0 ? cards - 1 : 0);
      if (row > item_strip->viewWidth) swayArrows();
      continue;
    }
    // Unknown keys end here, before k is raised, so they leave no empty row between ribbons.
    if (!ribbon) continue;
    overlay::placeRibbon(*this, *ribbon, line, 175, ++k);
    queue_.push_back(ribbon);
  }
  if (record) record->save();
  visible = true;
  touchable = true;
  if (engine::Armature* a = skeleton()) a->play("appear", 1);
  // A moved-from vector has no guaranteed contents, so queue_ is cleared explicitly after its
  // ribbons are taken.
  std::vector<engine::DisplayObject*> drop = std::move(queue_);
  queue_.clear();
  overlay::dropIn(drop, kRibbonDropMs, lifetime().watch());
}

// Each arrow is put at rest and loses its old tween before a new one starts, so repeated calls
// don't shift the sway. The left arrow moves between 0 and -10. Without an engine the arrows show
// but stand still.
void HUD_BonusLevelResults_Screen::swayArrows() {
  engine::Engine* e = PlinkPlink::engine;
  for (auto [arrow, restX, outward] :
       {std::tuple{arrow_left, arrowLeftX_, -10.f}, std::tuple{arrow_right, arrowRightX_, 10.f}}) {
    if (!arrow) continue;
    arrow->x = restX;
    arrow->visible = true;
    if (!e) continue;
    e->tweens().removeTweens(arrow);
    e->tweens()
        .tween(arrow, kArrowSwayMs)
        .to("x", restX + outward)
        .ease("easeIn")
        .repeat(0)
        .reverse();
  }
}

// The session mode is stored before the level resumes, so the run never continues under the old
// mode.
void HUD_BonusLevelResults_Screen::onResume(const engine::Event&) {
  hide();
  if (SaveGame* record = PlinkPlink::saveGame.get()) {
    record->currentSession = "newStuff";
    record->save();
  }
  if (level_) level_->resumeGame();
  overlay::playSound("btn_positive_enter");
}

void HUD_BonusLevelResults_Screen::onExit(const engine::Event&) {
  // The run is being left: nothing here takes another touch.
  touchable = false;
  if (SaveGame* record = PlinkPlink::saveGame.get()) {
    // Twelve goals at level 3 score 36, which replaces the high score only if it is greater. The
    // goals are set to 0 after this and after the gold calculation, since the score would
    // otherwise be 0.
    const int score = record->currentPlinkGoals * record->currentLevel;
    if (score > record->currentHighScore) record->currentHighScore = score;
    HUD_GameOver_BonusGold::calculateBonusGold();
    record->currentPlinkGoals = 0;
    record->save();
  }
  // Comes after save so that the record just queued is included in the flush.
  PlinkPlink::flushSaveQueue();
  // No member of this screen is used from here on, so the code doesn't depend on the screen
  // outliving the state change.
  if (PlinkPlink::app) PlinkPlink::app->changeState(std::make_unique<MainMenuState>());
  overlay::playSound("btn_negative_exit");
}

// Null checks allow a call before the parts exist. Removing the cards matters for the next
// showing, whose row width is counted from the strip's children.
void HUD_BonusLevelResults_Screen::hide() {
  visible = false;
  touchable = false;
  queue_.clear();
  engine::Engine* e = PlinkPlink::engine;
  for (engine::DisplayObject* o : std::initializer_list<engine::DisplayObject*>{
           arrow_left, arrow_right, bonusXP_ribbon, bonusGold_ribbon, drawbridge_ribbon}) {
    if (!o) continue;
    o->visible = false;
    if (e) e->tweens().removeTweens(o);
  }
  // A stopped sway can leave an arrow part of the way out, at -6 for instance, so both return to
  // their resting places.
  if (arrow_left) arrow_left->x = arrowLeftX_;
  if (arrow_right) arrow_right->x = arrowRightX_;
  if (item_strip) item_strip->content().removeChildren();
}
