// The gold coin: what it pays at each streak tier, the settling time of a standing coin, one
// payment per coin, wasting (still collectable while it goes), the tower flag it clears when it
// leaves, which creatures collect it by touch, and its sounds.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/core/GameEvents.h"
#include "game/elements/GoldCoin.h"
#include "game/elements/TowerGoalSensor.h"
#include "game/sprites/HUD_TopBoard.h"
#include "support/FlightRig.h"

namespace {

// A flight rig whose level also listens for the gold event, with helpers to place a coin, to read
// what was paid and to let time pass.
struct CoinRig : FlightRig {
  CoinRig() { level.state.listenTo(GameEvents::goldCollected); }
  ~CoinRig() {
    // Tier and class are static and outlive the rig, so they are put back here; otherwise one
    // case's tier would change what coins pay in later tests.
    HUD_TopBoard::multiplier_tier = 1;
    HUD_TopBoard::multiplier_sClass = false;
  }
  GoldCoin* coin(double x, double y, bool immediately) {
    auto c = std::make_unique<GoldCoin>(level);
    GoldCoin* raw = c.get();
    objects.push_back(std::move(c));
    use(*raw, x, y, immediately);
    return raw;
  }
  // Shared by new and reused coins. Position and getCollectedImmediately are set before
  // onRecycle(), which is where an immediate coin pays.
  void use(GoldCoin& c, double x, double y, bool immediately) {
    c.kill = false;
    c.setX(x);
    c.setY(y);
    c.body()->setEnabled(true);
    c.getCollectedImmediately = immediately;
    c.onRecycle();
  }
  int gold() const { return PlinkPlink::saveGame->goldEarned; }
  long collectedEvents() const {
    auto n = events();
    return std::count(n.begin(), n.end(), std::string(GameEvents::goldCollected));
  }
  bool played(const std::string& prefix) const {
    // rfind with position 0 matches only at the start of the text, so a caller can give the name
    // alone or the name with volume and pan.
    return std::any_of(level.sounds.begin(), level.sounds.end(),
                       [&](const std::string& s) { return s.rfind(prefix, 0) == 0; });
  }
  // Turns milliseconds into frames at 60 a second, with one more so that rounding down cannot fall
  // short: 500 ms gives 31 frames and 1100 ms gives 67.
  void runMs(double ms) { frames_(int(ms * 60 / 1000) + 1); }
};

}  // namespace

TEST(GoldCoin, PaysTheStreakTierAtOnceAndOnlyFlips) {
  struct Case {
    int tier;
    bool sClass;
    int paid;
  } cases[] = {{1, false, 1}, {2, false, 2}, {3, false, 3}, {4, false, 4}, {4, true, 4}};
  // The last two cases differ only in the S class and both pay 4, so the class adds nothing to the
  // payment.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tier);
    CoinRig rig;
    HUD_TopBoard::multiplier_tier = c.tier;
    HUD_TopBoard::multiplier_sClass = c.sClass;
    PlinkPlink::saveGame->goldEarned = 10;
    GoldCoin* coin = rig.coin(667, 400, true);
    // No frame has run yet, so the payment must have happened during placement: at tier 3 the gold
    // goes from 10 to 13.
    EXPECT_EQ(rig.gold(), 10 + c.paid);
    EXPECT_EQ(rig.collectedEvents(), 1);
    coin->getCollected();  // flipping: a second collection pays nothing
    EXPECT_EQ(rig.gold(), 10 + c.paid);
    rig.runMs(1000);
    EXPECT_TRUE(coin->kill);
    EXPECT_TRUE(rig.played("goldCoin_acquire 0.2 "));
    EXPECT_FALSE(rig.played("goldCoin_appear"));
  }
}

TEST(GoldCoin, StandingCoinSettlesBeforeItCanBeTakenOrWasted) {
  CoinRig rig;
  GoldCoin* coin = rig.coin(100, 300, false);
  rig.runMs(500);
  EXPECT_TRUE(rig.played("goldCoin_appear 0.3 -0.85"));  // panned toward the left tower
  coin->getCollected();
  coin->wasteAway();
  // 31 and 25 frames make 56, about 933 ms, so the coin is still settling and both calls above
  // must have been ignored. The 13 frames of the next wait bring it to 69, about 1150 ms.
  rig.runMs(400);
  EXPECT_EQ(rig.gold(), 0);
  EXPECT_FALSE(coin->kill);
  EXPECT_FALSE(coin->canDispose);
  rig.runMs(200);  // past 1000 ms
  EXPECT_TRUE(coin->canDispose);
  coin->getCollected();
  coin->getCollected();
  EXPECT_EQ(rig.gold(), 1);
  EXPECT_EQ(rig.collectedEvents(), 1);
}

