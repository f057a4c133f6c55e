// The pause shield over a real level, paused through its pause button: what each quarter does
// to the run and leaves in the record, a press lifted over another quarter, two quarters let go
// together, the store's confirmation, the whole way to the store (the level torn down inside
// the button's handler and again by the state change), the app invite's answer, and a widget
// whose skeleton is missing.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/display/Button.h"
#include "engine/display/TextField.h"
#include "engine/display/Touch.h"
#include "engine/services/PlatformServices.h"
#include "engine/skeleton/Armature.h"
#include "engine/ui/Screen.h"
#include "game/sprites/HUD_PawsdShield.h"
#include "game/states/StoreState.h"
#include "support/GameFakes.h"
#include "support/MenuRig.h"

namespace {

using engine::TouchPhase;

engine::Point centre(const engine::Rect& r) {
  return {r.x + r.width / 2, r.y + r.height / 2};
}

// The run's figures before a quarter is pressed: 5 goals at level 3 (a score of 15, above the
// best of 10) and 40 gold.
constexpr int kGoals = 5, kLevel = 3, kBest = 10, kGold = 40;

struct PauseRig : MenuRig {
  World1_InfiniteLevel* level = nullptr;
  HUD_PawsdShield* shield = nullptr;
  engine::ServiceIds ids = engine::ServiceIds{
      "", "", "", "", "", "https://example.invalid/invite", "https://example.invalid/invite.png"};
  const engine::ServiceIds* savedIds = PlinkPlink::serviceIds;

  // A run in `session` with those figures, paused (see pause()).
  explicit PauseRig(const char* session) {
    PlinkPlink::serviceIds = &ids;
    level = enterRun();
    if (!level) return;
    shield = level->pawsd_shield;
    menu = shield;
    frames(30);  // the level's fade-in is over
    SaveGame& r = record();
    r.currentSession = session;
    r.currentPlinkGoals = kGoals;
    r.currentLevel = kLevel;
    r.currentHighScore = kBest;
    r.goldEarned = kGold;
    if (shield) pause();
  }
  ~PauseRig() { PlinkPlink::serviceIds = savedIds; }

  // The pause button, then the shield's entrance to its end.
  void pause() {
    tap(level->pauseBtn);
    frames(framesOf(shield->shield(), "appear") + 2);
  }
  int framesOfUp(const char* quad) const { return framesOf(shield->quarter(quad), "up"); }
  // Long enough for any quarter's "up" to end.
  void settle() { frames(framesOfUp("quad1") + framesOfUp("quad3") + 2); }
  // A quarter tapped where it is, and its "up" over.
  void tapQuarter(const char* quad) {
    press(quad, centreOf(quad));
    settle();
  }
  bool paused() const { return level && shield && level->isPaused && level->pause_screen->visible; }
};

}  // namespace

TEST(PauseShield, EachQuarterDoesItsOwnThingToTheRunAndTheRecord) {
  struct Case {
    const char* quad;
    const char* lift;  // where the finger comes up (null: where it went down)
    const char* sessionBefore;
    const char* sessionAfter;
    bool banked;  // gold + score, goals 0, tutorial flag cleared
    int bestAfter;
    const char* leadsTo;
  } cases[] = {
      {"quad1", nullptr, "normal", "resume", false, kBest, "play"},
      {"quad2", nullptr, "normal", "normal", false, kBest, "paused"},
      {"quad3", nullptr, "tut_bunntail", "normal", true, kGoals * kLevel, "title"},
      // Begun on the exit quarter, lifted over the resume one: the run is left for the title.
      {"quad3", "quad1", "resume", "normal", true, kGoals * kLevel, "title"},
      // Through the confirmation: no high-score test, the mode kept.
      {"quad4", nullptr, "tut_bunntail", "tut_bunntail", true, kBest, "store"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.quad) + (c.lift ? " lifted on " + std::string(c.lift) : ""));
    PauseRig rig(c.sessionBefore);
    ASSERT_TRUE(rig.paused());
    rig.social.inviteAnswers.push_back({engine::InviteResult::CANCELED, ""});
    GamePlayManager::tutorial_inSession = true;
    const int flushes = rig.backend.flushCount();

    rig.press(c.quad, rig.centreOf(c.lift ? c.lift : c.quad));
    rig.settle();
    if (std::string(c.quad) == "quad4") {
      ASSERT_TRUE(rig.shield->dialogueBox()->visible);
      rig.tap(rig.shield->btn_yeppers());
      EXPECT_TRUE(rig.level->isDisposing()) << "the level goes inside the button's handler";
    }

    const SaveGame& r = rig.record();
    EXPECT_EQ(r.currentSession, c.sessionAfter);
    EXPECT_EQ(r.currentHighScore, c.bestAfter);
    EXPECT_EQ(r.goldEarned, c.banked ? kGold + kGoals * kLevel : kGold);
    EXPECT_EQ(r.currentPlinkGoals, c.banked ? 0 : kGoals);
    EXPECT_EQ(GamePlayManager::tutorial_inSession, !c.banked);
    if (c.banked) {
      EXPECT_GT(rig.backend.flushCount(), flushes);
      rig.expectLastSaveBanked(kGold + kGoals * kLevel, c.sessionAfter);
      EXPECT_EQ(rig.backend.saves().back().data["currentHighScore"], c.bestAfter);
    }

    const std::string leadsTo = c.leadsTo;
    if (leadsTo == "play") {
      EXPECT_FALSE(rig.level->isPaused);
      EXPECT_FALSE(rig.level->pause_screen->visible);
    } else if (leadsTo == "paused") {
      EXPECT_TRUE(rig.paused());
    } else {
      EXPECT_TRUE(rig.runUntil(
          [&] {
            return leadsTo == "title" ? rig.current<MainMenuState>() != nullptr
                                      : rig.current<StoreState>() != nullptr;
          },
          60));
    }
  }
}

