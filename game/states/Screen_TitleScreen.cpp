/*
 * Builds the title in one pass and then runs it from callbacks. initialize() creates the buttons
 * hidden, the gift countdown, the title picture and the dialogue as children; the raw member
 * pointers only refer to them. The end of the picture's "appear" brings in the play row through
 * onAppearComplete() and dropIn(), while the gift alternates between a one-second timer
 * (startCountDown) and a ready button (giftDue). Presses meet in onTriggered(), which tells the
 * buttons apart by name, so those names are part of the logic. disposed_ keeps late timers off
 * buttons that have been released.
 */
#include "game/states/Screen_TitleScreen.h"

#include <cmath>

#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"
#include "engine/display/DisplayEvents.h"
#include "engine/framework/Engine.h"
#include "engine/framework/StateObjects.h"
#include "engine/services/GameServices.h"
#include "engine/services/Social.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "engine/tween/Tween.h"
#include "game/core/PlinkPlink.h"
#include "game/managers/AdsManager.h"
#include "game/managers/PlayerServicesManager.h"
#include "game/states/Backdrop.h"
#include "game/states/LoadPlayState.h"
#include "game/states/MainMenuState.h"
#include "game/states/SettingsState.h"
#include "game/states/StoreState.h"

using engine::log;

namespace {

constexpr float W = engine::kStageWidth, H = engine::kStageHeight;

// Halves go up for negative values too, so -2.5 gives -2 where std::round would give -3. The entry
// check, the countdown and the next due time share this rounding.
int64_t nearest(double x) {
  return int64_t(std::floor(x + 0.5));
}

engine::TextureRegion texture(const char* name) {
  if (!PlinkPlink::assetManager) return {};
  const engine::TextureRegion* t = PlinkPlink::assetManager->getTexture(name);
  return t ? *t : engine::TextureRegion{};
}

void playSound(const char* id) {
  if (PlinkPlink::engine) PlinkPlink::engine->sounds().playSound(id);
}

// Run before a press's own sound is played, since a later call would cut that sound off too.
void silenceAll() {
  if (!PlinkPlink::engine) return;
  PlinkPlink::engine->sounds().pauseAll();
  PlinkPlink::engine->sounds().stopAll();
}

void changeState(std::unique_ptr<GameState> next) {
  if (PlinkPlink::app) PlinkPlink::app->changeState(std::move(next));
}

void showLike(bool on) {
  if (!PlinkPlink::fbLike) return;
  if (on)
    PlinkPlink::fbLike->show();
  else
    PlinkPlink::fbLike->hide();
}

bool onIOS() {
  return PlinkPlink::platform == engine::Platform::IOS;
}

const char* kGiftEnabled = "elements_icon_goldRewards_enabled";
const char* kGiftDisabled = "elements_icon_goldRewards_disabled";

}  // namespace

Screen_TitleScreen::Screen_TitleScreen(MainMenuState* owner) : state(owner) {
  name = "title_screen";
}

Screen_TitleScreen::~Screen_TitleScreen() {
  if (PlinkPlink::gameCenter) PlinkPlink::gameCenter->removeListenersOf(this);
  if (PlinkPlink::playGames) PlinkPlink::playGames->removeListenersOf(this);
  if (PlinkPlink::fbLike) PlinkPlink::fbLike->clicked.disconnectAll(this);
}

// Without a save record the gate is closed, so the title appears as it does for a new player.
bool Screen_TitleScreen::gateHolds() {
  const SaveGame* r = PlinkPlink::saveGame.get();
  return r && (r->unlocked_bunntails.has("gubby") || r->unlocked_purrpaws.has("quillon"));
}

