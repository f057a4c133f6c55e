// The top board: XP turning into levels (one per event, surplus kept, none at level 50), the
// fill's length (clamped to the gauge, full where no goal is in force), the multiplier stack and
// the run-wide streak figures, and the gold text following the record.
#include <gtest/gtest.h>

#include "engine/display/Quad.h"
#include "engine/display/TextField.h"
#include "engine/framework/Engine.h"
#include "engine/render/NullRenderer.h"
#include "engine/tween/Tween.h"
#include "game/core/GameEvents.h"
#include "game/core/PlinkPlink.h"
#include "game/core/SaveGame.h"
#include "game/sprites/HUD_TopBoard.h"

namespace {

// The level the board hears, with the rules manager's part of a level-up: one level more.
struct Level : engine::EventDispatcher {
  int levelUps = 0;
  int levelSeenByHearer = 0;
  void onLevelUp() {
    ++levelUps;
    ++PlinkPlink::saveGame->currentLevel;
    levelSeenByHearer = PlinkPlink::saveGame->currentLevel;
  }
};

struct BoardRig {
  engine::NullRenderer renderer;
  engine::Engine eng{renderer};
  Level level;
  std::unique_ptr<HUD_TopBoard> board;

  explicit BoardRig(int currentLevel = 1, int currentXP = 0) {
    PlinkPlink::engine = &eng;
    PlinkPlink::saveGame = std::make_unique<SaveGame>();
    PlinkPlink::saveGame->currentLevel = currentLevel;
    PlinkPlink::saveGame->currentXP = currentXP;
    level.addEventListener(GameEvents::levelUp, &level, &Level::onLevelUp);
    board = std::make_unique<HUD_TopBoard>(&level);
  }
  ~BoardRig() {
    board.reset();
    PlinkPlink::saveGame.reset();
    PlinkPlink::engine = nullptr;
  }
  void earn(int amount) {
    auto xp = std::make_shared<GameEvents::XpEarned>();
    xp->amount = amount;
    xp->source = std::string("towerR_roof");
    level.dispatchEvent(GameEvents::xpEarned, engine::EventData::record(xp));
  }
  void settle() {
    for (int i = 0; i < 40; ++i) eng.tweens().advance(50);
  }
  int xp() const { return PlinkPlink::saveGame->currentXP; }
  float fill() const { return board->xpFill()->quadWidth; }
};

}  // namespace

TEST(TopBoard, XpEventsRaiseAtMostOneLevelEach) {
  struct Case {
    int level, xp, amount;
    int xpAfter, levelUps;
    const char* levelText;
    float fill;
  } cases[] = {
      {1, 3, 2, 1, 1, "LVL 2", 200.f * 1 / 6 + 0.1f},  // over the goal 4: the surplus stays
      {1, 3, 1, 0, 1, "LVL 2", 0.1f},                  // exactly the goal
      {1, 0, 2, 2, 0, "LVL 1", 100.1f},                // half-way
      {1, 0, 0, 0, 0, "LVL 1", 0.1f},                  // a refresh changes nothing
      {1, 4, 0, 0, 1, "LVL 2", 0.1f},                  // a refresh over a reached goal
      {1, 20, 2, 18, 1, "LVL 2", 200.1f},              // one level only; the fill held full
      {10, 21, 0, 21, 0, "LVL 10", 200.f * 21 / 22 + 0.1f},
      {49, 99, 1, 0, 1, "LVL 50", 200.1f},  // reaching the top: full, no goal to divide by
      {50, 7, 5, 12, 0, "LVL 50", 200.1f},  // XP still adds up, no level past 50
      {50, 0, 0, 0, 0, "LVL 50", 200.1f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " xp " << c.xp << " + " << c.amount);
    BoardRig rig(c.level, c.xp);
    rig.earn(c.amount);
    EXPECT_EQ(rig.xp(), c.xpAfter);
    EXPECT_EQ(rig.level.levelUps, c.levelUps);
    EXPECT_EQ(rig.board->levelText()->text(), c.levelText);
    EXPECT_NEAR(rig.fill(), c.fill, 1e-3);
    EXPECT_LE(rig.fill(), HUD_TopBoard::kGaugeLength + 0.1f + 1e-4f);
  }
}

