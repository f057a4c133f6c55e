// The guided tutorial as the level presents it: the row strips and their arrows, the captions,
// the mechanics buttons, the two steps' tower arrows, the bridge sign, the repeat question, the
// first-enemy caption, and the music a run starts with. The overlay (HUD_TutorialAnimation)
// shows the lessons and calls back into finishTutorial, showCopy_purrpaw and removeCopy_purrpaw.
#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"
#include "engine/display/DisplayEvents.h"
#include "engine/display/Touch.h"
#include "engine/framework/Engine.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ReleaseButton.h"
#include "game/configs/Specs.h"
#include "game/core/GameEvents.h"
#include "game/core/PlinkPlink.h"
#include "game/core/SaveGame.h"
#include "game/levels/World1_InfiniteLevel.h"
#include "game/managers/GamePlayManager.h"
#include "game/sprites/HUD_Button_Equip.h"
#include "game/sprites/HUD_TutorialAnimation.h"
#include "game/sprites/Row_Bunntails.h"
#include "game/sprites/Row_Purrpaws.h"
#include "game/states/MainMenuState.h"

namespace {
constexpr float W = engine::kStageWidth, H = engine::kStageHeight;
// The strips keep 100 px clear at each side of the stage, and their box is placed at W / 2 so both
// margins match.
constexpr float kStripWidth = W - 200, kStripHeight = 75;

// Null while no save game is loaded, so each caller tests it and falls back to a default or skips
// the write.
SaveGame* record() {
  return PlinkPlink::saveGame.get();
}
// Changes the mode and saves at once, so fields altered on the record just before the call are
// stored in the same save. Without a record the change is dropped.
void setMode(const char* mode) {
  if (SaveGame* r = record()) {
    r->currentSession = mode;
    r->save();
  }
}
// Null without an engine. Callers then either skip the motion or put the object straight into its
// end state.
engine::TweenManager* tweens() {
  return PlinkPlink::engine ? &PlinkPlink::engine->tweens() : nullptr;
}
void playSound(const char* id) {
  if (PlinkPlink::engine) PlinkPlink::engine->sounds().playSound(id);
}
// Halves the local size into the pivot, so x and y name the object's middle from here on. A later
// scale then works around that middle, which is what lets the left arrow be mirrored in place.
void centre(engine::DisplayObject* o, float x, float y) {
  const engine::Rect b = o->localBounds();
  o->pivotX = b.width / 2;
  o->pivotY = b.height / 2;
  o->x = x;
  o->y = y;
}
// An endless back-and-forth of `o` by `dx` (0.5 s each way, "easeIn").
void bob(engine::DisplayObject* o, float dx) {
  // The target is worked out from `o->x` at the moment of the call, so the object has to be in its
  // final place first. With x at 300 and dx at -10 it swings between 300 and 290. `o` must not be
  // null.
  if (engine::TweenManager* t = tweens())
    t->tween(o, 500).to("x", o->x + dx).ease("easeIn").reverse().repeat(0);
}
}  // namespace

// ---- music ---------------------------------------------------------------------------------

void World1_InfiniteLevel::playTutMusic() {
  if (!engine()) return;
  engine::SoundManager& s = engine()->sounds();
  // The volume is set before the sound starts, so the first moments already play at the saved
  // level, or at 0.5 without a record.
  s.setVolume("bgMusic2", record() ? record()->bgMusic_volume : 0.5);
  bgm_sound = s.getSound("bgMusic2");
  bgm_soundInstance = s.playSound("bgMusic2");
}

void World1_InfiniteLevel::initializeMusic() {
  if (!engine()) return;
  engine::SoundManager& s = engine()->sounds();
  s.setVolume("bgmIntro", 0.75);
  bgmIntro_sound = s.getSound("bgmIntro");
  bgmIntro_soundInstance = s.playSound("bgmIntro");
  // Without an instance there is no "ended" event, so onIntroEnded does not run: neither the main
  // theme nor trumpetsPlayed follows from here.
  if (bgmIntro_soundInstance)
    bgmIntro_soundInstance->addEventListener("ended", this, &World1_InfiniteLevel::onIntroEnded);
}

void World1_InfiniteLevel::onIntroEnded(const engine::Event&) {
  // The listener goes before the disposal test, so one intro leads to at most one start of the
  // theme, and a level being torn down starts none.
  if (bgmIntro_soundInstance) bgmIntro_soundInstance->removeListenersOf(this);
  if (isDisposing_ || !engine()) return;
  // The theme's loudness is set on the "BGM" group, 0.1 under the saved value: 0.5 becomes 0.4.
  engine::SoundManager& s = engine()->sounds();
  // Quiet music settings go below 0 here; the group clamps them to silence.
  s.group("BGM").setVolume((record() ? record()->bgMusic_volume : 0.5) - 0.1);
  bgm_sound = s.getSound("bgMusic1");
  bgm_soundInstance = s.playSound("bgMusic1");
  // Sent after the theme has been started, so a listener can count on the intro being over.
  dispatchEvent(GameEvents::trumpetsPlayed);
}

// ---- build ---------------------------------------------------------------------------------

