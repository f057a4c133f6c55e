/*
 * Steps the player through the tutorial from one got-it button, with the static string `sequence`
 * as the state. The show operations make the overlay visible and touchable and set out a lesson or
 * a tower screen; a press then reads `sequence`, changes the picture or fades the overlay out, and
 * hands control back to the level, often from the end of a tween. The tower screens do not set
 * `sequence`, so it must already read "bunntail" or "purrpaw" when their button is pressed. Where
 * no engine exists, the end state of a fade or move is applied at once, so the steps still
 * advance.
 */
#include "game/sprites/HUD_TutorialAnimation.h"

#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"
#include "engine/display/Button.h"
#include "engine/display/DisplayEvents.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/framework/Engine.h"
#include "engine/skeleton/ArmatureDisplay.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "engine/tween/Tween.h"
#include "game/core/GameEvents.h"
#include "game/core/PlinkPlink.h"
#include "game/core/SaveGame.h"
#include "game/levels/World1_InfiniteLevel.h"

namespace {
constexpr float W = engine::kStageWidth, H = engine::kStageHeight;
constexpr uint32_t kStartColour = 0x1E405A, kAimColour = 0x002544;
constexpr uint32_t kBunntailColour = 0xFD2951, kPurrpawColour = 0xA849E5;

// Null when no engine is running, so callers need a path that works without tweens.
engine::TweenManager* tweens() {
  return PlinkPlink::engine ? &PlinkPlink::engine->tweens() : nullptr;
}

void playSound(const char* id) {
  if (PlinkPlink::engine) PlinkPlink::engine->sounds().playSound(id);
}

// A tween of `o`, or null headless of an engine (the caller then applies the end at once).
engine::Tween* tweenOf(engine::DisplayObject* o, double ms) {
  engine::TweenManager* t = tweens();
  return t && o ? &t->tween(o, ms) : nullptr;
}
}  // namespace

HUD_TutorialAnimation::HUD_TutorialAnimation(World1_InfiniteLevel* level) : level_(level) {
  name = "tutorial_animation";
  visible = false;
  touchable = false;
}

// The level clears its clocks when it is torn down; an overlay that leaves a living level has
// released its lesson first (leave, below).
HUD_TutorialAnimation::~HUD_TutorialAnimation() = default;

// A missing texture still gives an image, made from an empty region, so the layout code in
// initialize can use the result without a null check.
std::unique_ptr<engine::Image> HUD_TutorialAnimation::picture(const char* texture) const {
  const engine::TextureRegion* t =
      PlinkPlink::assetManager ? PlinkPlink::assetManager->getTexture(texture) : nullptr;
  if (!t) engine::log("tutorial overlay: no texture \"", texture, "\"; its picture stays empty");
  auto img = std::make_unique<engine::Image>(t ? *t : engine::TextureRegion{});
  img->name = texture;
  img->touchable = false;
  return img;
}

