// The guided tutorial in a real level: how the modes move from the mechanics part through the
// two steps to normal play (and the overlay's end order), the mechanics buttons (the repeat
// that re-arms them, the way out), a restart inside each step, the question asked after one or
// two completed tutorials, and the music a run starts with.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/display/Touch.h"
#include "engine/skeleton/Armature.h"
#include "game/configs/Specs.h"
#include "game/core/GameEvents.h"
#include "game/sprites/HUD_Button_Equip.h"
#include "game/sprites/Row_Bunntails.h"
#include "game/sprites/Row_Purrpaws.h"
#include "support/PlayRig.h"

namespace {

using engine::TouchPhase;

// A record that has never completed the tutorial.
SaveGame freshRecord() {
  return SaveGame{};
}

// Counts one state event.
struct Heard : engine::Object {
  // Every event delivered raises the count whatever its payload, so each event type under test
  // needs a Heard of its own.
  int n = 0;
  void on(const engine::Event&) { ++n; }
};

// Enters the run while it is constructed, so a test starts from a built level. The helpers read
// the current level, whereas built keeps pointing at the first one; the two differ once a restart
// has gone through.
struct TutorialRig : PlayRig {
  World1_InfiniteLevel* built = nullptr;  // the level the rig entered
  // Connected to the first level only, so a restart asked of a later level would not be counted
  // here.
  int restarts = 0;

  explicit TutorialRig(const SaveGame& r = freshRecord()) : PlayRig(r) {
    built = enterRun();
    if (built) built->restartLevel.connect([this] { ++restarts; });
    // 30 frames are half a second at 60 frames a second.
    frames(30);  // the fade-in is over
  }
  // Runs one frame per phase, so a Began is handled before the Ended that follows it is queued.
  void touch(TouchPhase phase, engine::Point at) {
    engine.queueTouch(0, phase, at.x, at.y);
    frames(1);
  }
  // Presses and releases at the centre of the object's bounds, which takes two frames. A null
  // object fails the test, but the ASSERT returns only from this helper and the test body runs on.
  void tap(const engine::DisplayObject* o) {
    ASSERT_TRUE(o);
    const engine::Rect r = o->getBounds(nullptr);
    const engine::Point c{r.x + r.width / 2, r.y + r.height / 2};
    touch(TouchPhase::Began, c);
    touch(TouchPhase::Ended, c);
  }
  // Null once the tutorial has ended and its animation is removed, so gotIt() may be called only
  // before that.
  HUD_TutorialAnimation* overlay() const { return level()->tutorial_animation; }
  void gotIt() { tap(overlay()->gotItButton()); }
  // A pull on a row's middle that launches its nearest knight.
  void launch(bool bunntail) {
    // The two rows share one line: a touch 20 above it takes hold of the bunntails, a touch 20
    // below it of the purrpaws.
    const float line = float(engine::kStageHeight * Specs::ROWY_RATIO);
    const float y = bunntail ? line - 20 : line + 20;
    touch(TouchPhase::Began, {engine::kStageWidth / 2, y});
    touch(TouchPhase::Moved, {engine::kStageWidth / 2, y + 90});
    // Released where the move ended, so the pull stays at 90 downwards; the ten frames after it
    // let the launch take effect.
    touch(TouchPhase::Ended, {engine::kStageWidth / 2, y + 90});
    frames(10);
  }
  // Gives null when no child has the name, so the tests use it to show that an arrow is gone as
  // well as that it is there.
  engine::DisplayObject* alert(const char* name) const {
    return level()->alerts_container_sprite->getChildByName(name);
  }
  std::string mode() { return record().currentSession; }
};

}  // namespace