std::unique_ptr<engine::Button> World1_InfiniteLevel::tutButton(const char* buttonName,
                                                                const char* texture) {
  // A missing texture still yields a real button with an empty region, so the layout and the
  // listeners need no null test for it.
  const engine::TextureRegion* t =
      PlinkPlink::assetManager ? PlinkPlink::assetManager->getTexture(texture) : nullptr;
  if (!t) engine::log("level: no texture \"", texture, "\"; its button stays empty");
  auto b = std::make_unique<engine::ReleaseButton>(t ? *t : engine::TextureRegion{});
  // onTutButton tells the buttons apart by this name alone, so it must match one of the names
  // tested there.
  b->name = buttonName;
  return b;
}

void World1_InfiniteLevel::initializeTutElements() {
  // Builds all the pieces first and looks at the saved mode only near the end. The members filled
  // along the way are plain pointers; the owners are the strip boxes, the level, the held members
  // and two local arrays, and whatever is still in the local arrays at the end dies with this
  // call.
  const float rowLine = float(H * Specs::ROWY_RATIO),
              floorLine = float(H * Specs::FLOOR_LINE_RATIO);
  // 1. The strips: a quad with an arrow at each end, the left one mirrored.
  struct Strip {
    const char* object;
    float top;  // of the quad, from the row line
    // Pointers to the level's members, so one loop can fill in both rows.
    engine::Quad** quad;
    engine::Image **left, **right;
    engine::Sprite** box;
  } strips[] = {{"tutScreen_bunntailRowBox", -5 - kStripHeight, &tutSession_boxRow_bunntail,
                 &tutSession_arrow_bunntailL, &tutSession_arrow_bunntailR, &bunntailRowBox_sprite},
                {"tutScreen_purrpawRowBox", 0, &tutSession_boxRow_purrpaw,
                 &tutSession_arrow_purrpawL, &tutSession_arrow_purrpawR, &purrpawRowBox_sprite}};
  // The box's origin is the middle of the row line. The bunntail quad covers -80 to -5, above that
  // line, and the purrpaw quad covers 0 to 75, below it.
  for (Strip& s : strips) {
    auto box = std::make_unique<engine::Sprite>();
    auto quad = std::make_unique<engine::Quad>(kStripWidth, kStripHeight, 0x000000);
    quad->alpha = 0.4f;
    quad->x = -kStripWidth / 2;
    quad->y = s.top;
    *s.quad = box->addChild(std::move(quad));
    // The centre line of the quad: -80 + 37.5 = -42.5 for bunntails and 37.5 for purrpaws.
    const float middle = s.top + kStripHeight / 2;
    auto left = image("elements_tutSession_arrow");
    // The arrow is placed by its middle, so half its width is added to bring its outer edge flush
    // with the strip's end.
    centre(left.get(), -kStripWidth / 2 + left->width() / 2, middle);
    // The pivot is already central here, so the mirroring does not shift the arrow.
    left->scaleX = -1;
    *s.left = box->addChild(std::move(left));
    auto right = image("elements_tutSession_arrow");
    centre(right.get(), kStripWidth / 2 - right->width() / 2, middle);
    *s.right = box->addChild(std::move(right));
    *s.box = box.get();
    // Ownership of the box passes on here, which is why its plain pointer was stored beforehand.
    // The removeCopy functions look the row up again by this object name, so the two have to
    // agree.
    SpriteObject* o = addSprite(s.object, 6, std::move(box), false);
    o->setX(W / 2);
    o->setY(rowLine);
  }
  // The launch captions, 100 px in from the strip's ends on its middle line.
  const char* launchTextures[4] = {
      "elements_tutSession_copy_launchBunntails1", "elements_tutSession_copy_launchBunntails2",
      "elements_tutSession_copy_launchPurrpaws1", "elements_tutSession_copy_launchPurrpaws2"};
  // `i / 2` picks the strip and `i % 2` the end: 0 and 1 are the left and right bunntail captions,
  // 2 and 3 the purrpaw ones.
  for (int i = 0; i < 4; ++i) {
    // The caption stays owned here until enterStep moves it into its strip. launchCaption_ keeps
    // the plain pointer, which is still needed after that move to set the caption bobbing.
    launchCaptions_[i] = image(launchTextures[i]);
    engine::Image* c = launchCaptions_[i].get();
    const float middle = strips[i / 2].top + kStripHeight / 2;
    const bool first = i % 2 == 0;
    centre(c,
           first ? -kStripWidth / 2 + 100 + c->width() / 2 : kStripWidth / 2 - 100 - c->width() / 2,
           middle);
    c->touchable = false;
    launchCaption_[i] = c;
  }
  // Captions 1 to 3, made now, added by the mechanics part.
  engine::Image** copies[3] = {&tutSession_copy1, &tutSession_copy2, &tutSession_copy3};
  const char* copyTextures[3] = {"elements_tutSession_copy1", "elements_tutSession_copy2",
                                 "elements_tutSession_copy3"};
  // Owned locally: captions that are not handed to the level below are destroyed on return.
  std::unique_ptr<engine::Image> copyHeld[3];
  for (int i = 0; i < 3; ++i) {
    copyHeld[i] = image(copyTextures[i]);
    centre(copyHeld[i].get(), W / 2, H / 2 - 150);
    copyHeld[i]->touchable = false;
    // Only the first caption starts visible. onTutScreenTouched swaps in the second during a touch
    // and the third once both rows are empty.
    copyHeld[i]->visible = i == 0;
    *copies[i] = copyHeld[i].get();
  }
  // The level's lesson skeleton for the step hints, masked to the band under the top board.
  if (PlinkPlink::dbFactory)
    lessonHeld_ = PlinkPlink::dbFactory->buildArmatureDisplay("tutorial", "elements");
  // Without a factory or the skeleton this stays null, and the lesson functions then return early,
  // so the steps still run without the hint.
  if (lessonHeld_) {
    lessonHeld_->name = "tutSession_animation";
    lessonHeld_->touchable = false;
    lessonHeld_->x = W / 2;
    lessonHeld_->y = 100;
    lessonHeld_->clipRect = engine::Rect{-465, 0, 930, 121};
    tutSession_animation = lessonHeld_.get();
    // The skeleton is on the clock from now on, even while it is held off the display.
    // removeLessonFromAlerts takes it off again.
    objects().skeletonClock().add(&tutSession_animation->armature());
  } else {
    engine::log("level: no skeleton \"tutorial\"; the tutorial steps show no hint");
  }
  // The four mechanics buttons, made now, added below in the mechanics part.
  const engine::Rect copy1 = tutSession_copy1->getBounds(nullptr);
  // Places the buttons 25 px under the first caption. A caption 100 px high is centred at H / 2 -
  // 150, so its bottom is H / 2 - 100 and the buttons start at H / 2 - 75.
  const float buttonsTop = copy1.y + copy1.height + 25;
  std::unique_ptr<engine::Button> buttonsHeld[4] = {
      tutButton("btn_gotIt", "elements_tutSession_btn_gotIt"),
      tutButton("btn_whut", "elements_tutSession_btn_whut"),
      tutButton("btn_exit", "elements_tutSession_btn_exit"),
      tutButton("btn_skip", "elements_tutSession_btn_skip")};
  tutSession_btn_gotIt = buttonsHeld[0].get();
  tutSession_btn_whut = buttonsHeld[1].get();
  tutSession_btn_exit = buttonsHeld[2].get();
  tutSession_btn_skip = buttonsHeld[3].get();
  tutSession_btn_gotIt->x = W / 2 + 10;
  // The resting height is remembered because dropIn moves the button away from it, and reading y
  // again on a replay could catch it in mid-drop.
  tutSession_btn_gotIt->y = gotItY_ = buttonsTop;
  tutSession_btn_gotIt->visible = false;
  // This button ends 10 px left of the centre and its partner starts 10 px right of it, which
  // leaves a 20 px gap whatever the texture's width.
  tutSession_btn_whut->x = W / 2 - 10 - tutSession_btn_whut->width();
  tutSession_btn_whut->y = whutY_ = buttonsTop;
  tutSession_btn_whut->visible = false;
  tutSession_btn_exit->x = 25;
  tutSession_btn_exit->y = H - 25 - tutSession_btn_exit->height();
  tutSession_btn_skip->x = W - 25 - tutSession_btn_skip->width();
  tutSession_btn_skip->y = H - 25 - tutSession_btn_skip->height();
  // The bridge sign, hidden until the overlay raises it.
  auto signBox = std::make_unique<engine::Sprite>();
  auto sign = image("elements_tutSession_tutBridgeSign");
  sign->name = "tutBridgeSign";
  sign->touchable = false;
  centre(sign.get(), W / 2, floorLine - 40);
  sign->visible = false;
  tutSession_tutBridgeSign = signBox->addChild(std::move(sign));
  addSprite("tutBridgeSign", 2, std::move(signBox), false);
  // The overlay, a direct child of the level.
  tutorial_animation = addChild(std::make_unique<HUD_TutorialAnimation>(this));

  // 2. Outside the two steps: the mechanics part.
  const std::string mode = record() ? record()->currentSession : "";
  // The mode was copied before the setMode at the end of this function overwrites it; reading it
  // afterwards would make a step look like the mechanics part.
  if (mode != "tut_bunntail" && mode != "tut_purrpaw") {
    for (auto& b : buttonsHeld) addChild(std::move(b));
    for (auto& c : copyHeld) addChild(std::move(c));
    // The overlay was added before the buttons and the captions, so playTutorial has to lift it
    // above them.
    tutorial_animation->showStartAnimation();
    playTutorial();
  } else {
    // In a step the buttons and captions are destroyed when this function returns. Clearing the
    // members keeps them from dangling, and the null tests in the touch handlers depend on it.
    tutSession_btn_gotIt = tutSession_btn_whut = tutSession_btn_exit = tutSession_btn_skip =
        nullptr;
    tutSession_copy1 = tutSession_copy2 = tutSession_copy3 = nullptr;
  }
  keepFaderOnTop();
  // 3. Every build leaves the mechanics mode saved; a step's show operation follows at once.
  setMode("tut_mechanics");
}