// Until this has run, all the part pointers are null. The lesson alone may stay null afterwards,
// when its skeleton cannot be built, which is why later code tests `lesson_` and `knight_`
// separately.
void HUD_TutorialAnimation::initialize() {
  auto skin = std::make_unique<engine::Quad>(W, H, kStartColour);
  skin->alpha = 0.9f;
  skin->touchable = false;
  background_ = skin.get();
  setBackgroundSkin(std::move(skin));

  std::unique_ptr<engine::ArmatureDisplay> display;
  if (PlinkPlink::dbFactory)
    display = PlinkPlink::dbFactory->buildArmatureDisplay("tutorial", "elements");
  if (display) {
    display->name = "tutorial";
    display->x = W / 2;
    display->y = 50;
    display->visible = false;
    display->touchable = false;
    lesson_ = addChild(std::move(display));
    knight_ = lesson_->armature().childArmature("bunntail");
    // The clock is given the address of an armature that belongs to this overlay's child, so the
    // armature has to come off the clock before the overlay goes while the level lives on;
    // releaseLesson does that.
    if (level_) level_->objects().skeletonClock().add(&lesson_->armature());
  } else {
    engine::log("tutorial overlay: no skeleton \"tutorial\"; the lessons show no animation");
  }

  // With the pivot at half the width, x = W / 2 centres the image and y is its top edge. In
  // bottomCentre below the pivot is also at the full height, so there y is the bottom edge.
  auto topCentre = [](engine::Image* i, float y) {
    i->pivotX = i->width() / 2;
    i->x = W / 2;
    i->y = y;
  };
  auto bottomCentre = [](engine::Image* i, float y) {
    i->pivotX = i->width() / 2;
    i->pivotY = i->height();
    i->x = W / 2;
    i->y = y;
  };
  nowUKnow_ = addChild(picture("elements_tutorialAnimation_copy_nowUKnow"));
  topCentre(nowUKnow_, 0.15f * H);
  bunntailCopy_ = addChild(picture("elements_tutSession_copy_bunntailsRight"));
  topCentre(bunntailCopy_, 0.6f * H);
  bunntailPicture_ = addChild(picture("elements_tutSession_bunntail"));
  // The picture's bottom edge ends 25 px above the top of its caption, which starts at 0.6 of the
  // stage height. The purrpaw pair uses the same two figures, so both tower screens line up.
  bottomCentre(bunntailPicture_, 0.6f * H - 25);
  purrpawCopy_ = addChild(picture("elements_tutSession_copy_purrpawsLeft"));
  topCentre(purrpawCopy_, 0.6f * H);
  purrpawPicture_ = addChild(picture("elements_tutSession_purrpaw"));
  bottomCentre(purrpawPicture_, 0.6f * H - 25);
  for (engine::Image* i :
       {nowUKnow_, bunntailCopy_, bunntailPicture_, purrpawCopy_, purrpawPicture_})
    i->visible = false;

  const engine::TextureRegion* art =
      PlinkPlink::assetManager
          ? PlinkPlink::assetManager->getTexture("elements_tutSession_btn_gotIt")
          : nullptr;
  if (!art) engine::log("tutorial overlay: no texture \"elements_tutSession_btn_gotIt\"");
  auto button = std::make_unique<engine::Button>(art ? *art : engine::TextureRegion{});
  button->name = "btn_gotIt";
  button->pivotX = button->width() / 2;
  // The pivot sits on the bottom edge, so y = H - 25 leaves 25 px under the button whatever the
  // height of its art. showTowerScreen later raises it to H - 75.
  button->pivotY = button->height();
  button->x = W / 2;
  button->y = H - 25;
  button->addEventListener(engine::display_events::kTriggered, this,
                           &HUD_TutorialAnimation::onGotIt);
  btn_gotIt_ = addChild(std::move(button));
}

engine::Armature* HUD_TutorialAnimation::lesson() const {
  return lesson_ ? &lesson_->armature() : nullptr;
}

// Called when the help lesson ends and again when the overlay leaves the level, so the second call
// may find the armature already off the clock. A level that is being disposed is left alone
// because it clears its own clocks.
void HUD_TutorialAnimation::releaseLesson() {
  if (lesson_ && level_ && !level_->isDisposing())
    level_->objects().skeletonClock().remove(&lesson_->armature());
}

// ---- show operations -------------------------------------------------------------------------

void HUD_TutorialAnimation::showStartAnimation() {
  // Comes before the first use of the background, lesson and pictures, which are null until
  // initialize has run.
  validate();
  sequence = "start";
  touchable = true;
  visible = true;
  if (background_) background_->color = engine::Color::fromRgb(kStartColour);
  if (!lesson_) return;
  lesson_->visible = true;
  lesson_->armature().play("start");
  if (knight_) knight_->play("b_idle_stand");
}

// Sets neither the background colour nor alpha: the colour stays as the aim step left it, and that
// step has already put alpha back to 1. The lesson moves from y = 50 down to 0.15 of the stage
// height.
void HUD_TutorialAnimation::showHelpPlinkAnimation() {
  validate();
  touchable = true;
  visible = true;
  if (!lesson_) return;
  lesson_->visible = true;
  lesson_->y = 0.15f * H;
  lesson_->armature().play("help_plinkplink", 0);
}

// Shared by both tower screens. `copy` and `pic` may be null, since the bunntail step drops its
// pair once that screen has faded out; the now-you-know caption is common to both and stays
// visible.
void HUD_TutorialAnimation::showTowerScreen(engine::Image* copy, engine::Image* pic,
                                            uint32_t colour) {
  validate();
  touchable = true;
  visible = true;
  if (level_) {
    level_->x = 0;  // a screen shake stops here
    level_->y = 0;
  }
  for (engine::Image* i : {nowUKnow_, copy, pic})
    if (i) i->visible = true;
  // A now-you-know screen shows no lesson: the help lesson, stopped where its step ended,
  // would stand over the caption.
  if (lesson_) lesson_->visible = false;
  if (btn_gotIt_) btn_gotIt_->y = H - 75;
  // The earlier step's fade left alpha at 0, so this brings the screen in over 200 ms. If alpha is
  // already 1 nothing visibly changes.
  if (engine::Tween* t = tweenOf(this, 200))
    t->to("alpha", 1);
  else
    alpha = 1;
  if (background_) background_->color = engine::Color::fromRgb(colour);
}