// The seconds left choose the form, but the minutes are the difference of two separately rounded
// minute values. With tsl 4600 and nowMs 1001400, now rounds to 1001 s, 3599 s are left, and 77 -
// 17 gives "60m". With nowMs 4541000, 59 s are left and the text is "59s".
std::string Screen_TitleScreen::countdownText(int64_t tsl, int64_t nowMs) {
  const int64_t seconds = tsl - nearest(double(nowMs) / 1000);
  if (seconds >= 60)
    return std::to_string(nearest(double(tsl) / 60) - nearest(double(nowMs) / 1000 / 60)) + "m";
  if (seconds >= 1) return std::to_string(seconds) + "s";
  return "";
}

engine::Button* Screen_TitleScreen::makeButton(const char* buttonName, const char* tex) {
  auto b = std::make_unique<engine::Button>(texture(tex));
  b->name = buttonName;
  return addChild(std::move(b));
}

void Screen_TitleScreen::listen(engine::Button* b) {
  if (b)
    b->addEventListener(engine::display_events::kTriggered, this, &Screen_TitleScreen::onTriggered);
}

void Screen_TitleScreen::unlisten(engine::Button* b) {
  if (b)
    b->removeEventListener(engine::display_events::kTriggered, this,
                           &Screen_TitleScreen::onTriggered);
}