// Later children are drawn over earlier ones, so this is called again after a group of pieces has
// been added. The parent test leaves the fader alone while it is not a child of the level.
void World1_InfiniteLevel::keepFaderOnTop() {
  if (screen_fader && screen_fader->parent() == this) bringToFront(screen_fader);
}

// ---- the mechanics part --------------------------------------------------------------------

void World1_InfiniteLevel::playTutorial() {
  hideBonusLevelIcons();
  hideButtonsContainer();
  // The overlay goes on top of the captions and the buttons (the fader stays over it all).
  if (tutorial_animation) bringToFront(tutorial_animation);
  keepFaderOnTop();
  hidePauseButton();
  // Both pairs swing inwards, the left arrows by +10 and the right ones by -10. This relies on
  // initializeTutElements having put them in place.
  for (engine::Image* a : {tutSession_arrow_bunntailL, tutSession_arrow_purrpawL}) bob(a, 10);
  for (engine::Image* a : {tutSession_arrow_bunntailR, tutSession_arrow_purrpawR}) bob(a, -10);
  // The quads fade between 0.4 and 0.2. The different lengths, 600 and 700 ms, keep the two rows
  // from pulsing in step.
  if (engine::TweenManager* t = tweens()) {
    t->tween(tutSession_boxRow_bunntail, 600).to("alpha", 0.2).reverse().repeat(0);
    t->tween(tutSession_boxRow_purrpaw, 700).to("alpha", 0.2).reverse().repeat(0);
  }
  // finishTutorial undoes these three registrations; one added here needs its removal there.
  listenToTutorialTouches(true);
  addEventListener(GameEvents::aBunntailJumped, this, &World1_InfiniteLevel::hideBunntailStrip);
  addEventListener(GameEvents::aPurrpawJumped, this, &World1_InfiniteLevel::hidePurrpawStrip);
}