void HUD_TutorialAnimation::showBunntailRightScreen() {
  showTowerScreen(bunntailCopy_, bunntailPicture_, kBunntailColour);
}

void HUD_TutorialAnimation::showPurrpawLeftScreen() {
  showTowerScreen(purrpawCopy_, purrpawPicture_, kPurrpawColour);
}

// ---- the bridge sign -------------------------------------------------------------------------

engine::DisplayObject* HUD_TutorialAnimation::bridgeSign() const {
  // Looked up afresh on every call instead of being kept. Both the scene object and the child of
  // its view must carry the name, and a miss at either point, or a view that is not a container,
  // gives null.
  if (!level_) return nullptr;
  engine::GameObject* holder = level_->objects().getObjectByName("tutBridgeSign");
  auto* view = holder ? dynamic_cast<engine::DisplayObjectContainer*>(holder->view()) : nullptr;
  return view ? view->getChildByName("tutBridgeSign") : nullptr;
}

void HUD_TutorialAnimation::putUp_tutBridgeSign() {
  // Raised before the sign is looked up, so the bridge is asked for a full restore even in a level
  // that has no sign.
  if (level_) level_->dispatchEvent(GameEvents::repairBridge, engine::EventData("fullRestore"));
  engine::DisplayObject* sign = bridgeSign();
  if (!sign) return;
  // The resting place is read before the sign is pushed 200 px down, because the tween needs it as
  // its target. With a place of 400 the sign starts at 600 and rises to 400 in 300 ms, shown only
  // once the tween starts.
  const float place = sign->y;
  sign->y = place + 200;
  engine::Tween* t = tweenOf(sign, 300);
  if (!t) {
    sign->y = place;
    sign->visible = true;
    return;
  }
  t->to("y", place).ease("easeOut").onStart([sign] { sign->visible = true; }).onComplete([] {
    playSound("woodplank_nudge");
  });
}

void HUD_TutorialAnimation::dropBridgeSign() {
  engine::DisplayObject* sign = bridgeSign();
  // The last act of the overlay. The lesson leaves the clock and the level's pointer is cleared
  // first, since removal from the parent can end this object's life; after that only the log is
  // touched. The pointer is cleared only if it still refers to this overlay.
  auto leave = [this] {
    playSound("woodplank_detach");
    releaseLesson();
    if (level_ && level_->tutorial_animation == this) level_->tutorial_animation = nullptr;
    removeFromParent();
    engine::log("tutorial animation removed");
  };
  engine::TweenManager* tm = tweens();
  if (!sign || !tm) return leave();
  // Both targets are fixed before the sign moves, and the fall is measured from the raised place.
  // From y = 400 the sign rises to 380 and then drops to 580. The chain takes 100 + 100 + 500 +
  // 500 = 1200 ms: a tilt each way, a rise while it straightens and grows, then the fall.
  const float rise = sign->y - 20, fall = sign->y - 20 + 200;
  tm->tween(sign, 100)
      .to("rotation", 0.1)
      .ease("easeOut")
      .onStart([] { playSound("woodplank_nudge"); })
      .onComplete([sign, rise, fall, leave] {
        // The manager is fetched again at each stage instead of captured, because the stage runs
        // later, when the engine may no longer be there.
        engine::TweenManager* tm2 = tweens();
        if (!tm2) return;
        tm2->tween(sign, 100)
            .to("rotation", -0.1)
            .ease("easeOut")
            .onStart([] { playSound("woodplank_nudge"); })
            .onComplete([sign, rise, fall, leave] {
              engine::TweenManager* tm3 = tweens();
              if (!tm3) return;
              tm3->tween(sign, 500)
                  .to("rotation", 0)
                  .to("y", rise)
                  .to("scale", 1.1)
                  .ease("easeOut")
                  .onComplete([sign, fall, leave] {
                    playSound("woodplank_nudge");
                    engine::TweenManager* tm4 = tweens();
                    if (!tm4) return leave();
                    tm4->tween(sign, 500).to("y", fall).ease("easeIn").onComplete(leave);
                  });
            });
      });
}

// ---- the got-it button -----------------------------------------------------------------------