void Screen_TitleScreen::initialize() {
  if (!PlinkPlink::engine) {
    log("title: no engine; nothing to build");
    return;
  }
  if (state) state->backgroundColor = 0x000000;
  SaveGame* record = PlinkPlink::saveGame.get();
  if (record) {
    // Coming back to the title ends a tutorial session: the "tut_mechanics" set by btn_yeppers is
    // replaced here and the record saved.
    record->currentSession = "normal";
    record->save();
  }

  // Backdrop, scaled to the stage height and centred.
  background_image = addChild(makeBackdrop());

  const bool gate = gateHolds();
  // Room for the banner under the play row, for a player who sees ads.
  adSpace_ = record && record->unlocked_purrpaws.has("quillon") ? 25.f : 0.f;

  // The play row: centred buttons, tops at 2H/3 - ad space (pivots at their centres).
  playY_ = 2 * H / 3 - adSpace_;
  // The pivot sits at the centre, so y needs half the height added to put the top at playY_;
  // dropIn() repeats the same sum. The buttons stay hidden until it shows them.
  auto rowButton = [&](engine::Button*& field, const char* n, const char* tex, float cx) {
    field = makeButton(n, tex);
    field->pivotX = field->width() / 2;
    field->pivotY = field->height() / 2;
    field->x = cx;
    field->y = playY_ + field->height() / 2;
    field->visible = false;
  };
  rowButton(btn_play, "btn_play", "elements_mainMenu_button_play", W / 2);
  rowButton(btn_leaderBoard, "btn_leaderBoard", "elements_mainMenu_button_leaderboard", W / 4 + 20);
  rowButton(btn_store, "btn_store", "elements_mainMenu_button_store", 3 * W / 4 - 20);

  // The icon column in the top-right corner, 30 px apart.
  float top = 10, centreX = 0;
  // A centreX of 0 marks the first icon, which is set 10 px from the right edge; the later ones
  // share its centre line whatever their width. With icons 80 px high the first two centres fall
  // at 50 and 160: the first icon ends at 90 and the next begins at 120.
  auto icon = [&](engine::Button*& field, const char* n, const char* tex) {
    field = makeButton(n, tex);
    field->pivotX = field->width() / 2;
    field->pivotY = field->height() / 2;
    if (centreX == 0) centreX = W - 10 - field->width() / 2;
    field->x = centreX;
    field->y = top + field->height() / 2;
    top += field->height() + 30;
    field->visible = false;
  };
  icon(btn_settings, "btn_settings", "elements_icon_settings");
  icon(btn_achievements, "btn_achievements", "elements_icon_achievements");
  icon(btn_playTutorial, "btn_playTutorial", "elements_icon_playTutorial");
  icon(btn_goldRewards, "btn_goldRewards", kGiftDisabled);
  // The countdown is read over the disabled button, which therefore keeps full opacity. Only
  // giftDue() enables it.
  btn_goldRewards->alphaWhenDisabled = 1;
  btn_goldRewards->setEnabled(false);

  const float gw = btn_goldRewards->width(), gh = btn_goldRewards->height();
  auto countdown = std::make_unique<engine::TextField>(PlinkPlink::engine->fonts(), gw, gh, "00",
                                                       "neuzeit_black", 25, 0xFFFFFF);
  countdown->name = "rewards_countDown";
  countdown->setHAlign(engine::HAlign::Center);
  countdown->setVAlign(engine::VAlign::Center);
  countdown->touchable = false;
  countdown->x = btn_goldRewards->x - gw / 2;
  countdown->y = btn_goldRewards->y - gh / 2 + 2;
  // Over the gift button, which only players past the gate see.
  countdown->visible = gate;
  rewards_countDown = addChild(std::move(countdown));

  // Creating the timer does not start it; checkCountDown() or a collected gift does.
  if (PlinkPlink::engine)
    rewards_timer = PlinkPlink::engine->timers().createTimer(
        1000, 0, [this] { startCountDown(); }, {}, lifetime().watch());
  // Has to follow the countdown field and the gift button, because a gift already due changes both
  // at once.
  checkCountDown();

  // The title picture.
  if (PlinkPlink::dbFactory) {
    if (auto display = PlinkPlink::dbFactory->buildArmatureDisplay("title", "elements")) {
      display->name = "titleScreen_db";
      display->x = W / 2;
      display->y = H / 3 + 20 - adSpace_;
      display->touchable = false;
      titleScreen_db = addChild(std::move(display));
      if (engine::WorldClock* clock = animationClock()) clock->add(&titleScreen_db->armature());
      titleScreen_db->armature().play("appear", 1);
    }
  }

  // Added after the title's pieces and before the dialogue box, so it covers the first and lies
  // under the second.
  auto dim = std::make_unique<engine::Quad>(W, H, 0x476378);
  dim->name = "dialogueBG";
  dim->alpha = 0.9f;
  dim->visible = false;
  dialogueBG = addChild(std::move(dim));

  if (engine::LikeButton* like = PlinkPlink::fbLike) {
    like->show();
    if (onIOS())
      like->setPosition(10, 10);
    else
      like->setPosition(40, 40);
    like->clicked.connect([] { showLike(false); }, this, lifetime().watch());
  }

  // Without an "appear" no completion event would come and the play row would stay hidden, so the
  // handler is called directly with an event that passes its name test. By now playY_ and the row
  // buttons must exist.
  if (titleScreen_db && titleScreen_db->armature().data().animation("appear")) {
    titleScreen_db->armature().events().addEventListener("complete", this,
                                                         &Screen_TitleScreen::onAppearComplete);
  } else {
    log("title: no \"appear\" of the title picture; the buttons come in at once");
    onAppearComplete(engine::Event{"complete", "appear"});
  }
  listen(btn_play);

  // The dialogue: a 600 x 300 box in the middle, its header text and a row of buttons.
  auto box = std::make_unique<engine::DisplayObjectContainer>();
  box->name = "dialogueBox";
  box->x = W / 2 - 300;
  box->y = H / 2 - 150;
  box->visible = false;
  dialogueBox = addChild(std::move(box));
  auto message = std::make_unique<engine::TextField>(PlinkPlink::engine->fonts(), 600, 100,
                                                     "Some message goes here!!", "chaloops_bold",
                                                     40, 0xFFFFFF);
  message->name = "dialogueMessage";
  message->setHAlign(engine::HAlign::Center);
  message->setVAlign(engine::VAlign::Center);
  message->touchable = false;
  dialogueMessage = dialogueBox->addChild(std::move(message));
  auto dialogueButton = [&](engine::Button*& field, const char* n, const char* tex) {
    auto b = std::make_unique<engine::Button>(texture(tex));
    b->name = n;
    field = dialogueBox->addChild(std::move(b));
    listen(field);
  };
  dialogueButton(btn_yeppers, "btn_yeppers", "elements_store_btn_yeppers");
  dialogueButton(btn_nope, "btn_nope", "elements_store_btn_nope");
  dialogueButton(btn_gotIt, "btn_gotIt", "elements_tutSession_btn_gotIt");

  // Before the gate these buttons stay hidden and get no listeners. Past it the icons show at
  // once, while leaderboard and store wait for their drop.
  if (gate) {
    listen(btn_leaderBoard);
    listen(btn_store);
    for (engine::Button* b : {btn_settings, btn_achievements, btn_playTutorial, btn_goldRewards}) {
      b->visible = true;
      listen(b);
    }
    AdsManager::loadABanner();
  }
}