// Adding and removing share one list, so both cover the same rows and buttons. Null entries are
// skipped, since onTutButton clears the button members once the player moves on.
void World1_InfiniteLevel::listenToTutorialTouches(bool on) {
  for (engine::DisplayObject* row : {static_cast<engine::DisplayObject*>(row_bunntails),
                                     static_cast<engine::DisplayObject*>(row_purrpaws)}) {
    if (!row) continue;
    if (on)
      row->addEventListener(engine::display_events::kTouch, this,
                            &World1_InfiniteLevel::onTutScreenTouched);
    else
      row->removeEventListener(engine::display_events::kTouch, this,
                               &World1_InfiniteLevel::onTutScreenTouched);
  }
  for (engine::Button* b :
       {tutSession_btn_gotIt, tutSession_btn_whut, tutSession_btn_exit, tutSession_btn_skip}) {
    if (!b) continue;
    if (on)
      b->addEventListener(engine::display_events::kTriggered, this,
                          &World1_InfiniteLevel::onTutButton);
    else
      b->removeEventListener(engine::display_events::kTriggered, this,
                             &World1_InfiniteLevel::onTutButton);
  }
}

void World1_InfiniteLevel::onTutScreenTouched(const engine::Event& e) {
  auto te = e.data.record<engine::TouchEvent>();
  // The first caption's pointer doubles as the sign that the mechanics captions exist. It is null
  // in the steps and after their fade, and row touches are then ignored.
  if (!te || isDisposing_ || !tutSession_copy1) return;
  const engine::TouchPhase phase = te->touch.phase;
  if (phase == engine::TouchPhase::Began) {
    tutSession_copy1->visible = false;
    tutSession_copy2->visible = true;
  } else if (phase == engine::TouchPhase::Ended) {
    tutSession_copy1->visible = true;
    tutSession_copy2->visible = false;
    // Tested on release, when a launch has had its chance to empty a row. A row that does not
    // exist counts as not launched, so the closing buttons stay away.
    const bool bothLaunched = row_bunntails && row_purrpaws && row_bunntails->standing.empty() &&
                              row_purrpaws->standing.empty();
    if (!bothLaunched) return;
    tutSession_copy1->visible = false;
    tutSession_copy2->visible = false;
    tutSession_copy3->visible = true;
    if (engine::TweenManager* t = tweens())
      t->tween(tutSession_copy3, 150).to("scale", 1.2).ease("easeOut").reverse().repeat(6);
    // The two drops last 400 and 700 ms, so the buttons land one after the other.
    dropIn(tutSession_btn_whut, 400);
    dropIn(tutSession_btn_gotIt, 700);
  }
}

// Starts the button 20 px above its resting place, transparent, and lets it fall while it fades
// in. Any button other than btn_gotIt gets whutY_, so a third one would need its own stored
// height.
void World1_InfiniteLevel::dropIn(engine::Button* b, double ms) {
  if (!b) return;
  const float place = b == tutSession_btn_gotIt ? gotItY_ : whutY_;
  b->visible = true;
  b->alpha = 0;
  b->y = place - 20;
  if (engine::TweenManager* t = tweens()) {
    // A release can come again while the button is still falling. Dropping the old tween keeps two
    // of them from pulling at y and alpha together.
    t->removeTweens(b);
    t->tween(b, ms).to("y", place).to("alpha", 1).ease("easeOutBounce");
  } else {
    b->y = place;
    b->alpha = 1;
  }
}

