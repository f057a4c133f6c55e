#pragma once
// HUD_GameOver_BonusGold: the end-of-run gold line ("gameOver_bonusGold"): the creatures saved,
// the bonus-gold picture and the run's score (goals x level), and "NEW HIGHSCORE!!" sliding in
// when the score beats the saved best (a tie does not).
//
// calculateBonusGold is the one banking rule of every way out of a run: the score goes into the
// gold, the goals that earned it are cleared in the same saved copy, the save is queued and
// flushed, and the score is reported to the leaderboard. Clearing the goals before the save
// means no stored copy ever holds both the banked gold and its goals, so a restart from any copy
// cannot bank a run twice. Callers make their high-score test before banking.
//
// Lifetime: the line builds its texts and picture when it is first added to the stage; when it
// leaves the stage (the level's teardown) it drops its hearers and tweens, lets its children go
// and takes itself off its parent. Banking never depends on the texts being there.
#include <string>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/framework/Params.h"

namespace engine {
class TextField;
}

class HUD_GameOver_BonusGold : public engine::Sprite {
 public:
  HUD_GameOver_BonusGold();
  ~HUD_GameOver_BonusGold() override;

  // Shows the run's figures, makes the high-score test and banks (the game over's path).
  void updateBonusGold();
  // Banks the run's score into the gold (class-wide: every way out of a run calls it).
  static void calculateBonusGold();
  const char* typeName() const override { return "HUD_GameOver_BonusGold"; }

  engine::TextField* goalsText() const { return goals_; }
  engine::TextField* bonusText() const { return bonus_; }
  // Null until a new best was shown.
  engine::TextField* highScoreText() const { return highScore_; }

 private:
  void build();
  void onRemovedFromStage();
  void showNewHighScore();

  engine::TextField* goals_ = nullptr;
  engine::TextField* bonus_ = nullptr;
  engine::TextField* highScore_ = nullptr;
};
