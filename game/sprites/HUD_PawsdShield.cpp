/*
 * Runs the pause overlay: a shield whose four quarters work as buttons, and a dialogue that asks
 * before leaving for the store. Presses go through ShieldPresses to act(), which switches the
 * quarters off before it does anything, so one showing cannot start two actions. They come back on
 * with the next animateAppear(), a refused dialogue or the end of an invite. Leaving for the title
 * or the store banks the run's gold and clears its goals before the state changes.
 */
#include "game/sprites/HUD_PawsdShield.h"

#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"
#include "engine/display/Button.h"
#include "engine/display/DisplayEvents.h"
#include "engine/display/Quad.h"
#include "engine/display/TextField.h"
#include "engine/framework/Engine.h"
#include "engine/render/StageSize.h"
#include "engine/services/PlatformServices.h"
#include "engine/services/Social.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "engine/ui/Screen.h"
#include "game/core/PlinkPlink.h"
#include "game/core/SaveGame.h"
#include "game/levels/World1_InfiniteLevel.h"
#include "game/managers/GamePlayManager.h"
#include "game/sprites/HUD_GameOver_BonusGold.h"
#include "game/states/MainMenuState.h"
#include "game/states/StoreState.h"

namespace {

constexpr float W = engine::kStageWidth, H = engine::kStageHeight;

engine::SoundManager* sounds() {
  return PlinkPlink::engine ? &PlinkPlink::engine->sounds() : nullptr;
}

void playSound(const char* id) {
  if (engine::SoundManager* s = sounds()) s->playSound(id);
}

const engine::FontLibrary& fonts() {
  static const engine::FontLibrary none;
  return PlinkPlink::engine ? PlinkPlink::engine->fonts() : none;
}

// A missing texture is logged, yet a button is still returned, so the dialogue can add it and
// listen to it without a null check.
std::unique_ptr<engine::Button> dialogueButton(const char* name, const char* textureName) {
  const engine::TextureRegion* t =
      PlinkPlink::assetManager ? PlinkPlink::assetManager->getTexture(textureName) : nullptr;
  if (!t) engine::log("pause shield: no texture \"", textureName, "\"; its button is empty");
  auto b = std::make_unique<engine::Button>(t ? *t : engine::TextureRegion{});
  b->name = name;
  b->pivotX = b->width() / 2;  // centred on its own middle
  b->pivotY = b->height() / 2;
  return b;
}

}  // namespace

// The rectangles are x, y, width and height around the widget's origin, where the four meet: quad1
// runs from (-240, -260) to (0, 0). The lower two are 200 px wide, not 240. The first callback
// reads live_ at the moment it is asked, so setLive() takes effect without telling quarters_
// separately.
HUD_PawsdShield::HUD_PawsdShield(World1_InfiniteLevel* level)
    : level_(level),
      quarters_({{"quad1", "quad1", {-240, -260, 240, 260}},
                 {"quad2", "quad2", {0, -260, 240, 260}},
                 {"quad3", "quad3", {-200, 0, 200, 260}},
                 {"quad4", "quad4", {0, 0, 200, 260}}},
                {[this] { return live_; }, {}, [this](const ShieldPresses::Piece& q) { act(q); }}) {
  name = "pawsd_shield";
  addEventListener(engine::display_events::kAddedToStage, this, &HUD_PawsdShield::onAddedToStage);
}

engine::Armature* HUD_PawsdShield::shield() const {
  return shield_ ? &shield_->armature() : nullptr;
}

engine::Armature* HUD_PawsdShield::quarter(const std::string& quadName) const {
  return quarters_.armature(quadName);
}

// The listener is removed before building, so joining the stage again does not build a second set
// of parts.
void HUD_PawsdShield::onAddedToStage() {
  removeEventListener(engine::display_events::kAddedToStage, this,
                      &HUD_PawsdShield::onAddedToStage);
  build();
}

