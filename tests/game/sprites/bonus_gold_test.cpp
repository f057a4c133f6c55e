// The end-of-run gold: the score (goals x level) banked into the gold with the goals cleared in
// the same saved copy, the save flushed and the score reported; the game-over line's figures and
// its high-score test (a tie is no new best).
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/display/TextField.h"
#include "engine/framework/Engine.h"
#include "engine/render/NullRenderer.h"
#include "engine/tween/Tween.h"
#include "game/core/SaveGameCodec.h"
#include "game/sprites/HUD_GameOver_BonusGold.h"
#include "support/GameFakes.h"

namespace {

struct BankRig {
  engine::NullRenderer renderer;
  engine::Engine eng{renderer};
  GameSeams seams;
  engine::LogCapture log;

  BankRig(int goals, int level, int gold, int best) {
    PlinkPlink::engine = &eng;
    stage.setIsStage(true);
    SaveGame& r = seams.save();
    r.currentPlinkGoals = goals;
    r.currentLevel = level;
    r.goldEarned = gold;
    r.currentHighScore = best;
  }
  ~BankRig() { PlinkPlink::engine = nullptr; }
  // A new line on the rig's stage (where it builds itself).
  HUD_GameOver_BonusGold& onStage() {
    return *holder->addChild(std::make_unique<HUD_GameOver_BonusGold>());
  }
  engine::Sprite stage;
  engine::Sprite* holder = stage.addChild(std::make_unique<engine::Sprite>());
  // The last copy of the record queued for saving.
  nlohmann::ordered_json lastSaved() const {
    const auto& saves = seams.backend.saves();
    return saves.empty() ? nlohmann::ordered_json() : saves.back().data;
  }
};

}  // namespace

TEST(BonusGold, GameOverShowsTestsTheBestAndBanksOnce) {
  struct Case {
    int goals, level, gold, best;
    int goldAfter, bestAfter;
    bool message;
  } cases[] = {
      {0, 1, 0, 0, 0, 0, false},           // nothing saved: 0 is no new best over 0
      {30, 50, 5, 100, 1505, 1500, true},  // 1500 banked and reported
      {3, 4, 10, 12, 22, 12, false},       // a tie keeps the best, no message
      {1, 1, 0, 0, 1, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.goals << " goals at level " << c.level);
    BankRig rig(c.goals, c.level, c.gold, c.best);
    HUD_GameOver_BonusGold& line = rig.onStage();
    line.updateBonusGold();
    const SaveGame& r = rig.seams.save();
    EXPECT_EQ(line.goalsText()->text(), std::to_string(c.goals));
    EXPECT_EQ(line.bonusText()->text(), std::to_string(c.goals * c.level));
    EXPECT_EQ(r.goldEarned, c.goldAfter);
    EXPECT_EQ(r.currentHighScore, c.bestAfter);
    EXPECT_EQ(line.highScoreText() != nullptr, c.message);
    if (line.highScoreText()) {
      EXPECT_EQ(line.highScoreText()->text(), "NEW HIGHSCORE!!");
      for (int i = 0; i < 40; ++i) rig.eng.tweens().advance(50);
      EXPECT_NEAR(line.highScoreText()->x, line.bonusText()->x + 180, 1e-3);
    }
    // Banked once: one save, flushed, holding the gold without the goals that earned it.
    ASSERT_EQ(rig.seams.backend.saves().size(), 1u);
    EXPECT_EQ(rig.seams.backend.flushCount(), 1);
    EXPECT_EQ(rig.lastSaved()["goldEarned"], c.goldAfter);
    EXPECT_EQ(rig.lastSaved()["currentPlinkGoals"], 0);
    EXPECT_EQ(r.currentPlinkGoals, 0);
    EXPECT_EQ(rig.log.count("player not logged in to any game service!"), 1u);
  }
}

TEST(BonusGold, BankingAloneLeavesTheBestToTheCaller) {
  BankRig rig(5, 3, 7, 2);  // a way out with no high-score test (the store)
  HUD_GameOver_BonusGold::calculateBonusGold();
  EXPECT_EQ(rig.seams.save().goldEarned, 22);
  EXPECT_EQ(rig.seams.save().currentHighScore, 2);
  // A second banking of the same run (a repeated exit) pays nothing more.
  HUD_GameOver_BonusGold::calculateBonusGold();
  EXPECT_EQ(rig.seams.save().goldEarned, 22);
}

TEST(BonusGold, BuildsOnTheStageAndLetsItselfGoWhenItLeaves) {
  BankRig rig(2, 3, 0, 0);
  auto line = std::make_unique<HUD_GameOver_BonusGold>();
  EXPECT_EQ(line->numChildren(), 0);
  HUD_GameOver_BonusGold* placed = rig.holder->addChild(std::move(line));
  EXPECT_EQ(placed->numChildren(), 3);
  placed->updateBonusGold();  // a new best: the high-score text slides in
  ASSERT_TRUE(placed->highScoreText());
  // Its screen leaves the stage (the level's teardown): the line empties and takes itself off.
  rig.stage.removeChild(rig.holder);
  EXPECT_EQ(rig.holder->numChildren(), 0);
  EXPECT_FALSE(rig.holder->contains(placed));
  EXPECT_EQ(placed->numChildren(), 0);
  EXPECT_FALSE(placed->highScoreText());
  EXPECT_EQ(placed->listenerCount("removedFromStage"), 0u);
  // Its tween went with it, and banking still works without the texts.
  for (int i = 0; i < 40; ++i) rig.eng.tweens().advance(50);
  PlinkPlink::saveGame->currentPlinkGoals = 1;
  placed->updateBonusGold();
  EXPECT_EQ(rig.seams.save().goldEarned, 9);
}
