// The services inside the engine's frame: pools give back only while playing, tweens and
// sounds move on also while the game is held, console lines arrive from step 1.
#include <gtest/gtest.h>

#include "engine/audio/SoundManager.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/display/Quad.h"
#include "engine/framework/Console.h"
#include "engine/framework/Engine.h"
#include "engine/framework/Pool.h"
#include "engine/framework/State.h"
#include "engine/framework/StateObjects.h"
#include "engine/render/NullRenderer.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {

struct Dot : GameObject {
  int updates = 0;
  void update(double) override { ++updates; }
};

struct PlayState : State {
  Pool<Dot>* pool = nullptr;
  int disposed = 0;
  void initialize() override {
    pool = objects().makePool<Pool<Dot>>(Params{{"name", "plinktrail_bunntail"}});
    pool->onDispose = [this](Dot&) { ++disposed; };
    pool->premake(2);
    engine()->console().setEnabled(true);
    engine()->console().registerCommand("pauseGame", this, &PlayState::pauseGame);
  }
  void pauseGame() { engine()->setPlaying(false); }
};

struct ServicesInFrame : ::testing::Test {
  NullRenderer renderer;
  Engine engine{renderer};
  PlayState* state = nullptr;
  void SetUp() override {
    auto s = std::make_unique<PlayState>();
    state = s.get();
    engine.makeCurrent(std::move(s));
    engine.runFrame(false);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.runFrame(false);
  }
};

}  // namespace

TEST_F(ServicesInFrame, PoolsGiveBackOnlyWhilePlayingAndObjectsUpdateOnlyThen) {
  Dot* d = state->pool->get({{"x", 10}});
  frames(1);
  EXPECT_EQ(d->updates, 1);
  // Held from the console (a step-1 line): no updates, no returns.
  engine.queueConsoleLine("pauseGame");
  frames(1);
  EXPECT_FALSE(engine.playing());
  d->kill = true;
  frames(5);
  EXPECT_TRUE(state->pool->isInUse(d));
  EXPECT_EQ(state->disposed, 0);
  EXPECT_EQ(d->updates, 1);
  engine.setPlaying(true);
  frames(1);
  EXPECT_FALSE(state->pool->isInUse(d));
  EXPECT_EQ(state->disposed, 1);
  EXPECT_EQ(state->objects().getObjectByName("plinktrail_bunntail"), nullptr);
}

TEST_F(ServicesInFrame, TweensAndSoundsMoveOnWhileHeld) {
  auto* q = state->addChild(std::make_unique<Quad>(10, 10));
  q->alpha = 0;
  engine.tweens().tween(q, 250).to("alpha", 1).repeat(2).reverse();
  SoundOptions loop;
  engine.sounds().addSound("bgmIntro", SoundSource{"bgm_intro", nullptr, "", 1000});
  int ended = 0;
  uint64_t endedAt = 0;
  auto intro = engine.sounds().playSound("bgmIntro");
  intro->addListener("ended", ListenerKey::tagged(this, "e"), [&](const Event&) {
    ++ended;
    endedAt = engine.clock().frame();
  });
  const uint64_t startFrame = engine.clock().frame();
  engine.setPlaying(false);
  frames(15);
  EXPECT_FLOAT_EQ(q->alpha, 1);
  frames(15);
  EXPECT_FLOAT_EQ(q->alpha, 0);
  frames(40);
  EXPECT_EQ(ended, 1);
  // Played before a frame, it is mixed from that frame on and ends on the 60th, the frame that
  // mixes its last block (so music started from the hearer follows without a gap).
  EXPECT_EQ(endedAt, startFrame + 59);
}

TEST_F(ServicesInFrame, ConsoleLinesFromTheScriptStepAndUnknownNames) {
  LogCapture cap;
  engine.queueConsoleLine("levelUp screen");
  frames(1);
  EXPECT_TRUE(cap.contains("console: unknown command 'levelUp'"));
  // The console follows the setting `console`.
  engine.settings().set("console", false);
  engine.queueConsoleLine("pauseGame");
  frames(1);
  EXPECT_TRUE(engine.playing());
  EXPECT_TRUE(cap.contains("console: off, line ignored: pauseGame"));
}
