// A creature handed out in a real run: it walks in on its tower spot, takes off, leaves its
// sensor inward and becomes bound for the far tower, which frees its spot.
#include <gtest/gtest.h>

#include "engine/framework/StateObjects.h"
#include "engine/skeleton/ArmatureDisplay.h"
#include "game/elements/Plinkplink_Basic.h"
#include "game/elements/TowerGoalSensor.h"
#include "support/PlayRig.h"

namespace {

TEST(PlinkplinkInRun, WalksInTakesOffAndSetsOutForTheFarTower) {
  struct Case {
    double x, y;
    const char* sensor;
    const char* facing;
    int32_t bound;
  };
  const double W = Specs::base_screenWidth;
  for (const Case& c :
       {Case{85, 325, "towerL_window", "right", 8}, Case{W - 85, 85, "towerR_roof", "left", 4}}) {
    PlayRig rig;
    World1_InfiniteLevel* level = rig.enterRun();
    ASSERT_TRUE(level);
    auto* sensor = dynamic_cast<TowerGoalSensor*>(level->objects().getObjectByName(c.sensor));
    ASSERT_TRUE(sensor);
    sensor->hasJumpingPlinkPlink = true;
    level->place_a_plinkplink(c.x, c.y);
    Plinkplink_Basic* p = nullptr;
    level->plinkplink_pool->forEachInUse([&](Plinkplink_Basic& o) { p = &o; });
    ASSERT_TRUE(p);
    EXPECT_EQ(p->directionToFace, c.facing);
    EXPECT_EQ(p->currentType->charSubType(), "red");  // the only colour at level 1
    EXPECT_EQ(p->plinkplink_db_image->parent(), p->plinkplink_sprite);
    rig.frames(120);
    EXPECT_FALSE(p->body()->isEnabled());
    EXPECT_NEAR(p->plinkplink_db_image->x, 0, 1e-3);
    rig.runUntil([&] { return p->category() == c.bound; }, 120);
    EXPECT_TRUE(p->body()->isEnabled());
    EXPECT_EQ(p->category(), c.bound) << c.sensor;
    EXPECT_TRUE(p->hasJumped);
    EXPECT_FALSE(sensor->hasJumpingPlinkPlink);
    EXPECT_LT(p->y(), c.y);  // up and away
  }
}

}  // namespace
