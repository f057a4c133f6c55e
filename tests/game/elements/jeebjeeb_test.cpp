// The enemy on a tiny arena: its start on a tower spot, its walk-in and first jump, the launch
// it shares with the creature, the per-frame steps, its bounds and the one "jeebjeebKilled" of
// a life, its sounds, and the armature it needs from the bundle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/skeleton/ArmatureDisplay.h"
#include "game/configs/Specs.h"
#include "game/elements/Jeebjeeb_Basic.h"
#include "game/elements/Plinkplink_Basic.h"
#include "game/sprites/Jeebjeeb_Basic_InState.h"
#include "support/FlightRig.h"

namespace {

constexpr double W = Specs::base_screenWidth;
constexpr double H = Specs::base_screenHeight;

// An enemy placed on a spot with its walk-in cut short, moved to (x, y) in the given phase,
// its body on and at rest.
Jeebjeeb_Basic* inPlay(FlightRig& rig, double x, double y, int32_t category) {
  Jeebjeeb_Basic* j = rig.placeEnemy(x < W / 2 ? 85 : W - 85, 325);
  rig.level.tweenManager.removeTweens(j->jeebjeeb_db_image);
  j->setX(x);
  j->setY(y);
  j->body()->setEnabled(true);
  j->fixture()->setFilter(
      uint16_t(category),
      uint16_t(category == Specs::CATEGORY_JEEBJEEB_START  ? Specs::MASK_WALLS
               : category == Specs::CATEGORY_JEEBJEEB_DEAD ? Specs::MASK_NOTHING
                                                           : Specs::MASK_WALLS_AND_PLINKS));
  j->hasJumped = category != Specs::CATEGORY_JEEBJEEB_START;
  j->body()->setLinearVelocity({0, 0});
  return j;
}

size_t count(const std::vector<std::string>& v, const std::string& s) {
  return size_t(std::count(v.begin(), v.end(), s));
}

TEST(JeebjeebArmature, HasEveryAnimationTheGamePlaysAndItsThreeSounds) {
  FlightRig rig;
  auto data = rig.factory.skeletonData("elements");
  ASSERT_TRUE(data);
  const engine::ArmatureData* arm = nullptr;
  for (const auto& a : data->armatures)
    if (a.name == "jeebjeeb") arm = &a;
  ASSERT_TRUE(arm);
  for (const char* a :
       {"j_bounce_ascend", "j_bounce_land", "j_jump_charge", "j_jump_ascend", "j_jump_descend",
        "j_jump_shield", "j_jump_sword", "j_hurt", "j_trample_leftFoot", "j_trample_rightFoot"})
    EXPECT_TRUE(arm->animation(a)) << a;
  // Played once: the walk-in waits for "j_bounce_ascend" to complete.
  for (const char* a : {"j_bounce_ascend", "j_bounce_land", "j_jump_charge", "j_hurt",
                        "j_jump_shield", "j_jump_sword"})
    ASSERT_EQ(arm->animation(a)->playTimes, 1) << a;
  // Each of the three sounds rings when its animation is played.
  struct Case {
    const char* animation;
    const char* sound;
  } cases[] = {{"j_hurt", "jeebjeeb_die"},
               {"j_jump_sword", "sword_swoosh"},
               {"j_jump_shield", "jeebjeeb_shield_block"}};
  for (const Case& c : cases) {
    FlightRig r;
    r.level.physics.setGravity({0, 0});  // no fall to take over the animation
    Jeebjeeb_Basic* j = inPlay(r, 1000, 300, Specs::CATEGORY_JEEBJEEB_INSTATE);
    r.level.sounds.clear();
    j->jeebjeeb_db_image->armature().play(c.animation, 1);
    r.frames_(30);
    EXPECT_EQ(count(r.level.sounds,
                    std::string(c.sound) + " 1 " + FlightLevel::num(-((W / 2 - 1000) / (W / 2)))),
              1u)
        << c.animation;
  }
}

TEST(JeebjeebStart, FacingAngleAndWalkFollowTheSpotAsTheCreaturesDo) {
  // The draw is the creature's own (drawTowerStart, tested with the creature); the enemy takes
  // it whole and dresses its view by it.
  struct Case {
    double x, y;
    std::string facing;
    double angleLow, angleHigh, walk, gaugeHigh;
  };
  const std::vector<Case> cases = {{85, 85, "right", -70, -30, -100, 2},
                                   {W - 85, 325, "left", 210, 250, 100, 1}};
  for (const Case& c : cases) {
    FlightRig rig;
    Jeebjeeb_Basic* j = rig.placeEnemy(c.x, c.y);
    EXPECT_EQ(j->directionToFace, c.facing);
    EXPECT_GE(j->startingAngle(), c.angleLow);
    EXPECT_LE(j->startingAngle(), c.angleHigh);
    EXPECT_EQ(j->walkStartPoint(), c.walk);
    EXPECT_GE(j->startingGauge(), 0.5);
    EXPECT_LE(j->startingGauge(), c.gaugeHigh);
    EXPECT_EQ(j->fixture()->category(), Specs::CATEGORY_JEEBJEEB_START);
    EXPECT_FALSE(j->body()->isEnabled());
    engine::ArmatureDisplay* db = j->jeebjeeb_db_image;
    EXPECT_EQ(db->scaleX, c.facing == "left" ? -1 : 1);
    EXPECT_EQ(db->x, c.walk);
    EXPECT_EQ(db->y, 15);
    EXPECT_EQ(db->parent(), j->jeebjeeb_sprite);
    EXPECT_EQ(j->jeebjeeb_sprite->getChildIndex(db), 1);
    EXPECT_EQ(db->armature().lastAnimationName(), "j_bounce_ascend");
    // The hit box the knights strike: 30 x 30 on the body's centre.
    const engine::Rect box = j->reference_shape->getBounds(j->jeebjeeb_sprite);
    EXPECT_NEAR(box.x + box.width / 2, 0, 1e-3);
    EXPECT_NEAR(box.y + box.height / 2, 0, 1e-3);
    EXPECT_NEAR(box.width, 30, 1e-3);
    EXPECT_NEAR(box.height, 30, 1e-3);
  }
}

TEST(JeebjeebView, HopsInFourTimesThenJumpsOffItsTowerHalfASecondAfterTheCharge) {
  for (double x : {85.0, W - 85}) {
    FlightRig rig;
    Jeebjeeb_Basic* j = rig.placeEnemy(x, 325);
    const bool left = x > W / 2;
    const std::string pan = left ? "0.85" : "-0.85";
    engine::ArmatureDisplay* db = j->jeebjeeb_db_image;
    std::vector<std::string> animations;
    std::string last;
    for (int f = 0; f < 121; ++f) {
      rig.frame();
      if (db->armature().lastAnimationName() != last)
        animations.push_back(last = db->armature().lastAnimationName());
      ASSERT_FALSE(j->body()->isEnabled()) << f;
    }
    SCOPED_TRACE(x);
    EXPECT_NEAR(db->x, 0, 1e-3);
    // Three landings, each an ascent then a landing once it completes; the charge at home.
    EXPECT_EQ(count(animations, "j_bounce_ascend"), 3u);
    EXPECT_EQ(count(animations, "j_bounce_land"), 3u);
    EXPECT_EQ(animations.back(), "j_jump_charge");
    EXPECT_EQ(rig.level.sounds, std::vector<std::string>(4, "jeebjeeb_bounce 1 " + pan));
    rig.frames_(27);
    EXPECT_FALSE(j->body()->isEnabled()) << "it waits half a second";
    rig.frames_(3);
    ASSERT_TRUE(j->body()->isEnabled());
    EXPECT_EQ(rig.level.sounds.back(), "jeebjeeb_jump 1 " + pan);
    rig.untilStepped();
    rig.frame();
    const engine::Vec2 v = j->body()->linearVelocity();
    EXPECT_LT(v.y, 0) << "up";
    EXPECT_EQ(v.x < 0, left) << "toward the other tower";
    EXPECT_EQ(j->currentExpression, "justJumped");
    EXPECT_EQ(db->armature().lastAnimationName(), "j_jump_ascend");
  }
}

TEST(JeebjeebView, NoFirstJumpOnceGoneBackOrOffTheStage) {
  struct Case {
    const char* what;
    int at;         // frame of the change
    bool giveBack;  // back to the pool (and out again at once), else the level leaves the stage
  } cases[] = {{"back during the walk-in, out again", 60, true},
               {"back during the last 500 ms, out again", 130, true},
               {"level off the stage", 130, false}};
  for (const Case& c : cases) {
    FlightRig rig;
    Jeebjeeb_Basic* j = rig.placeEnemy(85, 325);
    rig.frames_(c.at);
    if (c.giveBack) {
      rig.giveBack(*j);
      rig.recycle(*j, W - 85, 85);  // its next use walks in anew
    } else {
      rig.level.stage = false;
    }
    // Past the first use's take-off, short of the next one's.
    rig.frames_(150 - c.at + 5);
    EXPECT_FALSE(j->body()->isEnabled()) << c.what;
    EXPECT_EQ(count(rig.level.sounds, "jeebjeeb_jump 1 -0.85"), 0u) << c.what;
  }
}

TEST(JeebjeebLaunch, TheCreaturesJumpAndAnExpressionOnlyOffItsTower) {
  // The same force as the creature's jump at every height: the velocity after one step per unit
  // of mass is the force times the step.
  struct Case {
    double y;
    int32_t category;
    bool justJumped;
  } cases[] = {{25, Specs::CATEGORY_JEEBJEEB_START, true},
               {460, Specs::CATEGORY_JEEBJEEB_INSTATE, false},
               {242.5, Specs::CATEGORY_JEEBJEEB_INSTATE, false}};
  for (const Case& c : cases) {
    FlightRig rig;
    rig.level.physics.setGravity({0, 0});
    Jeebjeeb_Basic* j = inPlay(rig, 600, c.y, c.category);
    j->newExpression = "falling";
    j->currentExpression = "falling";
    j->body()->setLinearVelocity({3, 4});
    j->jump(-70, 0.5);
    EXPECT_EQ(j->body()->linearVelocity().x, 0) << c.y;
    EXPECT_EQ(j->newExpression, c.justJumped ? "justJumped" : "falling") << c.y;
    rig.untilStepped();
    const engine::Vec2 v = j->body()->linearVelocity();
    const engine::Vec2 f = Plinkplink_Basic::forceFor(c.y, -70, 0.5);
    const double mass = j->body()->mass();
    EXPECT_NEAR(v.x * mass, f.x * Specs::TIME_STEP, 1e-6) << c.y;
    EXPECT_NEAR(v.y * mass, f.y * Specs::TIME_STEP, 1e-6) << c.y;
  }
  EXPECT_NEAR(Plinkplink_Basic::boostAt(460) / Plinkplink_Basic::boostAt(25), 3.2, 1e-9);
}

TEST(JeebjeebUpdate, ExpressionsPlayTheirAnimationAndTheDeadNeverFall) {
  struct Case {
    const char* expression;
    const char* animation;  // "" = nothing new
  } cases[] = {{"justJumped", "j_jump_ascend"},
               {"falling", "j_jump_descend"},
               {"gotHurt", "j_jump_shield"},
               {"", ""}};
  for (const Case& c : cases) {
    FlightRig rig;
    rig.level.physics.setGravity({0, 0});
    Jeebjeeb_Basic* j = inPlay(rig, 600, 200, Specs::CATEGORY_JEEBJEEB_INSTATE);
    j->currentExpression = "something else";
    j->jeebjeeb_db_image->armature().play("j_trample_leftFoot", 1);
    j->newExpression = c.expression;
    j->update(1.0 / 60);
    EXPECT_EQ(j->currentExpression, c.expression);
    EXPECT_EQ(j->jeebjeeb_db_image->armature().lastAnimationName(),
              *c.animation ? c.animation : "j_trample_leftFoot")
        << c.expression;
  }
  // Moving down asks for "falling" in the arena, for nothing once dead.
  for (int32_t cat : {Specs::CATEGORY_JEEBJEEB_INSTATE, Specs::CATEGORY_JEEBJEEB_DEAD}) {
    FlightRig rig;
    rig.level.physics.setGravity({0, 0});
    Jeebjeeb_Basic* j = inPlay(rig, 600, 200, cat);
    j->newExpression = "falling";
    j->currentExpression = "falling";
    j->body()->setLinearVelocity({0, 3});
    rig.frames_(4);
    const bool dead = cat == Specs::CATEGORY_JEEBJEEB_DEAD;
    EXPECT_EQ(j->newExpression, dead ? "" : "falling") << cat;
    EXPECT_EQ(j->currentExpression, dead ? "" : "falling") << cat;
    j->body()->setLinearVelocity({0, -3});
    j->newExpression = "justJumped";
    rig.frames_(4);
    EXPECT_EQ(j->newExpression, "justJumped") << "rising asks for nothing " << cat;
  }
}

TEST(JeebjeebUpdate, PreviousBottomYIsTheOlderOfTheLastTwo) {
  FlightRig rig;
  rig.level.physics.setGravity({0, 0});
  Jeebjeeb_Basic* j = inPlay(rig, 600, 200, Specs::CATEGORY_JEEBJEEB_INSTATE);
  j->update(1.0 / 60);
  j->setY(210);
  j->update(1.0 / 60);
  EXPECT_DOUBLE_EQ(j->previousBottomY, 215);
  j->setY(230);
  j->update(1.0 / 60);
  EXPECT_DOUBLE_EQ(j->previousBottomY, 225);
}

TEST(JeebjeebUpdate, LeavingTheStageSendsJeebjeebKilledOnceInALife) {
  struct Case {
    double x, y;
    int32_t category;
    bool killed;
  };
  const std::vector<Case> cases = {
      {-36, 200, 64, true},     {-35, 200, 64, false},  {W + 26, 200, 64, true},
      {W + 25, 200, 64, false}, {600, H + 1, 32, true}, {600, H + 1, 64, true},
      {600, H, 64, false},      {-36, 200, 32, true},   {W + 26, 700, 16, true},
  };
  for (const Case& c : cases) {
    FlightRig rig;
    rig.level.physics.setGravity({0, 0});
    Jeebjeeb_Basic* j = inPlay(rig, c.x, c.y, c.category);
    for (int f = 0; f < 5; ++f) {
      j->setX(c.x);
      j->setY(c.y);
      j->update(1.0 / 60);  // still out there, frame after frame, until the pool takes it
    }
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " cat " << c.category);
    EXPECT_EQ(j->kill, c.killed);
    const auto& events = rig.level.state.events;
    ASSERT_EQ(events.size(), c.killed ? 1u : 0u);
    if (c.killed) {
      EXPECT_EQ(events[0].type, "jeebjeebKilled");
      EXPECT_EQ(events[0].data.actor<Jeebjeeb_Basic>(), j);
    }
  }
  // The next life sends its own.
  FlightRig rig;
  rig.level.physics.setGravity({0, 0});
  Jeebjeeb_Basic* j = inPlay(rig, -40, 200, 64);
  j->update(1.0 / 60);
  rig.giveBack(*j);
  rig.recycle(*j, 85, 325);
  j->setX(-40);
  j->update(1.0 / 60);
  j->update(1.0 / 60);
  EXPECT_EQ(rig.events(), (std::vector<std::string>{"jeebjeebKilled", "jeebjeebKilled"}));
}