engine::WorldClock* Screen_TitleScreen::animationClock() const {
  return state ? &state->objects().skeletonClock() : nullptr;
}

// ---- the gold gift ----------------------------------------------------------------------

void Screen_TitleScreen::checkCountDown() {
  const SaveGame* record = PlinkPlink::saveGame.get();
  if (!record || !PlinkPlink::engine) return;
  const double nowMs = double(PlinkPlink::engine->calendarNowMs());
  // The due time keeps its fraction of a minute and only the current time is rounded, then the
  // difference is cut. For a gift due at second 3600, entry at 3555 s gives 60 - 59 = 1 and starts
  // the timer; entry at 3570 s gives 60 - 60 = 0 and the gift is ready.
  const int64_t minutes =
      int64_t(double(record->timeSinceLastReward) / 60 - double(nearest(nowMs / 1000 / 60)));
  if (minutes <= 0) {
    giftDue();
  } else {
    timerListened_ = true;
    rewards_timer.start();
  }
}

// Runs on each timer tick and reads the due time from the record anew, so a newly collected gift
// takes effect at the next tick. The disposed_ test comes before the gift button is used, since
// disposeShit() has set that pointer to null.
void Screen_TitleScreen::startCountDown() {
  const SaveGame* record = PlinkPlink::saveGame.get();
  if (!record || !PlinkPlink::engine || disposed_) return;
  const std::string text =
      countdownText(record->timeSinceLastReward, PlinkPlink::engine->calendarNowMs());
  if (text.empty()) {
    giftDue();
    rewards_timer.stop();
    timerListened_ = false;
    return;
  }
  rewards_countDown->setText(text);
  // Only the seconds form ends in 's', so the button beats once a second during the last minute.
  if (text.back() == 's') pulse(btn_goldRewards, 1.1f, 50);
}

// Reached at entry or from the tick that finds no time left. The countdown stays hidden from here
// until the gift is collected.
void Screen_TitleScreen::giftDue() {
  btn_goldRewards->setUpState(texture(kGiftEnabled));
  btn_goldRewards->setEnabled(true);
  rewards_countDown->visible = false;
  pulse(btn_goldRewards, 1.2f, 300);
}

void Screen_TitleScreen::pulse(engine::DisplayObject* target, float to, double ms) {
  if (!PlinkPlink::engine || !target) return;
  // A pulse may start before the last one has ended. Dropping the old tween and going back to
  // scale 1 makes each begin from the same size; otherwise the button could keep a leftover scale.
  PlinkPlink::engine->tweens().removeTweens(target);
  target->setScale(1);
  PlinkPlink::engine->tweens()
      .tween(target, ms)
      .to("scale", to)
      .ease("easeOut")
      .repeat(2)
      .reverse();
}

// ---- the dialogue ------------------------------------------------------------------------

