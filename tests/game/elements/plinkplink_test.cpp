// The flying creature on a tiny arena: its colour draw, its start on a tower spot, the launch
// strength, the per-frame steps and its bounds.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "game/configs/Specs.h"
#include "game/configs/Unlockables.h"
#include "game/elements/Plinkplink_Basic.h"
#include "support/FlightRig.h"

namespace {

// Checks how a creature is set up for a life and what a single update does to it. Colour and start
// tests place it on a tower spot and then repeat onDispose() and recycle() to draw again, in that
// order, as one life has to end before the next begins. Save data that steers the draw is written
// before the creature is placed, because placing it already draws. Update tests mostly call
// update() directly without running the physics, so the position and velocity they set are the
// ones the update reads.
constexpr double W = Specs::base_screenWidth;
constexpr double H = Specs::base_screenHeight;

// Red is drawn without being unlocked here, so the rig's save already holds it. The tolerances
// leave room for chance: over 4240 draws the standard deviation is about 32 for red and 20 for
// another colour, so 150 and 80 are four or more deviations wide.
TEST(PlinkplinkColour, DrawsOnlyUnlockedColoursByWeight) {
  FlightRig rig;
  for (const char* k : {"pink", "blue", "yellow", "black", "green"}) rig.unlock(k);
  Plinkplink_Basic* p = rig.place(85, 325);
  std::map<std::string, int> seen;
  const int draws = 40 * 106;
  for (int i = 0; i < draws; ++i) {
    p->onDispose();
    rig.recycle(*p, 85, 325);
    seen[p->currentType->charSubType()]++;
  }
  // 51 in 106 for red, 11 in 106 for each other colour.
  EXPECT_NEAR(seen["red"], 40 * 51, 150);
  for (const char* k : {"pink", "blue", "yellow", "black", "green"})
    EXPECT_NEAR(seen[k], 40 * 11, 80) << k;
}

// At a rate of 50 red weighs 51, one more than its rate. At -1 it has to lose to blue, and at -5
// with no other colour unlocked it still has to come out, as the draw must end with some colour.
TEST(PlinkplinkColour, OnDemandEmptyAndBrokenMapsEndTheDraw) {
  struct Case {
    const char* what;
    std::vector<std::string> unlocked;
    std::optional<std::string> onDemand;
    double redRate;  // the red entry's spawn rate in the record
    std::string first, second;
  };
  const std::vector<Case> cases = {
      {"only red", {"red"}, std::nullopt, 50, "red", "red"},
      {"on demand once, then by weight", {"red", "green"}, "green", 50, "green", "red"},
      {"on demand not unlocked is ignored", {"red"}, "black", 50, "red", "red"},
      {"a negative rate is never drawn", {"red", "blue"}, std::nullopt, -1, "blue", "blue"},
      {"nothing drawable: red", {"red"}, std::nullopt, -5, "red", "red"},
  };
  for (const Case& c : cases) {
    FlightRig rig(7);
    // Without this the rig's own red entry would stay, and addIfAbsent() below would leave its
    // spawn rate unchanged.
    rig.seams.save().unlocked_plinkplinks.clear();
    for (const std::string& k : c.unlocked) {
      if (k == "red") {
        rig.seams.save().unlocked_plinkplinks.addIfAbsent(
            "red", Unlockable_Character("plinkplink", "red", "eeko", std::nullopt, "NA", "NA", "",
                                        c.redRate, "jump", "jump"));
      } else {
        rig.unlock(k);
      }
    }
    rig.seams.save().plinkplink_onDemand = c.onDemand;
    Plinkplink_Basic* p = rig.place(85, 325);
    EXPECT_EQ(p->currentType->charSubType(), c.first) << c.what;
    // The request is used up by the first draw even when its colour is not unlocked, so it cannot
    // take effect in a later life.
    EXPECT_FALSE(rig.seams.save().plinkplink_onDemand) << c.what;
    // Blue and green weigh 11 against red's 51: take the most frequent of a few draws.
    std::map<std::string, int> later;
    for (int i = 0; i < 30; ++i) {
      p->onDispose();
      rig.recycle(*p, 85, 325);
      later[p->currentType->charSubType()]++;
    }
    auto best = std::max_element(later.begin(), later.end(),
                                 [](auto& a, auto& b) { return a.second < b.second; });
    EXPECT_EQ(best->first, c.second) << c.what;
  }
}

// Density belongs to the fixture, which outlives a recycle, so the light value of 0.007 has to be
// put back to 1. Asking for red on demand makes the second colour certain.
TEST(PlinkplinkColour, PinkIsLightForOneLifeOnly) {
  FlightRig rig;
  rig.unlock("pink");
  rig.seams.save().plinkplink_onDemand = "pink";
  Plinkplink_Basic* p = rig.place(85, 325);
  ASSERT_EQ(p->currentType->charSubType(), "pink");
  EXPECT_DOUBLE_EQ(p->fixture()->density(), 0.007);
  rig.seams.save().plinkplink_onDemand = "red";
  p->onDispose();
  rig.recycle(*p, 85, 325);
  EXPECT_DOUBLE_EQ(p->fixture()->density(), 1);
  EXPECT_EQ(p->specialJump_name, "jump");
}

// The right side mirrors the left: 180 - (-70) = 250 and 180 - (-30) = 210. Height decides the
// gauge, with up to 2 on the roof spot at y 85 and up to 1 at the window at y 325.
TEST(PlinkplinkStart, SideAngleGaugeAndWalkOffsetFollowTheSpot) {
  struct Case {
    double x, y;
    std::string facing;
    double angleLow, angleHigh, walk, gaugeHigh;
  };
  const std::vector<Case> cases = {{85, 85, "right", -70, -30, -100, 2},
                                   {85, 325, "right", -70, -30, -100, 1},
                                   {W - 85, 85, "left", 210, 250, 100, 2},
                                   {W - 85, 325, "left", 210, 250, 100, 1}};
  for (const Case& c : cases) {
    FlightRig rig;
    Plinkplink_Basic* p = rig.place(c.x, c.y);
    double maxGauge = 0;
    for (int i = 0; i < 200; ++i) {
      EXPECT_EQ(p->directionToFace, c.facing);
      EXPECT_GE(p->startingAngle(), c.angleLow);
      EXPECT_LE(p->startingAngle(), c.angleHigh);
      EXPECT_EQ(p->walkStartPoint(), c.walk);
      EXPECT_GE(p->startingGauge(), 0.5);
      EXPECT_LE(p->startingGauge(), c.gaugeHigh);
      maxGauge = std::max(maxGauge, p->startingGauge());
      p->onDispose();
      rig.recycle(*p, c.x, c.y);
    }
    // The range checks alone would pass if the gauge stayed small; the largest of 200 draws has to
    // come near the upper limit.
    EXPECT_GT(maxGauge, c.gaugeHigh - 0.3) << "a roof spot gives more than a window";
    EXPECT_EQ(p->category(), Specs::CATEGORY_PLINKPLINK_START);
    EXPECT_FALSE(p->hasJumped);
    EXPECT_FALSE(p->body()->isEnabled());
  }
}

// The slope is 220 / 435, about 0.506 per pixel. It carries on outside the range, giving about 92
// at y 10 and 340 at y 500. At y 242.5 the force is 210 * cos 70 = 71.8 sideways and 210 * sin 70
// = 197.3 upward, negative because y grows downward.
TEST(PlinkplinkLaunch, BoostGrowsLinearlyFromRoofToFloorUnclamped) {
  EXPECT_NEAR(Plinkplink_Basic::boostAt(25), 100, 1e-9);
  EXPECT_NEAR(Plinkplink_Basic::boostAt(460), 320, 1e-9);
  EXPECT_NEAR(Plinkplink_Basic::boostAt(242.5), 210, 1e-9);
  EXPECT_LT(Plinkplink_Basic::boostAt(10), 100);
  EXPECT_GT(Plinkplink_Basic::boostAt(500), 320);
  engine::Vec2 rabbit = Plinkplink_Basic::forceFor(242.5, -70, 1);
  EXPECT_NEAR(rabbit.x, 71.8, 0.1);
  EXPECT_NEAR(rabbit.y, -197.3, 0.1);
  engine::Vec2 cat = Plinkplink_Basic::forceFor(242.5, 250, 1);
  EXPECT_NEAR(cat.x, -71.8, 0.1);
  EXPECT_NEAR(cat.y, -197.3, 0.1);
}

// Launches are looked up by name, so a misspelt name in the catalogue would surface only in play.
// A new colour has to be added to this list by hand to be covered.
TEST(PlinkplinkLaunch, EveryCatalogueLaunchNameIsALaunch) {
  for (const Unlockable_Character* c :
       {&Unlockables::PLINKPLINK_RED, &Unlockables::PLINKPLINK_PINK, &Unlockables::PLINKPLINK_BLUE,
        &Unlockables::PLINKPLINK_YELLOW, &Unlockables::PLINKPLINK_BLACK,
        &Unlockables::PLINKPLINK_GREEN}) {
    EXPECT_TRUE(Plinkplink_Basic::knowsLaunch(c->startingJumpName())) << c->charSubType();
    EXPECT_TRUE(Plinkplink_Basic::knowsLaunch(c->specialJumpName())) << c->charSubType();
  }
  EXPECT_FALSE(Plinkplink_Basic::knowsLaunch("fly"));
  EXPECT_FALSE(Plinkplink_Basic::knowsLaunch("jumpp"));
}

// The angle is rounded down to a whole degree: (3, 0.5) gives 9.46 and so 9, while its mirror
// image gives -9.46 and so -10. Moving away from the facing or straight up leaves the rotation at
// 0. A shallow descent of 9 degrees does not yet count as falling, one of 45 does.
TEST(PlinkplinkUpdate, RotationAndFallingFollowTheHeadingTowardTheFacing) {
  struct Case {
    std::string facing;
    engine::Vec2 v;
    double rotation;
    bool falling;
  };
  const std::vector<Case> cases = {
      {"right", {1, 1}, 45, true},   {"right", {1, -1}, -45, false},  {"left", {-1, 1}, -45, true},
      {"left", {-1, -1}, 45, false}, {"right", {0, -3}, 0, false},    {"right", {-2, 1}, 0, false},
      {"right", {3, 0.5}, 9, false}, {"left", {-3, 0.5}, -10, false},
  };
  for (const Case& c : cases) {
    FlightRig rig;
    rig.level.physics.setGravity({0, 0});
    Plinkplink_Basic* p = rig.flying(600, 200, c.facing,
                                     c.facing == "right" ? Specs::CATEGORY_PLINKPLINK_RBOUND
                                                         : Specs::CATEGORY_PLINKPLINK_LBOUND);
    // Both expressions start out equal and different from "falling", so seeing "falling"
    // afterwards is the update's own doing.
    p->currentExpression = p->newExpression = "justJumped";
    p->setVelocity(c.v);
    p->update(1.0 / 60);
    EXPECT_NEAR(p->rotation(), c.rotation, 1e-9) << c.facing << " " << c.v.x << "," << c.v.y;
    EXPECT_EQ(p->currentExpression == "falling", c.falling) << c.v.x << "," << c.v.y;
  }
}

// At the goal the velocity no longer sets the angle. An update keeps 0.7 of what is left: 45, then
// 31.5, then 22.05.
TEST(PlinkplinkUpdate, RotationEasesHomeAtTheGoal) {
  FlightRig rig;
  Plinkplink_Basic* p = rig.flying(600, 200, "right", Specs::CATEGORY_PLINKPLINK_RBOUND);
  p->setVelocity({1, 1});
  p->update(1.0 / 60);
  ASSERT_NEAR(p->rotation(), 45, 1e-9);
  p->hasReachedGoal = true;
  p->update(1.0 / 60);
  EXPECT_NEAR(p->rotation(), 45 * 0.7, 1e-9);
  p->update(1.0 / 60);
  EXPECT_NEAR(p->rotation(), 45 * 0.49, 1e-9);
}

// The limits themselves still belong to the towers: at x 100 and W - 100 the creature keeps its
// start category, and one pixel further in it changes to 8 facing right or 4 facing left. A
// creature that has not jumped keeps its category even in mid-arena.
TEST(PlinkplinkUpdate, ArenaPhaseOnlyStrictlyBetweenTheTowers) {
  struct Case {
    double x;
    std::string facing;
    bool jumped;
    int32_t category;
  };
  const std::vector<Case> cases = {{100, "right", true, 1},
                                   {101, "right", true, 8},
                                   {W - 100, "left", true, 1},
                                   {W - 101, "left", true, 4},
                                   {600, "left", false, 1}};
  for (const Case& c : cases) {
    FlightRig rig;
    Plinkplink_Basic* p = rig.flying(c.x, 200, c.facing, Specs::CATEGORY_PLINKPLINK_START);
    p->hasJumped = c.jumped;
    p->update(1.0 / 60);
    EXPECT_EQ(p->category(), c.category) << c.x;
  }
}

// Off the sides, categories 8 and 4 are killed quietly, while category 2 also ends the run. Below
// the stage the run ends for both categories tried. Above it, category 2 is killed without ending
// the run and category 8 flies on. The rows at -36 and -34 enclose the left limit.
TEST(PlinkplinkUpdate, BoundsKillAndEndTheRunByPhase) {
  struct Case {
    double x, y;
    int32_t category;
    bool killed, gameOver;
  };
  const std::vector<Case> cases = {
      {-36, 200, 8, true, false},  {-34, 200, 8, false, false},  {W + 26, 200, 4, true, false},
      {-36, 200, 2, true, true},   {W + 26, 200, 2, true, true}, {600, H + 1, 8, true, true},
      {600, H + 1, 1, true, true}, {600, -21, 2, true, false},   {600, -21, 8, false, false},
  };
  for (const Case& c : cases) {
    FlightRig rig;
    rig.level.physics.setGravity({0, 0});
    Plinkplink_Basic* p = rig.flying(c.x, c.y, "right", c.category);
    p->hasJumped = false;  // keep the phase as given
    p->update(1.0 / 60);
    EXPECT_EQ(p->kill, c.killed) << c.x << "," << c.y << " cat " << c.category;
    EXPECT_EQ(rig.events() == std::vector<std::string>{"gameOver"}, c.gameOver)
        << c.x << "," << c.y << " cat " << c.category;
  }
}

// The bottom lies 15 below the centre. After updates at y 200 and 210 the stored bottoms are 215
// and 225, and the older one is returned; the update at 230 then moves 225 into that place.
TEST(PlinkplinkUpdate, PreviousBottomYIsTheOlderOfTheLastTwo) {
  FlightRig rig;
  rig.level.physics.setGravity({0, 0});
  Plinkplink_Basic* p = rig.flying(600, 200, "right", 8);
  p->update(1.0 / 60);
  p->setY(210);
  p->update(1.0 / 60);
  EXPECT_DOUBLE_EQ(p->previousBottomY(), 215);
  p->setY(230);
  p->update(1.0 / 60);
  EXPECT_DOUBLE_EQ(p->previousBottomY(), 225);
}

}  // namespace