// Fades `o` to nothing, takes it off its parent, then calls `then`. With a null `o` it returns at
// once and `then` does not run, so follow-up work is lost if the object is absent.
void World1_InfiniteLevel::fadeAndRemove(engine::DisplayObject* o, std::function<void()> then,
                                         double ms) {
  if (!o) return;
  engine::TweenManager* t = tweens();
  // The callback is moved into the closure because it has to outlive this call by the length of
  // the fade. `o` is not used after its removal.
  auto gone = [o, then = std::move(then)] {
    o->removeFromParent();
    if (then) then();
  };
  if (!t) return gone();
  // Clears other tweens on the object, such as a drop still running, which would otherwise work
  // against the fade.
  t->removeTweens(o);
  t->tween(o, ms).to("alpha", 0).onComplete(gone);
}

void World1_InfiniteLevel::onTutButton(const engine::Event& e) {
  auto* b = e.data.actor<engine::Button>();
  if (!b || isDisposing_) return;
  // Taken by value, so the name does not depend on the button staying alive through the branches
  // below.
  const std::string which = b->name;
  if (which == "btn_whut") {
    for (engine::Button* hide : {tutSession_btn_gotIt, tutSession_btn_whut})
      if (hide) hide->visible = false;
    repeatTutorial();
    playSound("btn_negative_exit");
  } else if (which == "btn_skip" || which == "btn_gotIt") {
    if (tutorial_animation) tutorial_animation->showHelpPlinkAnimation();
    // The other two captions leave when the first has finished fading, and the three pointers are
    // cleared together. Until then they have to stay valid for the row touches.
    fadeAndRemove(tutSession_copy1, [this] {
      if (tutSession_copy2) tutSession_copy2->removeFromParent();
      if (tutSession_copy3) tutSession_copy3->removeFromParent();
      tutSession_copy1 = tutSession_copy2 = tutSession_copy3 = nullptr;
    });
    // Done before the loop below, because without a tween manager fadeAndRemove takes the button
    // out at once and `b` could no longer be used.
    b->removeEventListener(engine::display_events::kTriggered, this,
                           &World1_InfiniteLevel::onTutButton);
    // Goes through the addresses of the members so that each one is cleared straight away, while
    // the fade carries on with its own copy of the pointer.
    for (engine::Button** m : {&tutSession_btn_exit, &tutSession_btn_gotIt, &tutSession_btn_whut,
                               &tutSession_btn_skip}) {
      if (!*m) continue;
      (*m)->touchable = false;
      fadeAndRemove(*m);
      *m = nullptr;
    }
    playSound("btn_positive_enter");
  } else if (which == "btn_exit") {
    // This flag is static and outlives the level, so leaving for the menu has to clear it by hand.
    GamePlayManager::tutorial_inSession = false;
    if (SaveGame* r = record()) r->currentPlinkGoals = 0;
    b->removeEventListener(engine::display_events::kTriggered, this,
                           &World1_InfiniteLevel::onTutButton);
    // The sound after this goes through PlinkPlink::engine and not through the level, so it needs
    // nothing of the state being left.
    if (PlinkPlink::app) PlinkPlink::app->changeState(std::make_unique<MainMenuState>());
    playSound("btn_negative_exit");
  } else if (which == "btn_yup" || which == "btn_nah") {
    // Set before setMode, whose save then stores the count and the mode together.
    if (which == "btn_nah" && record()) record()->tutorialSessions = 3;
    setMode(which == "btn_yup" ? "tut_mechanics" : "normal");
    b->removeEventListener(engine::display_events::kTriggered, this,
                           &World1_InfiniteLevel::onTutButton);
    // restartGame keeps "tut_mechanics" and turns modes outside the tutorial into "normal", so the
    // answer just saved survives the restart.
    restartGame();
    playSound("btn_positive_enter");
  }
}

// Puts the mechanics part back to its start: the first caption, both strips that the jumps had
// hidden, the creatures and the opening animation. The buttons are hidden by the caller.
void World1_InfiniteLevel::repeatTutorial() {
  if (tutSession_copy1) tutSession_copy1->visible = true;
  if (tutSession_copy3) tutSession_copy3->visible = false;
  showBunntailStrip();
  showPurrpawStrip();
  if (gpm) {
    gpm->returnAllBunntails();
    gpm->returnAllPurrpaws();
  }
  if (tutorial_animation) tutorial_animation->showStartAnimation();
}

// Hides the quad and the arrows but leaves the box itself visible. Null pieces are skipped, since
// enterStep clears the arrows.
void World1_InfiniteLevel::hideBunntailStrip(const engine::Event&) {
  for (engine::DisplayObject* o : {static_cast<engine::DisplayObject*>(tutSession_boxRow_bunntail),
                                   static_cast<engine::DisplayObject*>(tutSession_arrow_bunntailL),
                                   static_cast<engine::DisplayObject*>(tutSession_arrow_bunntailR)})
    if (o) o->visible = false;
}