void Screen_TitleScreen::showDialogue(const std::string& type) {
  dialogueBG->visible = true;
  dialogueBox->visible = true;
  const bool tutorial = type == "tutorial";
  dialogueMessage->setText(tutorial ? "Start game with tutorial?" : "You've collected 100 gold!");
  btn_yeppers->visible = btn_nope->visible = tutorial;
  btn_gotIt->visible = !tutorial;
  // The shown buttons in a row 50 px apart, centred in the box below the header.
  float total = 0;
  int shown = 0;
  // Only shown buttons count, and the gap is added before each one but the first. Widths of 100
  // and 120 give 270, so the row starts at 300 - 135 = 165 and the second button at 315, leaving
  // 165 px on the right as well.
  for (engine::Button* b : {btn_yeppers, btn_nope, btn_gotIt})
    if (b->visible) total += b->width() + (shown++ ? 50.f : 0.f);
  float x = 300 - total / 2;
  for (engine::Button* b : {btn_yeppers, btn_nope, btn_gotIt}) {
    if (!b->visible) continue;
    b->x = x;
    b->y = 200 - b->height() / 2;
    x += b->width() + 50;
  }
}

void Screen_TitleScreen::hideDialogue() {
  dialogueBG->visible = false;
  dialogueBox->visible = false;
}

// ---- the title's arrival -------------------------------------------------------------------

void Screen_TitleScreen::onAppearComplete(const engine::Event& e) {
  if (e.data.text() != "appear") return;
  if (titleScreen_db) {
    titleScreen_db->armature().events().removeEventListener("complete", this,
                                                            &Screen_TitleScreen::onAppearComplete);
    titleScreen_db->armature().play("idle", -1);
  }
  dropIn(btn_play);
  if (gateHolds() && PlinkPlink::engine) {
    // These delays count from the end of "appear", and dropIn() checks again in case the screen
    // was released meanwhile.
    PlinkPlink::engine->timers().setTimeout(
        250, [this] { dropIn(btn_leaderBoard); }, lifetime().watch());
    PlinkPlink::engine->timers().setTimeout(
        500, [this] { dropIn(btn_store); }, lifetime().watch());
  }
}

// The resting place is worked out from playY_ and not from the current y, so a repeated call still
// lands in the same spot. The button starts transparent, 50 px above it.
void Screen_TitleScreen::dropIn(engine::Button* b) {
  if (!b || disposed_) return;
  const float place = playY_ + b->height() / 2;
  b->visible = true;
  b->alpha = 0;
  b->y = place - 50;
  if (PlinkPlink::engine)
    PlinkPlink::engine->tweens().tween(b, 500).to("y", place).to("alpha", 1).ease("easeOutBounce");
}

// ---- button presses ------------------------------------------------------------------------

void Screen_TitleScreen::leaveFor(engine::Button* b) {
  // Without its listener the button cannot ask for a second state change while the first is under
  // way.
  unlisten(b);
  silenceAll();
}

void Screen_TitleScreen::onWindowClosed() {
  // Either service's close event leads here, and the flag lets one opening be answered once. Both
  // services are cleared because listenForClose() may have used either.
  if (!windowListened_) return;
  windowListened_ = false;
  if (PlinkPlink::gameCenter) PlinkPlink::gameCenter->removeListenersOf(this);
  if (PlinkPlink::playGames) PlinkPlink::playGames->removeListenersOf(this);
  PlinkPlink::setBannerVisible(true);
  showLike(true);
}

