// Bonus levels on a real level: the values of the level bands, the rewards by count, the
// releases and drops of the bonus clock, the counting, the pause, the timer's showing and the
// end that holds the run for the results.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/display/TextField.h"
#include "engine/display/Touch.h"
#include "game/configs/Unlockables.h"
#include "game/core/GameEvents.h"
#include "game/elements/Item.h"
#include "game/elements/Jeebjeeb_Basic.h"
#include "game/elements/Unlockable_Item.h"
#include "game/sprites/HUD_BonusLevelResults_Screen.h"
#include "game/sprites/HUD_BonusLevel_Timer.h"
#include "game/sprites/Row_Bunntails.h"
#include "game/states/MainMenuState.h"
#include "support/PlayRig.h"

namespace {

using Band = GamePlayManager::BonusBand;

// Enters the run and only then sets the player's level, so the level is built from the record as
// it was and the bonus band is chosen later, from playerLevel.
struct BonusRunRig : PlayRig {
  World1_InfiniteLevel* level = nullptr;
  explicit BonusRunRig(int playerLevel = 1) {
    level = enterRun();
    frames(30);
    if (level) record().currentLevel = playerLevel;
  }
  // Needs a level; the tests assert that it exists before they come here.
  GamePlayManager& gpm() { return *level->gpm; }
  void trigger(const char* type) {
    // Sends the trigger directly, in place of filling an icon and touching it.
    level->dispatchEvent(GameEvents::bonusLevelTriggered, std::string(type));
  }
  // Whole ticks of the bonus clock (one second each).
  void ticks(int n) { frames(60 * n); }
  // Counts the lines that begin with the prefix; a line that has it further in is not counted.
  int count(const engine::LogCapture& log, const std::string& prefix) const {
    int n = 0;
    for (const std::string& l : log.lines())
      if (l.rfind(prefix, 0) == 0) ++n;
    return n;
  }
};

}  // namespace