TEST(PauseShield, OfTwoQuartersLetGoTogetherOnlyTheFirstToSpringBackActs) {
  for (const bool resumeFirst : {true, false}) {
    SCOPED_TRACE(resumeFirst ? "resume let go first" : "exit let go first");
    PauseRig rig("normal");
    ASSERT_TRUE(rig.paused());
    ASSERT_TRUE(rig.shield->quarter("quad1") && rig.shield->quarter("quad3"))
        << "the pause shield's quarters are part of the bundle";
    const char* first = resumeFirst ? "quad1" : "quad3";
    const char* second = resumeFirst ? "quad3" : "quad1";
    rig.touch(TouchPhase::Began, rig.centreOf(first), 0);
    rig.touch(TouchPhase::Began, rig.centreOf(second), 1);
    rig.touch(TouchPhase::Ended, rig.centreOf(first), 0);
    rig.touch(TouchPhase::Ended, rig.centreOf(second), 1);
    EXPECT_EQ(rig.shield->quarter(second)->lastAnimationName(), "up");
    rig.settle();
    EXPECT_FALSE(rig.shield->live());
    EXPECT_FALSE(rig.shield->getChildByName("quad1")->touchable);
    if (resumeFirst) {
      // Back in play; the exit never came.
      EXPECT_FALSE(rig.level->isPaused);
      EXPECT_EQ(rig.record().currentPlinkGoals, kGoals);
      rig.frames(60);
      EXPECT_EQ(rig.current<World1_InfiniteLevel>(), rig.level);
      // The next pause's entrance makes the quarters answer again.
      rig.pause();
      EXPECT_TRUE(rig.shield->live());
      EXPECT_TRUE(rig.shield->getChildByName("quad1")->touchable);
    } else {
      // On the way to the title; the resume never came.
      EXPECT_EQ(rig.record().currentPlinkGoals, 0);
      EXPECT_TRUE(rig.level->pause_screen->visible);
      EXPECT_TRUE(rig.runUntil([&] { return rig.current<MainMenuState>() != nullptr; }, 60));
    }
  }
}

TEST(PauseShield, TheStoreConfirmationAsksFirstAndNopeGivesThePauseBack) {
  PauseRig rig("resume");
  ASSERT_TRUE(rig.paused());
  rig.tapQuarter("quad4");
  engine::Panel* box = rig.shield->dialogueBox();
  ASSERT_TRUE(box->visible && rig.shield->dialogueBG()->visible);
  // The 600 x 300 box on the shield's origin, its question, its two buttons in a row 50 px
  // apart, centred in the box under the question.
  const engine::Point origin = rig.shield->localToGlobal({0, 0});
  const engine::Rect b = box->getBounds(nullptr);
  EXPECT_FLOAT_EQ(b.width, 600);
  EXPECT_FLOAT_EQ(b.height, 300);
  EXPECT_FLOAT_EQ(centre(b).x, origin.x);
  EXPECT_FLOAT_EQ(centre(b).y, origin.y);
  auto* header = dynamic_cast<engine::TextField*>(box->header());
  ASSERT_TRUE(header);
  EXPECT_EQ(header->text(), "Your progress will be lost.\nContinue to leave gameplay?");
  const engine::Rect yes = rig.shield->btn_yeppers()->getBounds(nullptr);
  const engine::Rect no = rig.shield->btn_nope()->getBounds(nullptr);
  EXPECT_NEAR(no.x - (yes.x + yes.width), 50, 1e-3);
  EXPECT_NEAR((yes.x + no.x + no.width) / 2, origin.x, 1e-3);
  EXPECT_GE(yes.y, b.y + 200 - 1e-3);
  // The dialogue's background takes the touches meant for the quarters (here the exit's, where
  // the box does not cover it).
  const SaveGame before = rig.record();
  const engine::Rect exit = rig.shield->getChildByName("quad3")->getBounds(nullptr);
  const engine::Point corner{exit.x + 10, exit.y + exit.height - 10};
  ASSERT_FALSE(b.contains(corner));
  rig.touch(TouchPhase::Began, corner);
  rig.touch(TouchPhase::Ended, corner);
  rig.settle();
  EXPECT_TRUE(rig.paused());
  EXPECT_EQ(rig.record().currentPlinkGoals, kGoals);

  rig.tap(rig.shield->btn_nope());
  EXPECT_FALSE(box->visible);
  EXPECT_FALSE(rig.shield->dialogueBG()->visible);
  EXPECT_TRUE(rig.paused());
  EXPECT_TRUE(rig.shield->live());
  EXPECT_EQ(rig.record().goldEarned, before.goldEarned);

  // Asked again, and this time yes.
  rig.tapQuarter("quad4");
  ASSERT_TRUE(box->visible);
  rig.tap(rig.shield->btn_yeppers());
  EXPECT_EQ(rig.record().currentSession, "resume");
  EXPECT_EQ(rig.record().goldEarned, kGold + kGoals * kLevel);
  EXPECT_TRUE(rig.runUntil([&] { return rig.current<StoreState>() != nullptr; }, 60));
}