void Screen_TitleScreen::onTriggered(const engine::Event& e) {
  auto* b = dynamic_cast<engine::Button*>(e.data.actorObject());
  if (!b) return;
  const std::string& n = b->name;
  SaveGame* record = PlinkPlink::saveGame.get();
  // iOS takes the Game Center event when that service exists; otherwise the Play Games one is used
  // if present. The key is tagged with this screen, which ties the listener to the
  // removeListenersOf(this) calls.
  auto listenForClose = [this](const char* gcEvent, const char* pgEvent) {
    windowListened_ = true;
    auto key = engine::ListenerKey::tagged(this, "windowClosed");
    auto fn = [this](const engine::Event&) { onWindowClosed(); };
    if (onIOS() && PlinkPlink::gameCenter)
      PlinkPlink::gameCenter->addListener(gcEvent, key, fn, lifetime().watch());
    else if (PlinkPlink::playGames)
      PlinkPlink::playGames->addListener(pgEvent, key, fn, lifetime().watch());
  };

  if (n == "btn_play") {
    if (record) record->playGames_sinceLastAd = addSaturating(record->playGames_sinceLastAd, 1);
    PlinkPlink::setBannerVisible(false);
    leaveFor(b);
    playSound("btn_positive_enter");
    changeState(std::make_unique<LoadPlayState>(1));
  } else if (n == "btn_leaderBoard") {
    PlayerServicesManager::showLeaderboard(PlayerServicesManager::LEADERBOARD_HIGHBALLER);
    PlinkPlink::setBannerVisible(false);
    listenForClose(engine::GameCenter::LEADERBOARD_VIEW_CLOSED,
                   engine::PlayGames::LEADERBOARD_DISMISSED);
    playSound("btn_positive_enter");
  } else if (n == "btn_store") {
    leaveFor(b);
    PlinkPlink::setBannerVisible(false);
    playSound("btn_positive_enter");
    changeState(std::make_unique<StoreState>());
  } else if (n == "btn_settings") {
    PlinkPlink::setBannerVisible(false);
    leaveFor(b);
    playSound("btn_positive_enter");
    changeState(std::make_unique<SettingsState>());
  } else if (n == "btn_achievements") {
    PlayerServicesManager::showAchievements();
    PlinkPlink::setBannerVisible(false);
    listenForClose(engine::GameCenter::ACHIEVEMENTS_VIEW_CLOSED,
                   engine::PlayGames::ACHIEVEMENTS_DISMISSED);
    playSound("btn_positive_enter");
  } else if (n == "btn_playTutorial") {
    playSound("btn_positive_enter");
    showDialogue("tutorial");
  } else if (n == "btn_yeppers") {
    if (record) record->currentSession = "tut_mechanics";  // kept by the run's first save
    leaveFor(b);
    playSound("btn_positive_enter");
    changeState(std::make_unique<LoadPlayState>(1));
    PlinkPlink::setBannerVisible(false);
  } else if (n == "btn_nope") {
    playSound("btn_negative_exit");
    hideDialogue();
  } else if (n == "btn_goldRewards") {
    playSound("btn_purchase");
    btn_goldRewards->setUpState(texture(kGiftDisabled));
    btn_goldRewards->setEnabled(false);
    rewards_countDown->visible = true;
    timerListened_ = true;
    rewards_timer.start();
    showDialogue("gift");
    if (record && PlinkPlink::engine) {
      record->goldEarned = addSaturating(record->goldEarned, 100);
      // An hour on from the rounded second: at 1000400 ms this stores 1000 + 3600 = 4600.
      record->timeSinceLastReward =
          nearest(double(PlinkPlink::engine->calendarNowMs()) / 1000) + 3600;
      record->save();
      PlinkPlink::flushSaveQueue();
    }
  } else if (n == "btn_gotIt") {
    playSound("btn_positive_enter");
    hideDialogue();
  }
  showLike(false);
}

void Screen_TitleScreen::disposeShit() {
  if (disposed_) return;
  // Set before anything is released, so a repeated call, a late tick or a pending drop turns back.
  disposed_ = true;
  if (engine::WorldClock* clock = animationClock()) clock->clear();
  if (PlinkPlink::dbFactory) PlinkPlink::dbFactory->clear();
  if (timerListened_) {
    rewards_timer.stop();
    timerListened_ = false;
  }
  // Takes the member pointer by reference, so it ends up null and the null tests elsewhere hold
  // afterwards.
  auto release = [](auto*& piece) {
    if (piece) piece->removeFromParent();
    piece = nullptr;
  };
  release(background_image);
  release(dialogueBG);
  for (engine::Button** b : {&btn_play, &btn_leaderBoard, &btn_store, &btn_settings,
                             &btn_achievements, &btn_playTutorial, &btn_goldRewards})
    release(*b);
}