TEST(BonusLevels, TheLevelBandFixesWhatIsReleasedForHowLongAndHowOften) {
  // A band holds how many are released, how many ticks the level lasts and how many ticks lie
  // between releases: {10, 40, 3} is ten creatures in 40 ticks, one every third tick. The levels
  // tested sit on both sides of each border, 17 and 18, then 33 and 34.
  struct Case {
    int level;
    Band drawbridge, jeebjeeb;
  } cases[] = {
      {17, {10, 40, 3}, {10, 20, 1}},
      {18, {21, 50, 2}, {20, 27, 1}},
      {33, {21, 50, 2}, {20, 27, 1}},
      {34, {50, 60, 1}, {30, 37, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(GamePlayManager::bonusBand("drawbridge", c.level), c.drawbridge);
    EXPECT_EQ(GamePlayManager::bonusBand("jeebjeeb", c.level), c.jeebjeeb);
  }
}

// A count of 10 pays 20 XP and 100 gold in both kinds. It also earns the repair of 30 in the
// drawbridge level, while the jeebjeeb level still gives 20 and needs 11.
TEST(BonusLevels, RewardsPayTwoXPAndTenGoldACountAndTheBigRepairNeedsOneStrikeMoreThanHomes) {
  struct Case {
    const char* type;
    int n, repair;
  } cases[] = {{"drawbridge", 0, 20}, {"drawbridge", 10, 30}, {"drawbridge", 11, 30},
               {"jeebjeeb", 0, 20},   {"jeebjeeb", 10, 20},   {"jeebjeeb", 11, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.n));
    // The same sword is handed in twice, so a list that dropped duplicates would come back with
    // one entry.
    auto sword = std::make_shared<const Unlockable_Item>(Unlockables::ITEM_SWORD_CATANA);
    const engine::Params r = GamePlayManager::bonusRewards(c.type, c.n, {sword, sword});
    EXPECT_EQ(r.number("bonusXP"), 2 * c.n);
    EXPECT_EQ(r.number("bonusGold"), 10 * c.n);
    EXPECT_EQ(r.number("drawbridge"), c.repair);
    auto items = r.record<HUD_BonusLevelResults_Screen::BonusItems>("item");
    ASSERT_TRUE(items);
    EXPECT_EQ(items->size(), 2u) << "repeats kept";
  }
}

TEST(BonusLevels, TheDrawbridgeLevelReleasesOnItsBeatCountsHomesAndEndsInTheResults) {
  BonusRunRig rig(1);
  ASSERT_TRUE(rig.level);
  engine::LogCapture log;
  rig.trigger("drawbridge");
  EXPECT_EQ(rig.record().currentSession, "bonusLevel_drawbridge");
  EXPECT_TRUE(GamePlayManager::bonusLevel_inSession);
  EXPECT_TRUE(log.contains("DRAWBRIDGE BONUS LEVEL IN EFFECT"));
  EXPECT_FALSE(rig.level->bonusLevelIcons_container_sprite->visible);
  // The timer counts from the first tick and shows from 3000 ms.
  rig.frames(2 * 60 + 50);
  EXPECT_FALSE(rig.level->bonusLevelTimer_container_sprite->visible);
  EXPECT_EQ(rig.level->hud_bonusLevel_timer->number->text(), "38");
  rig.frames(15);
  EXPECT_TRUE(rig.level->bonusLevelTimer_container_sprite->visible);
  // Two creatures home so far (any tower spot counts).
  for (const char* spot : {"towerL_roof", "towerR_window"})
    rig.level->dispatchEvent(GameEvents::plinkplinkReachedATower, std::string(spot));
  EXPECT_EQ(rig.gpm().bonusRun().count, 2);

  // A pause stops only the bonus clock; its end starts it again, the play clock stays still.
  const int elapsed = rig.gpm().bonusRun().elapsed;
  rig.level->pauseGame();
  rig.ticks(5);
  EXPECT_EQ(rig.gpm().bonusRun().elapsed, elapsed);
  rig.level->resumeGame();
  EXPECT_TRUE(rig.gpm().bonusLevel_timer.running());
  // The resume must pick the clock by session; a running play clock would release its own
  // creatures into the bonus level.
  EXPECT_FALSE(rig.gpm().play_timer.running());
  EXPECT_EQ(rig.record().currentSession, "bonusLevel_drawbridge");

  // Runs the ticks that are left and one more: with 3 elapsed that is 38, which carries the clock
  // past its 40th tick.
  rig.ticks(40 - elapsed + 1);
  EXPECT_TRUE(log.contains("BONUS LEVEL GAME OVER"));
  // 40 ticks: a release every third until ten are out.
  EXPECT_EQ(rig.count(log, "PLINKPLINK RELEASED: "), 10);
  // The level goes on after its tenth creature, and the later beats of the clock log this line in
  // place of a release.
  EXPECT_GT(rig.count(log, "PLINKPLINKS RAN OUT"), 0);
  EXPECT_FALSE(GamePlayManager::bonusLevel_inSession);
  EXPECT_FALSE(rig.level->bonusLevelTimer_container_sprite->visible);
  EXPECT_EQ(rig.level->hud_bonusLevel_timer->number->text(), "0");
  EXPECT_TRUE(rig.level->isPaused) << "held for the results";
  EXPECT_TRUE(rig.level->bonusLevelResults_screen->visible);
  EXPECT_EQ(rig.record().currentSession, "bonusLevel_drawbridge") << "until the results are left";
}

TEST(BonusLevels, DropsComeOnlyFromTheFourthReleaseAndAMissingStoreEntryDropsNothing) {
  // Seeds differ in where the drops fall; none drops before the fourth release.
  int drops = 0;
  for (uint64_t seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE(seed);
    BonusRunRig rig(34);  // a release every tick
    ASSERT_TRUE(rig.level);
    // Seeded after the level is built, so the draws made while building do not shift the sequence
    // the bonus level uses.
    PlinkPlink::random->reseed(seed);
    engine::LogCapture log;
    rig.trigger("drawbridge");
    // Twelve ticks give twelve releases in this band, of which the first three must bring no drop.
    rig.ticks(12);
    int released = 0;
    for (const std::string& l : log.lines()) {
      // The lines are read in the order they were logged, so released is the number of releases up
      // to the drop under test.
      if (l.rfind("PLINKPLINK RELEASED: ", 0) == 0) ++released;
      if (l.rfind("RANDOM ITEM RELEASED: ", 0) == 0) {
        EXPECT_GE(released, 4) << l;
        ++drops;
      }
    }
  }
  EXPECT_GT(drops, 0) << "drops do come";

  // Without the store's entries a drop is a log line and no item.
  for (uint64_t seed = 1; seed <= 8; ++seed) {
    BonusRunRig rig(34);
    ASSERT_TRUE(rig.level);
    // Emptied after the build and before the trigger, so the level itself is complete and only the
    // lookup made for a drop fails.
    rig.record().unlockable_items.clear();
    PlinkPlink::random->reseed(seed);
    engine::LogCapture log;
    rig.trigger("drawbridge");
    rig.ticks(12);
    EXPECT_EQ(rig.count(log, "RANDOM ITEM RELEASED: "), 0);
    EXPECT_EQ(rig.level->item_pool->inUseCount(), 0u);
    bool missing = false;
    for (const std::string& l : log.lines())
      missing = missing || l.find("is not in the record's unlockable_items; nothing drops") !=
                               std::string::npos;
    // One seed that comes to a drop is enough. Without the FAIL after the loop the test could pass
    // although no drop had ever been tried.
    if (missing) return;
  }
  FAIL() << "no seed came to a drop";
}

TEST(BonusLevels, TheJeebjeebLevelCountsStrikesAndWonWeaponsButNotPowerUps) {
  BonusRunRig rig(18);
  ASSERT_TRUE(rig.level);
  engine::LogCapture log;
  rig.trigger("jeebjeeb");
  EXPECT_TRUE(log.contains("JEEBJEEB BONUS LEVEL IN EFFECT"));
  rig.ticks(5);
  EXPECT_EQ(rig.count(log, "JEEBJEEB RELEASED: "), 5) << "one a tick";
  // The strikes are sent as events, with no knight involved; each must add one, while the five
  // enemies already released add nothing by themselves.
  for (int i = 0; i < 3; ++i) {
    auto strike = std::make_shared<GameEvents::JeebjeebAttacked>();
    strike->spotX = 400;
    strike->spotY = 200;
    rig.level->dispatchEvent(GameEvents::jeebjeebAttacked, engine::EventData::record(strike));
  }
  EXPECT_EQ(rig.gpm().bonusRun().count, 3);
  // A weapon and a power-up are acquired in the same way, but only the weapon may enter the run's
  // items, which is why the size below is 1.
  for (const Unlockable_Item* item :
       {&Unlockables::ITEM_SWORD_MEEPSYRR, &Unlockables::ITEM_POWERUP_DRAWBRIDGE20}) {
    auto acquired = std::make_shared<GameEvents::ItemAcquired>();
    acquired->itemObject = std::make_shared<const Unlockable_Item>(*item);
    acquired->spotX = 300;
    acquired->spotY = 300;
    rig.level->dispatchEvent(GameEvents::itemAcquired, engine::EventData::record(acquired));
  }
  ASSERT_EQ(rig.gpm().bonusRun().items.size(), 1u);
  EXPECT_EQ(rig.gpm().bonusRun().items.front()->itemSubType(), "meepsyrr");
  EXPECT_TRUE(log.contains("ITEM ACQUIRED!!! meepsyrr"));
  // 27 ticks is this band's length; five are over, so 23 more pass its end. Releases stop at 20
  // although the level lasts longer.
  rig.ticks(27 - 5 + 1);
  EXPECT_EQ(rig.count(log, "JEEBJEEB RELEASED: "), 20);
  EXPECT_TRUE(log.contains("BONUS LEVEL GAME OVER"));
}

TEST(BonusLevels, TheJeebjeebLevelReleasesRealEnemiesAndAKnightsStrikeCountsOne) {
  BonusRunRig rig(18);
  ASSERT_TRUE(rig.level);
  rig.trigger("jeebjeeb");
  rig.ticks(2);
  ASSERT_EQ(rig.level->jeebjeeb_pool->inUseCount(), 2u) << "one enemy a tick, on the stage";
  EXPECT_EQ(rig.gpm().bonusRun().count, 0);
  // The first one falling fast above the first bunntail, which rises into it from below at a
  // full pull: a natural critical.
  auto* j = static_cast<Jeebjeeb_Basic*>(rig.level->jeebjeeb_pool->inUse().front());
  // Gravity is switched off so that the speed set in the loop below is the only thing that moves
  // the enemy down.
  j->body()->setGravityScale(0);
  j->setX(560.6875);
  j->setY(250);
  // With only the walls in its mask, the body is not pushed off its path by another body before
  // the strike.
  j->fixture()->setFilter(uint16_t(Specs::CATEGORY_JEEBJEEB_INSTATE), uint16_t(Specs::MASK_WALLS));
  Row_Bunntails& row = *rig.level->bunntailsRow();
  const float y = float(row.referenceY() + 100);
  // The touch begins at y but never lower than 540, and it is released at y itself.
  rig.engine.queueTouch(0, engine::TouchPhase::Began, 560, std::min(y, 540.0f));
  rig.frames(1);
  rig.engine.queueTouch(0, engine::TouchPhase::Ended, 560, y);
  for (int f = 0; f < 30; ++f) {
    // Both values are set again before every frame, so each step sees an enemy falling at 9 from
    // above, whatever the step before did to it.
    j->previousBottomY = j->y() + 15;
    j->body()->setLinearVelocity({0, 9});
    rig.frames(1);
  }
  // The loop runs 30 frames and the two may meet in several of them, yet the count must rise by
  // one only.
  EXPECT_EQ(rig.gpm().bonusRun().count, 1) << "the strike counted once";
}

TEST(BonusLevels, LeavingBeforeTheTimerShowsLeavesItsShowingUndone) {
  BonusRunRig rig;
  ASSERT_TRUE(rig.level);
  rig.trigger("drawbridge");
  // One second in, so the showing due at 3000 ms is still two seconds away when the run is left.
  rig.frames(60);
  rig.app->changeState(std::make_unique<MainMenuState>());
  // Past the 3000 ms show: the level it would have shown the timer on is gone.
  rig.runUntil([&] { return rig.current<MainMenuState>() != nullptr; }, 200);
  // Four more seconds carry the clock well past the moment of the showing; the test is that
  // nothing reaches for the level that has gone.
  rig.frames(240);
  EXPECT_EQ(rig.current<World1_InfiniteLevel>(), nullptr);
}

TEST(BonusLevels, AFullIconTouchedWhileTheGameIsOverStartsNothing) {
  BonusRunRig rig;
  ASSERT_TRUE(rig.level);
  rig.level->callGameOver();
  // Opened after the game over, so the capture holds only what the trigger causes.
  engine::LogCapture log;
  rig.trigger("drawbridge");
  EXPECT_FALSE(GamePlayManager::bonusLevel_inSession);
  EXPECT_FALSE(log.contains("DRAWBRIDGE BONUS LEVEL IN EFFECT"));
  // The session in the record must stay as it was too, or a later restart would find a bonus level
  // that never began.
  EXPECT_NE(rig.record().currentSession, "bonusLevel_drawbridge");
}