TEST(PauseShield, TheWayToTheStoreTearsTheLevelDownOnceAndReachesTheStore) {
  PauseRig rig("normal");
  ASSERT_TRUE(rig.paused());
  rig.tapQuarter("quad4");
  engine::Button* yes = rig.shield->btn_yeppers();
  const engine::Point at = centre(yes->getBounds(nullptr));
  rig.engine.queueTouch(0, TouchPhase::Began, at.x, at.y);
  rig.frames(1);
  // Let go: the handler tears the level down and asks for the store in the same frame.
  rig.engine.queueTouch(0, TouchPhase::Ended, at.x, at.y);
  rig.frames(1);
  World1_InfiniteLevel* level = rig.level;
  EXPECT_TRUE(level->isDisposing());
  EXPECT_EQ(level->pawsd_shield, nullptr);
  EXPECT_EQ(level->pause_screen, nullptr);
  EXPECT_EQ(level->parent(), nullptr);
  EXPECT_TRUE(rig.app->changingState());
  // The fade runs on the torn-down level (its fader is all that is left of it), then the
  // second teardown finds nothing to release.
  ASSERT_EQ(level->numChildren(), 1);
  EXPECT_EQ(level->getChildAt(0), level->screen_fader);
  EXPECT_TRUE(rig.runUntil([&] { return rig.current<StoreState>() != nullptr; }, 60));
  EXPECT_EQ(rig.record().currentPlinkGoals, 0);
  // The store plays on, and the way back to the title and into a new run is open.
  rig.frames(30);
  ASSERT_TRUE(rig.current<StoreState>());
  rig.app->changeState(std::make_unique<MainMenuState>());
  EXPECT_TRUE(rig.runUntilTitle(120));
  World1_InfiniteLevel* next = rig.enterRun();
  ASSERT_TRUE(next);
  EXPECT_TRUE(next->pawsd_shield);
}

TEST(PauseShield, TheInviteIsLoggedHidesTheLikeButtonAndLeavesTheShieldLive) {
  struct Case {
    engine::InviteResult answer;
    const char* line;
  } cases[] = {
      {{engine::InviteResult::CANCELED, ""}, "app invite: onInviteCanceled, data: "},
      {{engine::InviteResult::SUCCESS, R"({"to":["a"]})"},
       R"(app invite: onInviteSuccess, data: {"to":["a"]})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer.result);
    PauseRig rig("normal");
    ASSERT_TRUE(rig.paused());
    rig.social.inviteAnswers.push_back(c.answer);
    ASSERT_TRUE(PlinkPlink::fbLike);
    PlinkPlink::fbLike->show();
    engine::LogCapture log;
    rig.tapQuarter("quad2");
    ASSERT_FALSE(rig.social.calls().empty());
    EXPECT_EQ(rig.social.calls().back(),
              "appInvite https://example.invalid/invite https://example.invalid/invite.png");
    EXPECT_TRUE(log.contains(c.line));
    EXPECT_FALSE(PlinkPlink::fbLike->visible());
    EXPECT_TRUE(rig.paused());
    // Live again: the resume quarter answers.
    EXPECT_TRUE(rig.shield->live());
    rig.tapQuarter("quad1");
    EXPECT_FALSE(rig.level->isPaused);
  }
}

TEST(PauseShield, WithoutItsSkeletonTheQuartersActAtOnce) {
  engine::LogCapture log;
  GameSeams seams;
  engine::Sprite stage;
  stage.setIsStage(true);
  auto* shield = stage.addChild(std::make_unique<HUD_PawsdShield>(nullptr));
  EXPECT_EQ(log.count("pause shield: missing "), 1u);
  shield->animateAppear();
  engine::TouchProcessor touches;
  const engine::Rect store = shield->getChildByName("quad4")->getBounds(nullptr);
  touches.process(stage, 0, TouchPhase::Began, store.x + 1, store.y + 1);
  EXPECT_FALSE(shield->dialogueBox()->visible);
  touches.process(stage, 0, TouchPhase::Ended, -500, -500);
  EXPECT_TRUE(shield->dialogueBox()->visible);
  EXPECT_FALSE(shield->live());
  EXPECT_EQ(log.count("pause shield: missing "), 1u);
}