void HUD_PawsdShield::build() {
  quarters_.addQuads(*this);

  std::unique_ptr<engine::ArmatureDisplay> display;
  if (PlinkPlink::dbFactory)
    display = PlinkPlink::dbFactory->buildArmatureDisplay("paused_shield", "elements");
  // Collects everything that is absent into one log line, such as: the shield's "appear", the
  // quarter "quad3".
  std::string missing;
  if (!display) {
    missing = "the skeleton \"paused_shield\"";
  } else {
    display->name = "paused_shield";
    // The shield is drawn in front of the quads added above, so it must let touches through to
    // them.
    display->touchable = false;
    shield_ = static_cast<engine::ArmatureDisplay*>(addChild(std::move(display)));
    engine::Armature& s = shield_->armature();
    if (level_) level_->pausedState_animClock.add(&s);
    // Holds the first frame of "appear" until animateAppear() plays it.
    if (hasAnimation(&s, "appear"))
      s.gotoAndStopByFrame("appear", 0);
    else
      missing = "the shield's \"appear\"";
    // This search fills in each piece's armature and returns the names it did not find, so it has
    // to run before the loop below, which poses the quarters that were found.
    for (const std::string& quadName : quarters_.findArmatures(&s))
      missing += std::string(missing.empty() ? "" : ", ") + "the quarter \"" + quadName + "\"";
    for (const ShieldPresses::Piece& q : quarters_.pieces())
      if (q.armature) q.armature->gotoAndStopByFrame("up", 0);
  }
  if (!missing.empty())
    engine::log("pause shield: missing ", missing,
                "; the quarters take touches and act as soon as a touch ends");

  // Built last, so the dialogue lies in front of the shield and the quads, and built even when the
  // skeleton is missing.
  buildDialogue();
}

void HUD_PawsdShield::buildDialogue() {
  // Over the whole stage (and then some), so that it takes every touch meant for the quads.
  auto bg = std::make_unique<engine::Quad>(W, H + 100, 0x000000);
  bg->name = "dialogueBG";
  bg->alpha = 0.9f;
  // The widget's origin is its middle, so the quad is moved back by half its own size to cover the
  // same distance on each side.
  bg->x = -W / 2;
  bg->y = -(H + 100) / 2;
  bg->visible = false;
  dialogueBG_ = addChild(std::move(bg));

  auto box = std::make_unique<engine::Panel>(&fonts());
  box->name = "dialogueBox";
  box->setSize(600, 300);
  // Of the box's 300 px the header takes 200, which leaves 100 for the row of buttons.
  box->headerHeight = 200;
  auto header = std::make_unique<engine::TextField>(fonts(), 600, 200, kDialogueHeader,
                                                    "chaloops_bold", 40, 0xFFFFFF);
  header->setHAlign(engine::HAlign::Center);
  header->setVAlign(engine::VAlign::Center);
  header->touchable = false;
  box->setCustomHeader(std::move(header));
  engine::LayoutGroup& row = box->content();
  row.layout = engine::Layout::horizontal(50);
  row.layout.hAlign = engine::HAlign::Center;
  row.layout.vAlign = engine::VAlign::Center;
  yeppers_ = row.addChild(dialogueButton("btn_yeppers", "elements_store_btn_yeppers"));
  nope_ = row.addChild(dialogueButton("btn_nope", "elements_store_btn_nope"));
  for (engine::Button* b : {yeppers_, nope_})
    b->addEventListener(engine::display_events::kTriggered, this,
                        &HUD_PawsdShield::onDialogueButton);
  // Half of 600 x 300, which centres the box on the widget's origin.
  box->x = -300;
  box->y = -150;
  box->visible = false;
  dialogueBox_ = addChild(std::move(box));
  dialogueBox_->validate();
}

// The quarters take presses from the moment the shield starts to appear, not from the end of the
// animation. A missing shield or quarter is skipped and the rest still works.
void HUD_PawsdShield::animateAppear() {
  setLive(true);
  engine::Armature* s = shield();
  if (hasAnimation(s, "appear")) s->play("appear", 1);
  for (const ShieldPresses::Piece& q : quarters_.pieces())
    if (q.armature) q.armature->play("up", 1);
}

// Switches both guards together: touchable decides whether a quad gets new touches, and live_ is
// what ShieldPresses asks about.
void HUD_PawsdShield::setLive(bool on) {
  live_ = on;
  // Presses still waiting for their "up" belong to the showing that ends here.
  quarters_.dropPending();
  for (ShieldPresses::Piece& q : quarters_.pieces())
    if (q.quad) q.quad->touchable = on;
}

// Changes visibility only. The quarters are already off when the dialogue opens, and whoever
// closes it has to switch them on again.
void HUD_PawsdShield::showDialogue(bool on) {
  if (dialogueBG_) dialogueBG_->visible = on;
  if (dialogueBox_) dialogueBox_->visible = on;
}