// One long run: each section starts from the state the section before it left, so a step cannot be
// moved or dropped without changing what the later ones meet.
TEST(Tutorial, ModesMoveFromTheMechanicsPartThroughBothStepsToNormalPlay) {
  // Captures from before the rig is built. Lines stay in the capture, so a check that a line is
  // absent must come before the step that logs it.
  engine::LogCapture log;
  TutorialRig rig;
  World1_InfiniteLevel* level = rig.built;
  ASSERT_TRUE(level && rig.overlay());
  // Added after the level is built, so the counts hold only what is sent from the mechanics part
  // onwards.
  Heard bunntailRequests, purrpawRequests, finished, repairs;
  level->addEventListener(GameEvents::repairBridge, &repairs, &Heard::on);
  level->addEventListener(GameEvents::newBunntailRequested, &bunntailRequests, &Heard::on);
  level->addEventListener(GameEvents::newPurrpawRequested, &purrpawRequests, &Heard::on);
  level->addEventListener(GameEvents::tutorial_finished, &finished, &Heard::on);

  // A build in "normal" with no tutorial completed: the mechanics part.
  EXPECT_EQ(rig.mode(), "tut_mechanics");
  EXPECT_TRUE(GamePlayManager::tutorial_inSession);
  EXPECT_TRUE(rig.overlay()->visible);
  EXPECT_EQ(HUD_TutorialAnimation::sequence, "start");
  EXPECT_FALSE(level->tutSession_btn_gotIt->visible) << "the level's own got-it waits";

  rig.gotIt();
  EXPECT_EQ(HUD_TutorialAnimation::sequence, "start") << "until the button's fade-in ends";
  // Sampled between two presses: the alpha must be higher after the second one, which it would not
  // be if that press had stopped the fade or begun it again.
  const float fading = rig.overlay()->gotItButton()->alpha;
  rig.gotIt();  // a press during the fade-in does nothing: the fade goes on
  EXPECT_GT(rig.overlay()->gotItButton()->alpha, fading);
  rig.frames(30);
  EXPECT_EQ(HUD_TutorialAnimation::sequence, "aim");
  EXPECT_TRUE(rig.overlay()->visible);
  // A press that ends off the button does nothing either.
  const engine::Rect b = rig.overlay()->gotItButton()->getBounds(nullptr);
  rig.touch(TouchPhase::Began, {b.x + b.width / 2, b.y + b.height / 2});
  // Lifts the finger 100 above the button's top edge, so the press began on the button but does
  // not count as a tap.
  rig.touch(TouchPhase::Ended, {b.x + b.width / 2, b.y - 100});
  rig.frames(30);
  EXPECT_TRUE(rig.overlay()->visible);
  EXPECT_EQ(HUD_TutorialAnimation::sequence, "aim");
  rig.gotIt();
  rig.frames(30);
  EXPECT_TRUE(log.contains("aim tutorial finished"));
  EXPECT_FALSE(rig.overlay()->visible);
  EXPECT_TRUE(level->tutSession_tutBridgeSign->visible);

  // "btn_skip" ends the mechanics part without a launch; the help step leads on.
  rig.tap(level->tutSession_btn_skip);
  // The skip brings the overlay back with the help step; the mode changes only after that step's
  // own got-it below.
  EXPECT_TRUE(rig.overlay()->visible);
  rig.frames(20);
  EXPECT_FALSE(level->getChildByName("btn_skip")) << "the mechanics buttons faded and went";
  rig.gotIt();
  rig.frames(30);
  EXPECT_TRUE(log.contains("help_plink animation finished"));
  EXPECT_EQ(rig.mode(), "tut_bunntail");
  EXPECT_EQ(HUD_TutorialAnimation::sequence, "bunntail");
  // One knight of each row already stands in the mechanics part, so the step asks only for the
  // rest: an ammo of 3 would give two requests and three standing.
  EXPECT_EQ(bunntailRequests.n, rig.record().bunntails_ammo - 1);
  EXPECT_EQ(purrpawRequests.n, rig.record().purrpaws_ammo - 1);
  EXPECT_EQ(int(level->bunntailsRow()->standing.size()), rig.record().bunntails_ammo);
  // The right tower's arrows belong to the bunntail step and the left tower's to the purrpaw step;
  // each step shows its own pair only.
  EXPECT_TRUE(rig.alert("arrowR_roof") && rig.alert("arrowR_window"));
  EXPECT_EQ(repairs.n, 1) << "the sign, up since the aim lesson, is not raised again";
  EXPECT_EQ(level->tutSession_animation->armature().lastAnimationName(), "use_bunntails");

  // The right tower's goal holds the game with the bunntail screen; got-it enters the cats.
  level->pauseGame("bunntail");
  rig.frames(20);
  EXPECT_TRUE(rig.overlay()->visible);
  const engine::DisplayObject* lessonView = rig.overlay()->getChildByName("tutorial");
  ASSERT_TRUE(lessonView);
  EXPECT_FALSE(lessonView->visible) << "the now-you-know screen shows no lesson";
  rig.gotIt();
  // Checked with no frames in between: here the mode, the lesson and the end of the pause come
  // with the press itself, not after a fade as in the mechanics part.
  EXPECT_EQ(rig.mode(), "tut_purrpaw");
  EXPECT_EQ(HUD_TutorialAnimation::sequence, "purrpaw");
  EXPECT_FALSE(level->isPaused);
  rig.frames(30);
  EXPECT_FALSE(rig.alert("arrowR_roof"));
  EXPECT_TRUE(rig.alert("arrowL_roof") && rig.alert("arrowL_window"));
  EXPECT_FALSE(level->objects().getObjectByName("tutScreen_bunntailRowBox"));

  // The left tower's goal; got-it ends the tutorial: the event and the game music before the
  // overlay has faded, normal play 0.3 s later, the sign's fall after the fade.
  level->pauseGame("purrpaw");
  rig.frames(20);
  rig.gotIt();
  EXPECT_EQ(finished.n, 1);
  EXPECT_GT(rig.overlay()->alpha, 0.f) << "still fading";
  EXPECT_TRUE(rig.engine.sounds().isPlaying("bgmIntro"));
  EXPECT_FALSE(rig.engine.sounds().isPlaying("bgMusic2"));
  EXPECT_EQ(rig.mode(), "tut_purrpaw") << "until the window arrow's fade has ended";
  // 20 frames pass the 0.3 s, which is 18 frames, but not the sign's fall, so the mode is normal
  // while the overlay's object still exists.
  rig.frames(20);
  EXPECT_EQ(rig.mode(), "normal");
  EXPECT_EQ(rig.record().tutorialSessions, 1);
  EXPECT_FALSE(GamePlayManager::tutorial_inSession);
  EXPECT_FALSE(log.contains("tutorial animation removed")) << "the sign is still falling";
  rig.frames(90);
  EXPECT_TRUE(log.contains("tutorial animation removed"));
  EXPECT_EQ(level->tutorial_animation, nullptr);
  // Asked again after the removal, to show that the overlay's end does not send the event a second
  // time.
  EXPECT_EQ(finished.n, 1);
}

