// The level's pools and placers: the exact-place check of coins and items, the placers'
// offsets, growth past the pre-made count, and a creature's hand-out.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/framework/StateObjects.h"
#include "game/configs/Unlockables.h"
#include "game/elements/GoldCoin.h"
#include "game/elements/Item.h"
#include "game/elements/Plinkplink_Basic.h"
#include "game/sprites/FX_FlightBlast.h"
#include "game/sprites/FX_FlightWings.h"
#include "support/PlayRig.h"

namespace {

size_t logCount(const engine::LogCapture& log, const std::string& line) {
  size_t n = 0;
  for (const std::string& l : log.lines()) n += l == line;
  return n;
}

template <class T>
std::vector<T*> inUse(engine::Pool<T>* pool) {
  std::vector<T*> out;
  pool->forEachInUse([&](T& o) { out.push_back(&o); });
  return out;
}

}  // namespace

TEST(LevelPools, ExactPlaceCheckOfCoinsAndItems) {
  PlayRig rig;
  World1_InfiniteLevel* level = rig.enterRun();
  ASSERT_TRUE(level);
  auto item = std::make_shared<const Unlockable_Item>(Unlockables::ITEM_POWERUP_DRAWBRIDGE20);
  struct Step {
    const char* what;
    double x, y;
    size_t coinsAfter;
    size_t linesAfter;
  };
  // Coins: a second one at the same point is refused, one 50 px beside it is placed.
  // The places are the bridge's first coin spot and a step beside it (placed exactly).
  const Step coins[] = {{"first", 156.7, 370, 1, 0},
                        {"same place", 156.7, 370, 1, 1},
                        {"50 px beside", 206.7, 370, 2, 1},
                        {"same place again", 206.7, 370, 2, 2}};
  {
    engine::LogCapture log;
    for (const Step& s : coins) {
      SCOPED_TRACE(s.what);
      level->place_a_goldcoin(s.x, s.y);
      EXPECT_EQ(level->goldcoin_pool->inUseCount(), s.coinsAfter);
      EXPECT_EQ(logCount(log, "COIN ALREADY IN PLACE"), s.linesAfter);
    }
    // A coin placed collected-at-once keeps that property.
    level->place_a_goldcoin(150, 90, true);
    EXPECT_TRUE(inUse(level->goldcoin_pool).back()->getCollectedImmediately);
  }
  {
    // Two coins that stand on one point (handed out past the placer): the check logs once per
    // coin found and places nothing.
    engine::LogCapture log;
    level->goldcoin_pool->get({{"x", 300}, {"y", 30}});
    level->goldcoin_pool->get({{"x", 300}, {"y", 30}});
    const size_t before = level->goldcoin_pool->inUseCount();
    level->place_a_goldcoin(300, 30);
    EXPECT_EQ(level->goldcoin_pool->inUseCount(), before);
    EXPECT_EQ(logCount(log, "COIN ALREADY IN PLACE"), 2u);
  }
  {
    // A coin returned to its pool no longer holds its place.
    for (GoldCoin* c : inUse(level->goldcoin_pool)) c->kill = true;
    rig.frames(1);
    EXPECT_EQ(level->goldcoin_pool->inUseCount(), 0u);
    engine::LogCapture log;
    level->place_a_goldcoin(156.7, 370);
    EXPECT_EQ(level->goldcoin_pool->inUseCount(), 1u);
    EXPECT_EQ(logCount(log, "COIN ALREADY IN PLACE"), 0u);
  }
  {
    engine::LogCapture log;
    level->place_an_item(600, 240, item);
    level->place_an_item(600, 240, item);
    level->place_an_item(630, 240, item, true);
    EXPECT_EQ(level->item_pool->inUseCount(), 2u);
    EXPECT_EQ(logCount(log, "ITEM ALREADY IN PLACE"), 1u);
    const auto items = inUse(level->item_pool);
    EXPECT_EQ(items[0]->itemObject, item);
    EXPECT_FALSE(items[0]->getCollectedImmediately);
    EXPECT_TRUE(items[1]->getCollectedImmediately);
  }
}

TEST(LevelPools, PlacersOffsetsAndGrowth) {
  PlayRig rig;
  World1_InfiniteLevel* level = rig.enterRun();
  ASSERT_TRUE(level);
  level->place_a_flightBlast(100, 200, "left");
  level->place_a_flightWingsFX(100, 200);
  auto blast = dynamic_cast<FX_FlightBlast*>(level->objects().getObjectByName("flightBlast"));
  auto wings = dynamic_cast<FX_FlightWings*>(level->objects().getObjectByName("flightWings"));
  ASSERT_TRUE(blast && wings);
  EXPECT_FLOAT_EQ(blast->x(), 100);
  EXPECT_FLOAT_EQ(blast->y(), 190);
  EXPECT_EQ(blast->direction, "left");
  EXPECT_FLOAT_EQ(wings->x(), 100);
  EXPECT_FLOAT_EQ(wings->y(), 160);
  // The 21st creature in use is a new full member of the pool.
  EXPECT_EQ(level->plinkplink_pool->size(), 20u);
  for (int i = 0; i < 21; ++i) level->place_a_plinkplink(200 + i, 60);
  EXPECT_EQ(level->plinkplink_pool->inUseCount(), 21u);
  EXPECT_EQ(level->plinkplink_pool->size(), 21u);
  EXPECT_EQ(level->objects().getObjectsByName("plinkplink").size(), 21u);
}

TEST(LevelPools, ACreatureHandedOutStandsOnItsSpotWithItsBodyOff) {
  PlayRig rig;
  World1_InfiniteLevel* level = rig.enterRun();
  ASSERT_TRUE(level);
  level->place_a_plinkplink(90, 60);
  auto* p = dynamic_cast<Plinkplink_Basic*>(level->objects().getObjectByName("plinkplink"));
  ASSERT_TRUE(p);
  // The creature walks in first: its hand-out keeps the body off.
  EXPECT_FALSE(p->body()->isEnabled());
  EXPECT_EQ(p->fixture()->category(), 1);
  EXPECT_EQ(p->view()->name, "plinkplink");
  rig.frames(60);
  EXPECT_NEAR(p->x(), 90, 1e-4);
  EXPECT_NEAR(p->y(), 60, 1e-4);
  const engine::Rect r = p->plinkplink_sprite->reference_shape->getBounds(nullptr);
  EXPECT_NEAR(r.x + r.width / 2, 90, 1e-3);
  EXPECT_NEAR(r.width, 30, 1e-3);
}