TEST(GoldCoin, WastedCoinLeavesUnpaidUnlessTouchedOnItsWay) {
  for (bool touchedWhileGoing : {false, true}) {
    SCOPED_TRACE(touchedWhileGoing);
    CoinRig rig;
    GoldCoin* coin = rig.coin(1200, 300, false);
    rig.runMs(1100);
    coin->wasteAway();
    // Four frames are enough for the waste sound but leave the coin still on its way out, which is
    // when a touch must still pay.
    rig.frames_(4);
    EXPECT_TRUE(rig.played("goldCoin_waste 0.1 0.79"));  // panned toward the right tower
    if (touchedWhileGoing) coin->getCollected();
    rig.runMs(1000);
    EXPECT_TRUE(coin->kill);
    EXPECT_EQ(rig.gold(), touchedWhileGoing ? 1 : 0);
  }
}

TEST(GoldCoin, LeavingClearsOnlyTheTowerSpotUnderIt) {
  CoinRig rig;
  // Both sensors share x = 100 and differ only in height, 300 against 500, so clearing by x alone
  // would wrongly clear the window too.
  auto* roof = rig.add<TowerGoalSensor>("towerL_roof", 100, 40, 50, 300, true);
  auto* window = rig.add<TowerGoalSensor>("towerL_window", 100, 40, 50, 500, true);
  roof->hasGoldCoins = window->hasGoldCoins = true;
  GoldCoin* onRoof = rig.coin(40, 300, false);
  GoldCoin* alsoOnRoof = rig.coin(60, 300, false);
  GoldCoin* onBridge = rig.coin(667, 600, false);
  rig.runMs(1100);
  // The bridge coin leaves first, while both flags are set, to show that a coin away from the
  // towers clears neither.
  onBridge->getCollected();
  rig.runMs(1000);
  EXPECT_TRUE(onBridge->kill);
  EXPECT_TRUE(roof->hasGoldCoins);
  EXPECT_TRUE(window->hasGoldCoins);
  onRoof->getCollected();  // one of the spot's two coins clears the spot
  rig.runMs(1000);
  EXPECT_FALSE(roof->hasGoldCoins);
  EXPECT_FALSE(alsoOnRoof->kill);
  EXPECT_TRUE(window->hasGoldCoins);
}

TEST(GoldCoin, OnlyACreatureThatHasNotScoredCollectsByTouch) {
  for (bool scored : {false, true}) {
    SCOPED_TRACE(scored);
    CoinRig rig;
    GoldCoin* coin = rig.coin(667, 300, false);
    rig.runMs(1100);
    Plinkplink_Basic* p = rig.flying(667, 300, "right", Specs::CATEGORY_PLINKPLINK_RBOUND);
    // Set before any physics step, because the creature is placed right on the settled coin and
    // may touch it at once.
    p->hasReachedGoal = scored;
    rig.untilStepped();
    rig.untilStepped();
    EXPECT_EQ(rig.gold(), scored ? 0 : 1);
  }
}

TEST(GoldCoin, LateSettlingOfAnEarlierUseDoesNothing) {
  CoinRig rig;
  GoldCoin* coin = rig.coin(300, 300, false);
  rig.runMs(500);
  coin->kill = true;
  // Ends the first use about 500 ms in, before its settling time is over, so its timer is still
  // outstanding when the coin is used again.
  coin->onDispose();
  rig.use(*coin, 300, 300, false);  // the pool hands the same coin out again
  // 31 and 37 frames put the first use at about 1133 ms but the second at only about 617 ms, so
  // canDispose may not be set yet. The 31 frames after that bring the second use to about 1133 ms.
  rig.runMs(600);                   // the first use's timer is due now
  EXPECT_FALSE(coin->canDispose);
  rig.runMs(500);
  EXPECT_TRUE(coin->canDispose);
}