TEST(TopBoard, CreditedSurplusTurnsIntoOneLevelPerEvent) {
  BoardRig rig(1, 20);
  EXPECT_NEAR(rig.fill(), 200.1f, 1e-3);  // built over its goal: held at the gauge's end
  // Goals 4, 6, 8 are taken off one event at a time; 2 XP stay under the goal 10 of level 5.
  const int xpAfter[] = {16, 10, 2, 2};
  const int levelsAfter[] = {2, 3, 4, 4};
  for (int i = 0; i < 4; ++i) {
    rig.earn(0);
    EXPECT_EQ(rig.xp(), xpAfter[i]) << "event " << i;
    EXPECT_EQ(PlinkPlink::saveGame->currentLevel, levelsAfter[i]) << "event " << i;
  }
  EXPECT_EQ(rig.level.levelUps, 3);
  EXPECT_EQ(rig.board->levelText()->text(), "LVL 4");
  EXPECT_NEAR(rig.fill(), 200.f * 2 / 10 + 0.1f, 1e-3);
}

TEST(TopBoard, LevelUpFlashesTheBarOnce) {
  BoardRig rig(1, 3);
  EXPECT_EQ(rig.board->levelUpFlash()->alpha, 0);
  rig.earn(2);
  EXPECT_EQ(rig.level.levelSeenByHearer, 2);  // the hearer raised the level inside the event
  EXPECT_EQ(rig.board->levelUpFlash()->alpha, 1);
  rig.settle();
  EXPECT_EQ(rig.board->levelUpFlash()->alpha, 0);
  rig.earn(1);  // no level-up: no flash
  EXPECT_EQ(rig.board->levelUpFlash()->alpha, 0);
}

TEST(TopBoard, MultiplierStackAndStreakFigures) {
  struct Step {
    const char* suffix;
    int tier;
    bool sClass;
    float alphas[4];
  } steps[] = {
      {"x2", 2, false, {1, 0, 0, 0}},    {"x3", 3, false, {1, 1, 0, 0}},
      {"x4", 4, false, {1, 1, 1, 0}},    {"S", 4, true, {1, 1, 1, 1}},
      {"", 1, false, {0, 0, 0, 0}},      {"x2", 2, false, {1, 0, 0, 0}},
      {"bogus", 2, false, {1, 0, 0, 0}},  // an unknown name changes nothing
  };
  BoardRig rig;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.suffix);
    rig.board->updateMultiplierIcons(s.suffix);
    rig.settle();
    EXPECT_EQ(HUD_TopBoard::multiplier_tier, s.tier);
    EXPECT_EQ(HUD_TopBoard::multiplier_sClass, s.sClass);
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(rig.board->multiplierIcon(i)->alpha, s.alphas[i], 1e-4) << "icon " << i;
      EXPECT_NEAR(rig.board->multiplierIcon(i)->x, 10.f * float(i), 1e-3) << "icon " << i;
    }
  }
}

TEST(TopBoard, NamedIconSlidesInFromTheRight) {
  BoardRig rig;
  rig.board->updateMultiplierIcons("x3");
  EXPECT_NEAR(rig.board->multiplierIcon(1)->x, 30, 1e-3);  // base 10, 20 px out
  EXPECT_EQ(rig.board->multiplierIcon(1)->alpha, 0);
  rig.eng.tweens().advance(250);
  rig.eng.tweens().advance(250);
  EXPECT_GT(rig.board->multiplierIcon(1)->alpha, 0);
  rig.settle();
  EXPECT_NEAR(rig.board->multiplierIcon(1)->x, 10, 1e-3);
}

TEST(TopBoard, EachNewBoardStartsTheStreakOver) {
  BoardRig rig;
  rig.board->updateMultiplierIcons("S");
  ASSERT_TRUE(HUD_TopBoard::multiplier_sClass);
  rig.board = std::make_unique<HUD_TopBoard>(&rig.level);  // a restart
  EXPECT_EQ(HUD_TopBoard::multiplier_tier, 1);
  EXPECT_FALSE(HUD_TopBoard::multiplier_sClass);
}

TEST(TopBoard, GoldTextFollowsTheRecord) {
  BoardRig rig;
  EXPECT_EQ(rig.board->goldText()->text(), "0");
  PlinkPlink::saveGame->goldEarned = 1234;
  EXPECT_EQ(rig.board->goldText()->text(), "0");  // the board keeps no count of its own
  rig.level.dispatchEvent(GameEvents::goldCollected);
  EXPECT_EQ(rig.board->goldText()->text(), "1234");
  PlinkPlink::saveGame->goldEarned = 7;
  rig.board->updateGoldDisplay();
  EXPECT_EQ(rig.board->goldText()->text(), "7");
}
