#pragma once
// Screen_TitleScreen: the title state's screen. The backdrop, the animated title picture
// ("title": "appear" once, then "idle" looping), the play button dropping in after "appear",
// and, once the player has played (the gate: the bunntail "gubby" or the purrpaw "quillon" is
// unlocked), the leaderboard and store buttons dropping in 250 and 500 ms after it, the
// settings, achievements and tutorial icons and the hourly gold gift with its countdown, and
// the ad banner. The like button shows while the title does. A modal dialogue serves the
// tutorial prompt and the gift message. It builds itself when first added to the stage.
//
// Gold gift (times from the engine's calendar; `timeSinceLastReward` is the epoch second the
// next gift is due; nearest(x) = floor(x + 0.5)): at entry the gift is due when
// tsl/60 - nearest(now_s/60), cut toward zero, is 0 or less; otherwise a 1 s timer counts
// down: "<m>m" while 60 s or more are left, "<s>s" from 59 to 1, and at 0 the gift is due
// again. Collecting gives 100 gold, sets the next gift an hour from now, saves and flushes.
#include <memory>
#include <string>

#include "engine/core/Timers.h"
#include "engine/display/Button.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/TextField.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/ArmatureDisplay.h"
#include "engine/ui/Screen.h"

class MainMenuState;

class Screen_TitleScreen : public engine::Screen {
 public:
  explicit Screen_TitleScreen(MainMenuState* state);
  ~Screen_TitleScreen() override;

  // Clears the animation clock, empties the skeletal factory, stops the gift timer and
  // releases the backdrops and the seven title buttons. Safe to repeat.
  void disposeShit();

  MainMenuState* state;
  engine::DisplayObject* background_image = nullptr;
  engine::ArmatureDisplay* titleScreen_db = nullptr;
  engine::Button* btn_play = nullptr;
  engine::Button* btn_leaderBoard = nullptr;
  engine::Button* btn_store = nullptr;
  engine::Button* btn_settings = nullptr;
  engine::Button* btn_achievements = nullptr;
  engine::Button* btn_playTutorial = nullptr;
  engine::Button* btn_goldRewards = nullptr;
  engine::TextField* rewards_countDown = nullptr;
  engine::Quad* dialogueBG = nullptr;
  engine::DisplayObjectContainer* dialogueBox = nullptr;
  engine::TextField* dialogueMessage = nullptr;
  engine::Button* btn_yeppers = nullptr;
  engine::Button* btn_nope = nullptr;
  engine::Button* btn_gotIt = nullptr;
  engine::Timer rewards_timer;
  // The clock the title's armatures are on: the main skeleton clock of the state's scene (the
  // engine advances it once a played frame); null without a state.
  engine::WorldClock* animationClock() const;

  // The gate: the player has played at least once.
  static bool gateHolds();
  // The countdown's text for `secondsLeft` until the gift (empty when it is due).
  static std::string countdownText(int64_t tslSeconds, int64_t nowMs);

  const char* typeName() const override { return "Screen_TitleScreen"; }

  // Builds the title when the screen first joins the stage.
  void initialize() override;

 private:
  engine::Button* makeButton(const char* name, const char* texture);
  void listen(engine::Button* b);
  void unlisten(engine::Button* b);
  void checkCountDown();
  void startCountDown();
  void giftDue();
  void pulse(engine::DisplayObject* target, float to, double ms);
  void showDialogue(const std::string& type);
  void hideDialogue();
  void onAppearComplete(const engine::Event& e);
  void dropIn(engine::Button* b);
  void onTriggered(const engine::Event& e);
  void onWindowClosed();
  void leaveFor(engine::Button* b);

  float adSpace_ = 0;
  float playY_ = 0;
  bool timerListened_ = false;
  bool windowListened_ = false;
  bool disposed_ = false;
};
