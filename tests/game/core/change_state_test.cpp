// State changes through PlinkPlink::changeState: the fade, the fader on top, disposeShit once,
// the playing flag, and a change asked for while one runs.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/display/Quad.h"
#include "engine/tween/Tween.h"
#include "game/states/GameState.h"
#include "support/ShellRig.h"

namespace {

struct Counts {
  int initialized = 0;
  int disposed = 0;
};

// A state that counts its start and its disposal, and can add an overlay after its fader.
class CountingState : public GameState {
 public:
  explicit CountingState(Counts& c) : counts_(c) {}
  void initialize() override {
    GameState::initialize();
    ++counts_.initialized;
    addScreenFader();
    fadeIn(500);
  }
  void disposeShit() override { ++counts_.disposed; }
  engine::Quad* addOverlay() {
    auto q = std::make_unique<engine::Quad>(100, 100);
    q->name = "overlay";
    return addChild(std::move(q));
  }

 private:
  Counts& counts_;
};

struct ChangeRig : ShellRig {
  Counts a, b, c;
  CountingState* first = nullptr;
  ChangeRig() {
    make(engine::Platform::Other);
    auto s = std::make_unique<CountingState>(a);
    first = s.get();
    PlinkPlink::makeCurrent(std::move(s));
    frames(40);  // built and faded in
  }
};

}  // namespace

TEST(ChangeState, FadesOutForHalfASecondThenReleasesAndReplaces) {
  ChangeRig rig;
  ASSERT_EQ(rig.engine.currentState(), rig.first);
  EXPECT_FLOAT_EQ(rig.first->screen_fader->alpha, 0);
  rig.engine.setPlaying(false);  // a held game (pause, game over)
  rig.app->changeState(std::make_unique<CountingState>(rig.b));
  EXPECT_TRUE(rig.app->changingState());
  rig.frames(15);  // a quarter of a second in: half dark, still the old state
  EXPECT_EQ(rig.engine.currentState(), rig.first);
  EXPECT_NEAR(rig.first->screen_fader->alpha, 0.5, 0.05);
  EXPECT_EQ(rig.a.disposed, 0);
  int frames = 15;
  while (rig.engine.currentState() == rig.first && frames < 60) {
    rig.frames(1);
    ++frames;
  }
  // 0.5 s of fade (30 frames), the release at its end, the new state from the next frame.
  EXPECT_GE(frames, 30);
  EXPECT_LE(frames, 32);
  EXPECT_EQ(rig.a.disposed, 1);
  EXPECT_EQ(rig.b.initialized, 1);
  EXPECT_TRUE(rig.engine.playing());
  EXPECT_FALSE(rig.app->changingState());
  EXPECT_EQ(PlinkPlink::currentState, rig.engine.currentState());
  rig.frames(60);
  EXPECT_EQ(rig.a.disposed, 1) << "disposeShit runs once per change";
}

TEST(ChangeState, FaderGoesBackOnTopOfWhatTheStateAddedSince) {
  ChangeRig rig;
  engine::Quad* overlay = rig.first->addOverlay();
  ASSERT_EQ(rig.first->getChildIndex(overlay), rig.first->numChildren() - 1);
  rig.app->changeState(std::make_unique<CountingState>(rig.b));
  rig.frames(2);
  EXPECT_EQ(rig.first->getChildIndex(rig.first->screen_fader), rig.first->numChildren() - 1);
  EXPECT_GT(rig.first->screen_fader->alpha, 0);
  EXPECT_FALSE(rig.first->screen_fader->touchable);
}

TEST(ChangeState, AChangeAskedForDuringAFadeIsIgnored) {
  engine::LogCapture log;
  ChangeRig rig;
  rig.app->changeState(std::make_unique<CountingState>(rig.b));
  rig.frames(10);
  rig.app->changeState(std::make_unique<CountingState>(rig.c));
  EXPECT_TRUE(log.contains("already running"));
  rig.frames(60);
  EXPECT_EQ(rig.a.disposed, 1);
  EXPECT_EQ(rig.b.initialized, 1);
  EXPECT_EQ(rig.c.initialized, 0);
  EXPECT_EQ(rig.b.disposed, 0);
  // Once the fade is over, changes work again.
  rig.app->changeState(std::make_unique<CountingState>(rig.c));
  rig.frames(40);
  EXPECT_EQ(rig.b.disposed, 1);
  EXPECT_EQ(rig.c.initialized, 1);
}

TEST(ChangeState, TheFadeEndsEvenWhenTheOldStateDropsItsFadersTweens) {
  ChangeRig rig;
  rig.app->changeState(std::make_unique<CountingState>(rig.b));
  rig.frames(5);
  rig.engine.tweens().removeTweens(rig.first->screen_fader);
  rig.frames(40);
  EXPECT_EQ(rig.a.disposed, 1);
  EXPECT_EQ(rig.b.initialized, 1);
}