TEST(JeebjeebLife, GoingBackResetsItTakesTheCaptionDownAndSilencesIt) {
  for (bool caption : {true, false}) {
    FlightRig rig;
    Jeebjeeb_Basic* j = inPlay(rig, 600, 200, Specs::CATEGORY_JEEBJEEB_DEAD);
    j->isDestroyed = true;
    j->newExpression = j->currentExpression = "falling";
    rig.level.caption = caption;
    rig.giveBack(*j);
    EXPECT_TRUE(j->isDisposed);
    EXPECT_FALSE(j->hasJumped);
    EXPECT_FALSE(j->isDestroyed);
    EXPECT_EQ(j->newExpression, "");
    EXPECT_EQ(j->currentExpression, "");
    EXPECT_EQ(j->directionToFace, "");
    EXPECT_EQ(j->walkStartPoint(), 0);
    EXPECT_EQ(j->startingGauge(), 0);
    EXPECT_EQ(j->fixture()->category(), Specs::CATEGORY_JEEBJEEB_START);
    EXPECT_EQ(j->fixture()->mask(), Specs::MASK_WALLS);
    EXPECT_FALSE(j->body()->isEnabled());
    EXPECT_FALSE(j->view()->visible);
    EXPECT_EQ(rig.level.captionTakeDowns, caption ? 1 : 0);
    // Out of use, its skeleton's sounds are not its own any more.
    rig.level.sounds.clear();
    j->jeebjeeb_db_image->armature().play("j_hurt", 1);
    rig.frames_(30);
    EXPECT_TRUE(rig.level.sounds.empty());
  }
}

}  // namespace