void HUD_TutorialAnimation::fadeOut(std::function<void()> done) {
  // Calls `done` when the 200 ms fade ends, or inside this very call when there is no engine.
  // Either way alpha is left at 0, and it is up to `done` or the next show operation to bring it
  // back.
  engine::Tween* t = tweenOf(this, 200);
  if (!t) {
    alpha = 0;
    return done();
  }
  t->to("alpha", 0).onComplete(std::move(done));
}

void HUD_TutorialAnimation::onGotIt(const engine::Event&) {
  // Since `sequence` is static and still reads "purrpaw" after the last step, `done_` is what
  // keeps this overlay from running that step again.
  if (done_ || (level_ && level_->isDisposing())) return;
  const std::string step = sequence;
  if (step == "start") {
    if (background_) background_->color = engine::Color::fromRgb(kAimColour);
    if (lesson_) {
      lesson_->armature().stop();
      lesson_->armature().gotoAndPlayByFrame("aim", 30);
      if (knight_) knight_->play("tutorial_charge_still");
      lesson_->alpha = 0;
      if (engine::Tween* t = tweenOf(lesson_, 300))
        t->to("alpha", 1);
      else
        lesson_->alpha = 1;
    }
    // The button is dead for the 300 ms it takes to fade back in, and `sequence` turns to "aim"
    // only as it comes alive again. A quick double press therefore cannot run the start step twice
    // or skip the aim lesson.
    btn_gotIt_->alpha = 0;
    btn_gotIt_->touchable = false;
    engine::Button* b = btn_gotIt_;
    if (engine::Tween* t = tweenOf(b, 300)) {
      t->to("alpha", 1).onComplete([b] {
        b->touchable = true;
        sequence = "aim";
      });
    } else {
      b->alpha = 1;
      b->touchable = true;
      sequence = "aim";
    }
  } else if (step == "aim") {
    // Blocks presses on the whole overlay during the fade; the next show operation turns touch on
    // again.
    touchable = false;
    fadeOut([this] {
      visible = false;
      // Restored only after the overlay is hidden, so it does not flash up. It has to happen here
      // because showHelpPlinkAnimation makes the overlay visible without touching alpha.
      alpha = 1;
      btn_gotIt_->touchable = true;
      putUp_tutBridgeSign();
      sequence = "help_plinkplink";
      engine::log("aim tutorial finished");
    });
  } else if (step == "help_plinkplink") {
    touchable = false;
    // Alpha stays at 0 this time, because the next screens are the tower screens, which fade in by
    // themselves. The level's finishTutorial waits until the fade is over and the lesson is off
    // the clock.
    fadeOut([this] {
      visible = false;
      if (knight_) knight_->stop();
      releaseLesson();
      if (level_) level_->finishTutorial();
      engine::log("help_plink animation finished");
    });
  } else if (step == "bunntail") {
    fadeOut([this] {
      visible = false;
      if (bunntailCopy_) bunntailCopy_->removeFromParent();
      if (bunntailPicture_) bunntailPicture_->removeFromParent();
      // Nulled along with the removal so that no later call reaches the removed images;
      // showTowerScreen skips null pictures.
      bunntailCopy_ = bunntailPicture_ = nullptr;
    });
    // The session and the level move on at the press and do not wait for the fade, so the game
    // resumes under the fading overlay. `touchable` goes off below to stop a second press from
    // doing this again.
    if (PlinkPlink::saveGame) PlinkPlink::saveGame->currentSession = "tut_purrpaw";
    if (level_) {
      level_->showCopy_purrpaw();
      level_->resumeGame();
    }
    touchable = false;
  } else if (step == "purrpaw") {
    done_ = true;
    btn_gotIt_->removeEventListener(engine::display_events::kTriggered, this,
                                    &HUD_TutorialAnimation::onGotIt);
    if (PlinkPlink::engine) PlinkPlink::engine->sounds().stopSound("bgMusic2");
    if (level_) level_->initializeMusic();
    // Only the sign's fall and the overlay's exit wait for the fade. The music, the resumed game
    // and "tutorial_finished" belong to the press itself.
    fadeOut([this] { dropBridgeSign(); });
    if (level_) {
      level_->removeCopy_purrpaw();
      level_->resumeGame();
      level_->dispatchEvent(GameEvents::tutorial_finished);
    }
    touchable = false;
  } else {
    // An unknown step changes nothing and returns before the button sound, so a sound means that a
    // step ran.
    return;
  }
  playSound("btn_positive_enter");
}