void World1_InfiniteLevel::hidePurrpawStrip(const engine::Event&) {
  for (engine::DisplayObject* o : {static_cast<engine::DisplayObject*>(tutSession_boxRow_purrpaw),
                                   static_cast<engine::DisplayObject*>(tutSession_arrow_purrpawL),
                                   static_cast<engine::DisplayObject*>(tutSession_arrow_purrpawR)})
    if (o) o->visible = false;
}

// Also shows the box, which the hiding counterpart does not touch but enterStep may have hidden as
// the other row.
void World1_InfiniteLevel::showBunntailStrip() {
  for (engine::DisplayObject* o : {static_cast<engine::DisplayObject*>(bunntailRowBox_sprite),
                                   static_cast<engine::DisplayObject*>(tutSession_boxRow_bunntail),
                                   static_cast<engine::DisplayObject*>(tutSession_arrow_bunntailL),
                                   static_cast<engine::DisplayObject*>(tutSession_arrow_bunntailR)})
    if (o) o->visible = true;
}

void World1_InfiniteLevel::showPurrpawStrip() {
  for (engine::DisplayObject* o : {static_cast<engine::DisplayObject*>(purrpawRowBox_sprite),
                                   static_cast<engine::DisplayObject*>(tutSession_boxRow_purrpaw),
                                   static_cast<engine::DisplayObject*>(tutSession_arrow_purrpawL),
                                   static_cast<engine::DisplayObject*>(tutSession_arrow_purrpawR)})
    if (o) o->visible = true;
}

// ---- from the mechanics part to the steps --------------------------------------------------

void World1_InfiniteLevel::finishTutorial() {
  if (isDisposing_) return;
  // Without this, the first launch in a step would hide the very strip that the step shows.
  removeEventListener(GameEvents::aBunntailJumped, this, &World1_InfiniteLevel::hideBunntailStrip);
  removeEventListener(GameEvents::aPurrpawJumped, this, &World1_InfiniteLevel::hidePurrpawStrip);
  showTopBoard();
  if (gpm) gpm->startPlayTime();
  setMode("normal");
  if (gpm) {
    gpm->returnAllBunntails();
    gpm->returnAllPurrpaws();
  }
  const int bunntails = record() ? record()->bunntails_ammo : 0;
  const int purrpaws = record() ? record()->purrpaws_ammo : 0;
  // Counting starts at 1, so one request fewer than the ammo goes out: ammo 3 sends two, and 0 or
  // 1 sends none. The creatures are returned above, before any request.
  for (int i = 1; i < bunntails; ++i) dispatchEvent(GameEvents::newBunntailRequested);
  for (int i = 1; i < purrpaws; ++i) dispatchEvent(GameEvents::newPurrpawRequested);
  listenToTutorialTouches(false);
  // enterStep saves "tut_bunntail" over the "normal" set above, so "normal" holds only while the
  // requests go out.
  showCopy_bunntail();
  showPauseButton();
}

// The first call hands the held skeleton to the alerts container. The next finds lessonHeld_ empty
// and only fades to the other animation, so both steps share one skeleton.
void World1_InfiniteLevel::putLessonInAlerts(const char* animation) {
  if (!tutSession_animation || !alerts_container_sprite) return;
  if (lessonHeld_) alerts_container_sprite->addChild(std::move(lessonHeld_));
  tutSession_animation->armature().fadeIn(animation);
}

void World1_InfiniteLevel::removeLessonFromAlerts() {
  if (!tutSession_animation) return;
  // Off the clock first, so the clock is not left with the armature of a display that has gone.
  objects().skeletonClock().remove(&tutSession_animation->armature());
  // A skeleton that was never put on display is still owned by lessonHeld_, so its pointer stays
  // valid and is kept.
  if (tutSession_animation->parent()) {
    tutSession_animation->removeFromParent();
    tutSession_animation = nullptr;
  }
}

// `edgeX` is where the arrow's outer side touches. With rightEdge, an edge at 900 and a width of
// 60 give x = 840; otherwise x is the edge itself. The arrow keeps its default pivot, so y is
// moved up by half its height.
void World1_InfiniteLevel::putArrow(const char* arrowName, float edgeX, bool rightEdge,
                                    float middleY) {
  if (!alerts_container_sprite) return;
  auto a = image((std::string("elements_tutSession_") + arrowName).c_str());
  a->name = arrowName;
  a->touchable = false;
  a->x = rightEdge ? edgeX - a->width() : edgeX;
  a->y = middleY - a->height() / 2;
  alerts_container_sprite->addChild(std::move(a));
}

// Finds the arrow by the name putArrow gave it. If there is none, fadeAndRemove gets null and
// `then` is not called.
void World1_InfiniteLevel::fadeOutArrow(const char* arrowName, std::function<void()> then) {
  engine::DisplayObject* a =
      alerts_container_sprite ? alerts_container_sprite->getChildByName(arrowName) : nullptr;
  fadeAndRemove(a, std::move(then), 300);
}

void World1_InfiniteLevel::bobCaptions(engine::Image* first, engine::Image* second) {
  bob(first, 20);
  bob(second, -20);
}