void HUD_PawsdShield::act(const ShieldPresses::Piece& quarter) {
  // For quad1 and quad3 the quarters stay off, since the pause ends there; the other two branches
  // see to it that they come back on.
  setLive(false);
  const std::string which = quarter.name;
  if (which == "quad1") {
    playSound("btn_positive_enter");
    if (level_) level_->resumeGame();
  } else if (which == "quad2") {
    playSound("btn_positive_enter");
    inviteAFriend();
  } else if (which == "quad3") {
    leaveForTheTitle();
  } else {
    // Reached by quad4, the only name left; leaving for the store waits for the dialogue's answer.
    showDialogue(true);
  }
}

void HUD_PawsdShield::inviteAFriend() {
  engine::SocialNetwork* fb = PlinkPlink::fb;
  if (!fb) {
    engine::log("app invite: no social network");
    // No answer will come to switch the quarters on again, and without this the pause could not be
    // left.
    setLive(true);
    return;
  }
  const engine::ServiceIds* ids = PlinkPlink::serviceIds;
  // The answer may arrive after this widget is gone, so its own state is touched only while the
  // watch is alive; hiding fbLike needs no widget and happens either way. Whatever the result, the
  // quarters become live again.
  fb->appInvite(ids ? ids->inviteLink : "", ids ? ids->invitePreviewImage : "",
                [this, self = lifetime().watch()](const engine::InviteResult& r) {
                  engine::log("app invite: ", r.result, ", data: ", r.data);
                  if (PlinkPlink::fbLike) PlinkPlink::fbLike->hide();
                  if (self.alive()) setLive(true);
                });
}

void HUD_PawsdShield::leaveForTheTitle() {
  if (SaveGame* record = PlinkPlink::saveGame.get()) {
    std::string& mode = record->currentSession;
    // These three modes give way to "normal" before the record is saved below; any other mode is
    // kept as it is.
    if (mode == "tut_bunntail" || mode == "tut_purrpaw" || mode == "resume") mode = "normal";
    // The score is taken before banking, which clears the goals it is made of.
    const int score = record->currentPlinkGoals * record->currentLevel;
    if (score > record->currentHighScore) record->currentHighScore = score;
  }
  HUD_GameOver_BonusGold::calculateBonusGold();
  if (SaveGame* record = PlinkPlink::saveGame.get()) {
    record->save();
    PlinkPlink::flushSaveQueue();
    record->currentPlinkGoals = 0;
  }
  // Sounds are stopped before the state changes, and the exit sound is played at the very end, as
  // stopAll() would cut it off.
  if (engine::SoundManager* s = sounds()) {
    s->pauseAll();
    s->stopAll();
  }
  if (PlinkPlink::app) PlinkPlink::app->changeState(std::make_unique<MainMenuState>());
  // The flag is static and so outlives this run; leaving in the middle of a tutorial has to clear
  // it explicitly.
  GamePlayManager::tutorial_inSession = false;
  playSound("btn_negative_exit");
}

// Serves both buttons and tells them apart by pointer: nope_ goes back to the shield, the other
// one leaves for the store.
void HUD_PawsdShield::onDialogueButton(const engine::Event& e) {
  auto* b = e.data.actor<engine::Button>();
  if (!b) return;
  playSound("btn_negative_exit");
  if (b == nope_) {
    showDialogue(false);
    setLive(true);
    return;
  }
  // Leaving must happen once; a second press before the widget goes would otherwise tear the run
  // down again.
  b->removeEventListener(engine::display_events::kTriggered, this,
                         &HUD_PawsdShield::onDialogueButton);
  // The run's scene, sounds and hearers go now; this widget lives to the end of the frame.
  World1_InfiniteLevel* level = level_;
  // The member is cleared before the level is disposed of, so code here that runs during or after
  // the teardown finds null and skips the level.
  level_ = nullptr;
  if (level) level->disposeShit();
  // The gold is banked before the goals are set to 0, in the same order as on the way to the
  // title.
  HUD_GameOver_BonusGold::calculateBonusGold();
  if (SaveGame* record = PlinkPlink::saveGame.get()) record->currentPlinkGoals = 0;
  GamePlayManager::tutorial_inSession = false;
  if (PlinkPlink::app) PlinkPlink::app->changeState(std::make_unique<StoreState>());
}