TEST(Tutorial, WhutRearmsTheMechanicsPartAndExitLeavesForTheTitle) {
  TutorialRig rig;
  World1_InfiniteLevel* level = rig.built;
  ASSERT_TRUE(level && rig.overlay());
  // Two got-its take the overlay from "start" through "aim" to hidden. The 30 frames after each
  // let the fade finish, since a press during it is ignored.
  auto throughTheLessons = [&] {
    rig.gotIt();
    rig.frames(30);
    rig.gotIt();
    rig.frames(30);
  };
  throughTheLessons();
  // The second round shows that the repeat button brings back everything the first round used up.
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    rig.launch(true);
    EXPECT_FALSE(level->tutSession_boxRow_bunntail->visible) << "a rabbit's jump hides its strip";
    EXPECT_TRUE(level->tutSession_boxRow_purrpaw->visible);
    EXPECT_FALSE(level->tutSession_btn_whut->visible);
    rig.launch(false);
    EXPECT_TRUE(level->tutSession_copy3->visible);
    // 45 frames, or 0.75 s, after the second launch the two buttons must have faded in completely;
    // a tap sent earlier would meet them half shown.
    rig.frames(45);
    for (engine::Button* b : {level->tutSession_btn_whut, level->tutSession_btn_gotIt}) {
      EXPECT_TRUE(b->visible);
      EXPECT_FLOAT_EQ(b->alpha, 1);
    }
    rig.tap(level->tutSession_btn_whut);
    EXPECT_FALSE(level->tutSession_btn_whut->visible);
    EXPECT_TRUE(level->tutSession_copy1->visible);
    EXPECT_EQ(HUD_TutorialAnimation::sequence, "start");
    EXPECT_TRUE(rig.overlay()->visible);
    // Gives the launched knights a second to return, so the next round again finds one in each row
    // to pull.
    rig.frames(60);
    EXPECT_EQ(level->bunntailsRow()->standing.size(), 1u) << "the knights came home";
    EXPECT_EQ(level->purrpawsRow()->standing.size(), 1u);
    // Leaves the overlay hidden, as it was when the round began; the exit button after the loop is
    // tapped in that same state.
    throughTheLessons();
  }

  // Set to a value other than 0, so that the reset made by leaving can be seen.
  rig.record().currentPlinkGoals = 2;
  rig.tap(level->tutSession_btn_exit);
  rig.runUntil([&] { return rig.current<MainMenuState>() != nullptr; }, 200);
  EXPECT_FALSE(GamePlayManager::tutorial_inSession);
  EXPECT_EQ(rig.record().currentPlinkGoals, 0);
  EXPECT_TRUE(rig.current<MainMenuState>());
}