namespace {
// Gives 0 when no object has that name, which would put the arrow's middle at the top of the
// container.
float sensorY(const engine::StateObjects& objects, const char* sensor) {
  engine::GameObject* o = objects.getObjectByName(sensor);
  return o ? float(o->y()) : 0.f;
}
}  // namespace

void World1_InfiniteLevel::showCopy_bunntail() {
  if (isDisposing_) return;
  enterStep(true);
}

void World1_InfiniteLevel::showCopy_purrpaw() {
  if (isDisposing_) return;
  // The bunntail step has no such call, since finishTutorial starts the clock before it gets
  // there.
  if (gpm) gpm->startPlayTime();
  enterStep(false);
}

// Sets up either step from one body, mirrored by the flag: bunntails aim at the right tower and
// purrpaws at the left. The order matters at the end, where the captions have to be in their strip
// before they bob.
void World1_InfiniteLevel::enterStep(bool bunntail) {
  putLessonInAlerts(bunntail ? "use_bunntails" : "use_purrpaws");
  engine::Sprite* box = bunntail ? bunntailRowBox_sprite : purrpawRowBox_sprite;
  engine::Sprite* otherBox = bunntail ? purrpawRowBox_sprite : bunntailRowBox_sprite;
  if (bunntail)
    showBunntailStrip();
  else
    showPurrpawStrip();
  // Hides the whole box, so the other row's quad, arrows and captions go with it.
  if (otherBox) otherBox->visible = false;
  for (HUD_Button_Equip* b : {equipBtn_bunntails, equipBtn_purrpaws})
    if (b) b->visible = b->touchable = false;
  // The strip's own arrows give way to the tower arrows.
  engine::Image** stripArrows[2] = {
      bunntail ? &tutSession_arrow_bunntailL : &tutSession_arrow_purrpawL,
      bunntail ? &tutSession_arrow_bunntailR : &tutSession_arrow_purrpawR};
  for (engine::Image** a : stripArrows) {
    if (*a) (*a)->removeFromParent();
    *a = nullptr;
  }
  // Saved so that a pause inside the step is seen as one: resumeGame then restarts only the clock
  // and leaves the effect icons and buttons hidden.
  setMode(bunntail ? "tut_bunntail" : "tut_purrpaw");
  HUD_TutorialAnimation::sequence = bunntail ? "bunntail" : "purrpaw";
  if (engine::Quad* quad = bunntail ? tutSession_boxRow_bunntail : tutSession_boxRow_purrpaw)
    quad->visible = true;
  // Picks captions 0 and 1 for bunntails, 2 and 3 for purrpaws.
  const int first = bunntail ? 0 : 2;
  for (int i : {first, first + 1})
    if (launchCaptions_[i] && box) box->addChild(std::move(launchCaptions_[i]));
  // The second step clears away the first one's tower arrows and, once they have faded, its strip.
  if (!bunntail) removeCopy_bunntail();
  if (gpm) gpm->prepTutorialPlinkplink(bunntail ? "bunntail" : "purrpaw");
  // The goals of the far tower: its inner edge is 100 px in from the stage's edge.
  const float edge = bunntail ? W - 100 : 100;
  // `bunntail` is passed as rightEdge too: the right tower's arrows end at W - 100, the left
  // tower's begin at 100.
  putArrow(bunntail ? "arrowR_roof" : "arrowL_roof", edge, bunntail, 50);
  putArrow(bunntail ? "arrowR_window" : "arrowL_window", edge, bunntail,
           sensorY(objects(), bunntail ? "towerR_window" : "towerL_window"));
  bobCaptions(launchCaption_[first], launchCaption_[first + 1]);
  // Asked for only while the sign is hidden, so the second step leaves a sign that is already up
  // alone.
  if (tutSession_tutBridgeSign && !tutSession_tutBridgeSign->visible && tutorial_animation)
    tutorial_animation->putUp_tutBridgeSign();
}

void World1_InfiniteLevel::removeCopy_bunntail() {
  fadeOutArrow("arrowR_roof", {});
  // The strip is removed at the end of this arrow's fade, so it stays if the arrow is not there.
  fadeOutArrow("arrowR_window", [this] {
    if (engine::GameObject* box = objects().getObjectByName("tutScreen_bunntailRowBox")) {
      // The box owns the quad and the captions placed in it, so the pointers to them are cleared
      // along with it. The two arrows were already cleared by enterStep.
      objects().remove(box);
      bunntailRowBox_sprite = nullptr;
      tutSession_boxRow_bunntail = nullptr;
      launchCaption_[0] = launchCaption_[1] = nullptr;
    }
  });
}

void World1_InfiniteLevel::removeCopy_purrpaw() {
  if (isDisposing_) return;
  fadeOutArrow("arrowL_roof", {});
  // The tutorial counts as finished only when this arrow has faded, 300 ms after the call. The
  // strip below goes at once.
  fadeOutArrow("arrowL_window", [this] {
    if (isDisposing_) return;
    removeLessonFromAlerts();
    GamePlayManager::tutorial_inSession = false;
    if (gpm) gpm->startPlayTime();
    if (SaveGame* r = record()) {
      // Written by hand instead of through setMode, so the mode and the session count go into one
      // save.
      r->currentSession = "normal";
      r->tutorialSessions += 1;
      r->save();
    }
  });
  if (engine::GameObject* box = objects().getObjectByName("tutScreen_purrpawRowBox")) {
    objects().remove(box);
    purrpawRowBox_sprite = nullptr;
    tutSession_boxRow_purrpaw = nullptr;
    launchCaption_[2] = launchCaption_[3] = nullptr;
  }
  showEffectIcons();
  showButtonsContainer();
}

// ---- the repeat question and the first-enemy caption ---------------------------------------

void World1_InfiniteLevel::showRepeatTutScreen() {
  hidePauseButton();
  auto caption = image("elements_tutSession_copy_repeatTut");
  centre(caption.get(), W / 2, H / 2 - 150);
  caption->touchable = false;
  tutSession_copy_repeatTut = addChild(std::move(caption));
  // Measured after the caption has been placed, so the buttons follow its real height, 25 px below
  // it.
  const engine::Rect c = tutSession_copy_repeatTut->getBounds(nullptr);
  const float top = c.y + c.height + 25;
  tutSession_btn_yup = addChild(tutButton("btn_yup", "elements_tutSession_btn_yup"));
  tutSession_btn_yup->x = W / 2 - 10 - tutSession_btn_yup->width();
  tutSession_btn_yup->y = top;
  tutSession_btn_nah = addChild(tutButton("btn_nah", "elements_tutSession_btn_nah"));
  tutSession_btn_nah->x = W / 2 + 10;
  tutSession_btn_nah->y = top;
  // These two share onTutButton with the mechanics buttons but are not in listenToTutorialTouches,
  // so they are wired here and the pressed one is unhooked in the handler.
  for (engine::Button* b : {tutSession_btn_yup, tutSession_btn_nah})
    b->addEventListener(engine::display_events::kTriggered, this,
                        &World1_InfiniteLevel::onTutButton);
  hideBonusLevelIcons();
  hideButtonsContainer();
  keepFaderOnTop();
}

void World1_InfiniteLevel::showCopy_jeebjeeb() {
  if (!alert_tutSession_copy_jeebjeeb || !alerts_container_sprite) return;
  // jeebjeebCaption_ owns the caption only while it is off the display. An empty one means it is
  // already in the container, perhaps still fading out.
  if (jeebjeebCaption_) alerts_container_sprite->addChild(std::move(jeebjeebCaption_));
  if (engine::TweenManager* t = tweens()) {
    // Stops a fade-out in progress along with its takeOut, so the caption turns back to full alpha
    // and is not pulled away halfway.
    t->removeTweens(alert_tutSession_copy_jeebjeeb);
    t->tween(alert_tutSession_copy_jeebjeeb, 300).to("alpha", 1);
  } else {
    alert_tutSession_copy_jeebjeeb->alpha = 1;
  }
}

void World1_InfiniteLevel::removeCopy_jeebjeeb() {
  engine::Image* c = alert_tutSession_copy_jeebjeeb;
  // A caption still held by jeebjeebCaption_ is not on display, so there is nothing to fade.
  if (!c || jeebjeebCaption_ || !alerts_container_sprite) return;
  auto takeOut = [this, c] {
    if (c->parent() == alerts_container_sprite) {
      // Detached and taken back into jeebjeebCaption_ instead of destroyed, so showCopy_jeebjeeb
      // can use the same caption again.
      auto held = alerts_container_sprite->detachChild(c);
      jeebjeebCaption_.reset(static_cast<engine::Image*>(held.release()));
    }
  };
  engine::TweenManager* t = tweens();
  if (!t) return takeOut();
  t->removeTweens(c);
  t->tween(c, 300).to("alpha", 0).onComplete(takeOut);
}

// Called from forgetReleased once the level's children and objects have been removed, when these
// pointers no longer have anything to point to.
void World1_InfiniteLevel::forgetTutorial() {
  tutSession_boxRow_bunntail = tutSession_boxRow_purrpaw = nullptr;
  tutSession_arrow_bunntailL = tutSession_arrow_bunntailR = nullptr;
  tutSession_arrow_purrpawL = tutSession_arrow_purrpawR = nullptr;
  bunntailRowBox_sprite = purrpawRowBox_sprite = nullptr;
  tutSession_copy1 = tutSession_copy2 = tutSession_copy3 = nullptr;
  tutSession_btn_gotIt = tutSession_btn_whut = tutSession_btn_exit = tutSession_btn_skip = nullptr;
  tutSession_btn_yup = tutSession_btn_nah = nullptr;
  tutSession_tutBridgeSign = nullptr;
  tutSession_copy_repeatTut = nullptr;
  tutSession_animation = nullptr;
  // Still owned here if no step ever began. disposeShit has cleared the skeleton clock by then, so
  // the clock does not hold the armature when it goes.
  lessonHeld_.reset();
  // Captions whose step never began are still owned here, and the plain pointers to them are
  // cleared next.
  for (auto& c : launchCaptions_) c.reset();
  for (auto*& c : launchCaption_) c = nullptr;
}