TEST(Tutorial, ARestartInsideAStepRebuildsThatStep) {
  struct Case {
    const char* mode;
    const char* lesson;
    const char* arrow;
    const char* otherArrow;
    // True when the bunntail strip is the one on show; the purrpaw strip must then be hidden, and
    // the other way round.
    bool rabbitStrip;
  } cases[] = {{"tut_bunntail", "use_bunntails", "arrowR_window", "arrowL_window", true},
               {"tut_purrpaw", "use_purrpaws", "arrowL_window", "arrowR_window", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    TutorialRig rig;
    ASSERT_TRUE(rig.built);
    // The game over of a run in the step (the title itself always starts from "normal").
    rig.record().currentSession = c.mode;
    // The restart keeps a tutorial step in the record, which is how the next level knows which
    // step to build.
    rig.built->restartGame();
    // The new level arrives about 1.3 s after the call, some 80 frames; 200 is only the limit, and
    // the ASSERT below catches a level that never came.
    rig.runUntil([&] { return rig.level() && rig.level() != rig.built; }, 200);
    rig.frames(30);
    World1_InfiniteLevel* level = rig.level();
    ASSERT_TRUE(level && level != rig.built);
    EXPECT_EQ(rig.record().currentSession, c.mode);
    EXPECT_TRUE(GamePlayManager::tutorial_inSession);
    EXPECT_FALSE(level->tutorial_animation->visible) << "hidden until its tower screen";
    EXPECT_FALSE(level->getChildByName("btn_skip"));
    ASSERT_TRUE(level->tutSession_animation);
    EXPECT_EQ(level->tutSession_animation->parent(), level->alerts_container_sprite);
    EXPECT_EQ(level->tutSession_animation->armature().lastAnimationName(), c.lesson);
    EXPECT_TRUE(level->alerts_container_sprite->getChildByName(c.arrow));
    EXPECT_FALSE(level->alerts_container_sprite->getChildByName(c.otherArrow));
    EXPECT_TRUE(level->tutSession_tutBridgeSign->visible);
    EXPECT_EQ(level->bunntailRowBox_sprite->visible, c.rabbitStrip);
    EXPECT_EQ(level->purrpawRowBox_sprite->visible, !c.rabbitStrip);
    // A step entered by a restart has its full row at once, with no mechanics part to go through
    // first.
    EXPECT_EQ(int(level->bunntailsRow()->standing.size()), rig.record().bunntails_ammo);
  }
}

// A count of 1 or 2 brings the question. "btn_yup" at 1 leads back to the mechanics part and
// leaves the count at 1, while "btn_nah" at 2 raises it to 3, and a record with 3 is no longer
// asked.
TEST(Tutorial, CompletedTutorialsGateTheQuestionAndItsAnswersRestart) {
  struct Case {
    int done;
    const char* answer;  // "" for none
    bool overlay, question;
    const char* modeAfter;
    int doneAfter;
  } cases[] = {
      {0, "", true, false, "tut_mechanics", 0},
      {1, "btn_yup", false, true, "tut_mechanics", 1},
      {2, "btn_nah", false, true, "normal", 3},
      {3, "", false, false, "normal", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.done);
    SaveGame r;
    // Must be set before the rig is built, because the level decides between overlay, question and
    // plain play while it is being made.
    r.tutorialSessions = c.done;
    TutorialRig rig(r);
    ASSERT_TRUE(rig.built);
    World1_InfiniteLevel* level = rig.built;
    EXPECT_EQ(level->tutorial_animation != nullptr, c.overlay);
    EXPECT_EQ(level->getChildByName("btn_yup") != nullptr, c.question);
    EXPECT_EQ(level->getChildByName("btn_nah") != nullptr, c.question);
    if (c.question) {
      EXPECT_FALSE(level->pauseBtn->visible);
      EXPECT_FALSE(level->equipBtn_bunntails->visible);
    }
    if (*c.answer) {
      rig.tap(level->getChildByName(c.answer));
      // Long enough for the 0.3 s fade and the restart signal but well short of the next level, so
      // the record read below is what the answer itself left.
      rig.frames(20);
      EXPECT_EQ(rig.restarts, 1);
    }
    EXPECT_EQ(rig.record().currentSession, c.modeAfter);
    EXPECT_EQ(rig.record().tutorialSessions, c.doneAfter);
  }
}

TEST(Tutorial, TheIntroLeadsIntoTheGameMusicAtTheMusicVolumeLessATenthNeverBelowSilence) {
  struct Case {
    // The group drops by 0.1 and stops at zero: 0.5 becomes 0.4, while 0.05 would become -0.05 and
    // gives 0.0.
    double musicVolume, groupAfter;
  } cases[] = {{0.5, 0.4}, {0.05, 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.musicVolume);
    SaveGame r = normalPlayRecord();
    r.bgMusic_volume = c.musicVolume;
    TutorialRig rig(r);
    ASSERT_TRUE(rig.built);
    Heard trumpets;
    rig.built->addEventListener(GameEvents::trumpetsPlayed, &trumpets, &Heard::on);
    ASSERT_TRUE(rig.built->bgmIntro_soundInstance);
    // The same 0.75 for both rows, so the intro's own volume does not follow the record's music
    // volume.
    EXPECT_DOUBLE_EQ(rig.engine.sounds().volume("bgmIntro"), 0.75);
    // Waits up to 30 s of game time for the trumpets, at 60 frames a second.
    rig.runUntil([&] { return trumpets.n > 0; }, 60 * 30);
    EXPECT_EQ(trumpets.n, 1);
    EXPECT_TRUE(rig.engine.sounds().isPlaying("bgMusic1"));
    EXPECT_NEAR(rig.engine.sounds().group("BGM").volume(), c.groupAfter, 1e-9);
  }
  // The tutorial plays its own music at the record's volume.
  SaveGame r;
  r.bgMusic_volume = 0.3;
  TutorialRig rig(r);
  EXPECT_TRUE(rig.engine.sounds().isPlaying("bgMusic2"));
  EXPECT_DOUBLE_EQ(rig.engine.sounds().volume("bgMusic2"), 0.3);
  EXPECT_FALSE(rig.engine.sounds().isPlaying("bgmIntro"));
}

TEST(Tutorial, TheFirstEnemyCaptionFadesInAtEachPlacementAndOutWhenStruck) {
  TutorialRig rig(normalPlayRecord());
  World1_InfiniteLevel* level = rig.built;
  ASSERT_TRUE(level);
  engine::Image* caption = level->alert_tutSession_copy_jeebjeeb;
  ASSERT_TRUE(caption);
  EXPECT_EQ(caption->parent(), nullptr) << "off the level until the first enemy comes";
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    level->showCopy_jeebjeeb();
    // The second call must neither add the caption twice nor need a second removal: the single
    // remove below takes it off.
    level->showCopy_jeebjeeb();  // a second enemy placed before the first is struck
    EXPECT_EQ(caption->parent(), level->alerts_container_sprite);
    rig.frames(20);
    EXPECT_FLOAT_EQ(caption->alpha, 1);
    level->removeCopy_jeebjeeb();
    // Ten frames fall inside the fade and twenty lie beyond it; the caption leaves its parent only
    // when the alpha has reached 0.
    rig.frames(10);
    EXPECT_GT(caption->alpha, 0.f) << "still fading";
    rig.frames(10);
    EXPECT_FLOAT_EQ(caption->alpha, 0);
    EXPECT_EQ(caption->parent(), nullptr);
  }
}
