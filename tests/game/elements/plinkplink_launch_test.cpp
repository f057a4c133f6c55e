// The creature's launches on a tiny arena: each is a velocity of 0, then one force for one
// physics step, with the states of the special jumps on top.
#include <gtest/gtest.h>

#include <cmath>

#include "game/configs/Specs.h"
#include "game/core/GameEvents.h"
#include "game/elements/Plinkplink_Basic.h"
#include "game/elements/TowerGoalSensor.h"
#include "game/elements/TowerL_Roof.h"
#include "game/elements/TowerL_Window.h"
#include "game/elements/TowerR_Roof.h"
#include "game/elements/TowerR_Window.h"
#include "game/elements/Wall_Basic.h"
#include "game/sprites/Plinkplink_Basic_InState.h"
#include "support/FlightRig.h"

namespace {

// Checks the creature's launches and contact reactions through its velocity, its state flags and
// the events sent to the level. A test builds a rig, puts the creature in flight or on a tower
// spot, then calls a launch or sets a state flag by hand and lets the rig run. untilStepped()
// takes it to the physics step that spends the launch force, while frame() and frames_() advance
// it by whole frames. Expected launch velocities come from forceFor() by way of dv(), so they
// follow the launch formula instead of repeating fixed numbers. Flags and velocities have to be
// set before the frames that act on them.
constexpr double W = Specs::base_screenWidth;
// The time a launch force acts. It has to match the step the physics world runs with, or the
// velocities predicted by dv() are off by the same ratio.
constexpr double DT = Specs::TIME_STEP;

// The velocity change (m/s) that a force gives the creature in one step.
engine::Vec2 dv(const Plinkplink_Basic& p, engine::Vec2 force) {
  // Taken from the body at the time of the call because the mass is not the same for all colours:
  // a pink creature has a far lower density.
  const double m = p.body()->mass();
  return {force.x / m * DT, force.y / m * DT};
}

// A creature already in its arena phase with gravity off, so a velocity change over a step comes
// from the launch force alone. The default y of 242.5 lies halfway between 25 and 460, where the
// boost is 210, and the tests pass the same height to forceFor().
struct Launched {
  FlightRig rig;
  Plinkplink_Basic* p;
  explicit Launched(const std::string& facing = "right", double y = 242.5) {
    rig.level.physics.setGravity({0, 0});
    p = rig.flying(
        600, y, facing,
        facing == "right" ? Specs::CATEGORY_PLINKPLINK_RBOUND : Specs::CATEGORY_PLINKPLINK_LBOUND);
  }
};

// The last row starts at (4, 6) yet expects the same result as a launch from rest, which shows
// that jump() clears the old velocity first. Two launches before a step clear the velocity twice
// but keep both forces, so the expected change is doubled.
TEST(PlinkplinkLaunch, AForceForOneStepAndLaunchesBeforeAStepAddUp) {
  struct Case {
    const char* what;
    int launches;
    bool moving;
  };
  for (const Case& c : {Case{"one", 1, false}, Case{"two before one step", 2, false},
                        Case{"from a moving start", 1, true}}) {
    Launched l;
    if (c.moving) l.p->setVelocity({4, 6});
    for (int i = 0; i < c.launches; ++i) l.p->jump(-70, 1);
    const engine::Vec2 f = Plinkplink_Basic::forceFor(242.5, -70, 1);
    const engine::Vec2 expected = dv(*l.p, {f.x * c.launches, f.y * c.launches});
    l.rig.untilStepped();
    EXPECT_NEAR(l.p->velocity().x, expected.x, 1e-6) << c.what;
    EXPECT_NEAR(l.p->velocity().y, expected.y, 1e-6) << c.what;
    EXPECT_EQ(l.p->currentExpression, "justJumped") << c.what;
    // The force is spent: the next step changes nothing without gravity.
    const engine::Vec2 after = l.p->velocity();
    // Without this second step, a force left on the body would go unnoticed: it would add the same
    // change again.
    l.rig.untilStepped();
    EXPECT_NEAR(l.p->velocity().x, after.x, 1e-6) << c.what;
    EXPECT_NEAR(l.p->velocity().y, after.y, 1e-6) << c.what;
  }
}

// Walks one creature through the strike's branches, which depend on sideways speed, launch side
// and readiness. Each call relies on the state the previous one left, so the steps cannot be
// reordered.
TEST(PlinkplinkLaunch, StrikeLiftsStraightUpThenDashes) {
  Launched l;
  l.p->setVelocity({3, 1});
  l.p->strikeJump(-70, 1);  // sideways, toward the facing: straight up, strike-ready
  EXPECT_TRUE(l.p->isStrikeReady);
  EXPECT_EQ(l.p->emitterTexture(), "elements_spark_hiss");
  l.rig.untilStepped();
  EXPECT_DOUBLE_EQ(l.p->velocity().x, 0);
  EXPECT_LT(l.p->velocity().y, 0);
  l.p->strikeJump(250, 1);  // against the facing: a whole jump, strike-ready kept
  EXPECT_TRUE(l.p->isStrikeReady);
  EXPECT_FALSE(l.p->isStriking);
  l.rig.untilStepped();
  EXPECT_LT(l.p->velocity().x, 0);
  // Sideways speed back to 0 while strike-ready is still set: together with an angle toward the
  // facing, this is what turns the next strike into a dash.
  l.p->setVelocity({0, 2});
  l.p->strikeJump(-70, 1);  // still, toward the facing, ready: the dash
  EXPECT_TRUE(l.p->isStriking);
  EXPECT_FALSE(l.p->isStrikeReady);
  EXPECT_EQ(l.p->emitterTexture(), "elements_spark_fire");
  EXPECT_EQ(l.rig.level.placed.back(), "flightBlast " + FlightLevel::num(l.p->x()) + " " +
                                           FlightLevel::num(l.p->y()) + " right");
  // The frame lets the update replace the launch motion with the dash velocity of 30 m/s sideways
  // and a slight rise of 0.2 m/s.
  l.rig.frame();
  EXPECT_DOUBLE_EQ(l.p->velocity().x, 30);
  EXPECT_NEAR(l.p->velocity().y, -0.2, 1e-6);
}

// Facing left, 250 degrees points toward the facing, and the creature has no sideways speed, so
// readiness is the one dash condition it lacks. The strike keeps the vertical part of the force,
// 210 * 0.5 * sin 250 = -98.7, and drops the sideways part.
TEST(PlinkplinkLaunch, StillAndNotReadyStrikeOnlyLifts) {
  Launched l("left");
  l.p->strikeJump(250, 0.5);
  EXPECT_TRUE(l.p->isStrikeReady);
  EXPECT_FALSE(l.p->isStriking);
  l.rig.untilStepped();
  EXPECT_DOUBLE_EQ(l.p->velocity().x, 0);
  const engine::Vec2 f = Plinkplink_Basic::forceFor(242.5, 250, 0.5);
  EXPECT_NEAR(l.p->velocity().y, dv(*l.p, f).y, 1e-6);
}

// The creature faces right in all rows, so -70 is toward the facing and dashes for both colours.
// At 250, red makes a plain jump, while pink makes a feather jump: the angle gains 10 degrees to
// 260 and the force shrinks to 0.012 of its size.
TEST(PlinkplinkLaunch, ZoomDashesTowardTheFacingOtherwisePlainOrFeather) {
  struct Case {
    const char* colour;
    double angle;
    bool dash;
    double forceScale;
    double angleUsed;
  };
  const std::vector<Case> cases = {{"red", -70, true, 1, -70},
                                   {"red", 250, false, 1, 250},
                                   {"pink", 250, false, 0.012, 260},
                                   {"pink", -70, true, 1, -70}};
  for (const Case& c : cases) {
    Launched l;
    l.rig.unlock(c.colour);
    // Set directly instead of drawn, so the colour is certain. The lookup needs the unlock above
    // it, since the entry comes from the save's unlocked list.
    l.p->currentType = l.rig.seams.save().unlocked_plinkplinks.get(c.colour);
    l.p->zoom(c.angle, 1);
    EXPECT_EQ(l.p->isStriking, c.dash) << c.colour << " " << c.angle;
    if (c.dash) continue;  // the dash velocity takes over at the next update
    const engine::Vec2 f = Plinkplink_Basic::forceFor(242.5, c.angleUsed, 1);
    const engine::Vec2 e = dv(*l.p, {f.x * c.forceScale, f.y * c.forceScale});
    l.rig.untilStepped();
    EXPECT_NEAR(l.p->velocity().x, e.x, 1e-6) << c.colour << " " << c.angle;
    EXPECT_NEAR(l.p->velocity().y, e.y, 1e-6) << c.colour << " " << c.angle;
  }
}

TEST(PlinkplinkLaunch, TimeJumpStopsTheCreatureThenReleasesTheWholeForce) {
  Launched l;
  l.p->setVelocity({5, 5});
  l.p->timeJump(-70, 1);
  EXPECT_TRUE(l.p->isInSlowMo);
  EXPECT_EQ(l.p->emitterTexture(), "elements_spark_star");
  // Slow motion sets its own velocity at the update, so the 5 m/s from before is gone and the
  // creature drifts at 2 m/s with a slight rise.
  l.rig.frame();
  EXPECT_DOUBLE_EQ(l.p->velocity().x, 2);
  EXPECT_NEAR(l.p->velocity().y, -0.2, 1e-6);
  l.p->timeJump(250, 1);  // from either side: the release
  EXPECT_FALSE(l.p->isInSlowMo);
  EXPECT_EQ(l.p->emitterTexture(), "");
  // The boost depends on height and the creature has drifted for a frame, so the force is worked
  // out from its present y and not from 242.5.
  const engine::Vec2 e = dv(*l.p, Plinkplink_Basic::forceFor(l.p->y(), 250, 1));
  l.rig.untilStepped();
  EXPECT_NEAR(l.p->velocity().x, e.x, 1e-6);

  // A second creature, because the first has already been through slow motion. With 250 degrees
  // against a right facing, the call must not start it.
  Launched against;
  against.p->timeJump(250, 1);  // against the facing, not in slow motion: a plain jump
  EXPECT_FALSE(against.p->isInSlowMo);
}

// Needs gravity, unlike the other launches here: the glide begins when the rise has run out, and
// without a pull downward the arc would have no top.
TEST(PlinkplinkLaunch, SwoopGlidesFromTheTopOfTheArcWithAGrowingPush) {
  Launched l;
  l.rig.level.physics.setGravity({0, 5});
  l.p->swoopJump(-70, 1);
  EXPECT_TRUE(l.p->isSwoopReady);
  const double startY = l.p->y();
  int frames = 0;
  // The limit of 600 frames turns a glide that does not start into a failed assertion below
  // instead of an endless loop.
  while (!l.p->isSwooping && frames < 600) {
    l.rig.frame();
    ++frames;
  }
  ASSERT_TRUE(l.p->isSwooping);
  EXPECT_FALSE(l.p->isSwoopReady);
  // At the top of the arc: risen, and at rest from the glide start.
  EXPECT_LT(l.p->y(), startY - 30);
  EXPECT_GT(frames, 20);
  EXPECT_EQ(l.rig.level.placed.back().rfind("flightBlast ", 0), 0u);
  EXPECT_NEAR(l.p->swoopConstant(), 1.4, 1e-9);  // the glide start's frame pushed once
  for (int i = 0; i < 21; ++i) l.rig.frame();
  EXPECT_GT(l.p->swoopConstant(), 9.8);
  l.rig.frame();
  // From 1.4 to 10.2 in 22 frames is 0.4 a frame on average. The ten frames that follow leave the
  // value at 10.2, so the push stops growing there.
  EXPECT_NEAR(l.p->swoopConstant(), 10.2, 1e-9);
  l.rig.frames_(10);
  EXPECT_NEAR(l.p->swoopConstant(), 10.2, 1e-9);
  EXPECT_GT(l.p->velocity().x, 0);
}

// The tilt brings the launch closer to the horizontal on both sides: -70 becomes -60 facing right,
// and 250 becomes 240 facing left. The force is then cut to 0.012 of its size.
TEST(PlinkplinkLaunch, FeatherTiltsTowardTheFacingAndIsLight) {
  for (const char* facing : {"right", "left"}) {
    Launched l(facing);
    // Cleared by hand so the check after the launch shows that featherJump() itself sets it.
    l.p->hasJumped = false;
    const double angle = std::string(facing) == "right" ? -70 : 250;
    l.p->featherJump(angle, 1);
    EXPECT_TRUE(l.p->hasJumped);
    const engine::Vec2 f =
        Plinkplink_Basic::forceFor(242.5, angle + (std::string(facing) == "right" ? 10 : -10), 1);
    const engine::Vec2 e = dv(*l.p, {f.x * 0.012, f.y * 0.012});
    l.rig.untilStepped();
    EXPECT_NEAR(l.p->velocity().x, e.x, 1e-6) << facing;
    EXPECT_NEAR(l.p->velocity().y, e.y, 1e-6) << facing;
  }
}

// The landing spot is drawn, so thirty seeds are tried, even ones from the left tower and odd ones
// from the right. A creature from the left tower ends in category 8, heading right, and one from
// the right tower in category 4.
TEST(PlinkplinkLaunch, ShadowJumpLeavesItsSpotForTheTopOfTheArena) {
  for (int seed = 1; seed <= 30; ++seed) {
    FlightRig rig{uint64_t(seed)};
    const bool left = seed % 2 == 0;
    const double x = left ? 85 : W - 85;
    // The cast gives both arms of the conditional a common type; pointers to the two window
    // classes would not convert to each other.
    auto* sensor = left ? static_cast<TowerGoalSensor*>(
                              rig.add<TowerL_Window>("towerL_window", 85, 120, 42.5, 220))
                        : rig.add<TowerR_Window>("towerR_window", 85, 120, W - 42.5, 220);
    // Marks the spot as occupied, so the test can see that the jump frees it for the next
    // creature.
    sensor->hasJumpingPlinkPlink = true;
    Plinkplink_Basic* p = rig.place(x, 220);
    // A creature on its starting spot has its body disabled, so it is enabled here before the
    // jump.
    p->body()->setEnabled(true);
    p->shadowJump(0, 0);
    EXPECT_FALSE(sensor->hasJumpingPlinkPlink);
    EXPECT_EQ(p->category(), left ? 8 : 4);
    EXPECT_EQ(p->fixture()->mask(), Specs::MASK_WALLS_AND_JEEBS);
    EXPECT_TRUE(p->hasJumped);
    EXPECT_GE(p->x(), 165);
    EXPECT_LE(p->x(), W - 165);
    EXPECT_GE(p->y(), 0);
    EXPECT_LE(p->y(), 50);
    EXPECT_EQ(p->x(), std::floor(p->x()));
    EXPECT_EQ(p->y(), std::floor(p->y()));
    EXPECT_EQ(p->velocity(), (engine::Vec2{0, 0}));
    EXPECT_EQ(rig.level.placed.back(),
              "puffCloud " + FlightLevel::num(p->x()) + " " + FlightLevel::num(p->y()));
    EXPECT_EQ(rig.level.sounds.back().rfind("plinkplink_teleport 0.75 ", 0), 0u);
  }
}

// The goal counts inside fly() itself, while the events wait for the trying animation. Both state
// flags are set beforehand to show that fly() clears them. The tutorial changes just one thing
// here: the level is also paused for "purrpaw".
TEST(PlinkplinkLaunch, LearningToFlyCountsAtOnceAndRisesAfterTrying) {
  for (bool tutorial : {false, true}) {
    Launched l("left");
    l.rig.level.tutorial = tutorial;
    l.p->isStriking = l.p->isInSlowMo = true;
    l.p->fly();
    EXPECT_EQ(l.rig.seams.save().currentPlinkGoals, 1);
    EXPECT_EQ(l.p->category(), Specs::CATEGORY_PLINKPLINK_DEAD);
    EXPECT_FALSE(l.p->isStriking || l.p->isInSlowMo);
    EXPECT_EQ(l.rig.level.placed.back(), "flightWings 600 242.5");
    EXPECT_TRUE(l.rig.events().empty());
    int frames = 0;
    while (l.rig.events().empty() && frames < 300) {
      l.rig.frame();
      ++frames;
    }
    EXPECT_GT(frames, 20) << "\"c_trying\" plays before the creature rises";
    EXPECT_EQ(l.rig.events(), (std::vector<std::string>{"xpEarned", "plinkplinkFlew"}));
    // Kinematic, so gravity and collisions do not alter the steady rise of 5 m/s.
    EXPECT_EQ(l.p->body()->type(), engine::BodyType::Kinematic);
    EXPECT_NEAR(l.p->velocity().y, -5, 1e-9);
    EXPECT_EQ(l.rig.level.paused,
              tutorial ? std::vector<std::string>{"purrpaw"} : std::vector<std::string>{});
  }
}

// The rise is still pending when the creature is disposed of. Disposal has to cancel it, or a
// recycled creature would send the events of its former life, and the body has to be dynamic again
// for the next launch.
TEST(PlinkplinkLaunch, AFlightEndedByDisposalSendsNothing) {
  Launched l;
  l.p->fly();
  l.p->onDispose();
  l.rig.frames_(120);
  EXPECT_TRUE(l.rig.events().empty());
  EXPECT_EQ(l.p->body()->type(), engine::BodyType::Dynamic);
}

// Contact reactions, in their order, against a wall in the creature's way.
TEST(PlinkplinkContact, AWallEndsDashGlideAndStrikeAndThrowsASlowCreatureBack) {
  struct Case {
    const char* what;
    std::function<void(Plinkplink_Basic&)> arm;
    bool thrownBack;
  };
  const std::vector<Case> cases = {
      {"dash", [](Plinkplink_Basic& p) { p.isStriking = true; }, false},
      {"glide", [](Plinkplink_Basic& p) { p.isSwooping = true; }, false},
      {"strike-ready", [](Plinkplink_Basic& p) { p.isStrikeReady = true; }, false},
      {"slow motion", [](Plinkplink_Basic& p) { p.isInSlowMo = true; }, true},
  };
  for (const Case& c : cases) {
    FlightRig rig;
    rig.level.physics.setGravity({0, 0});
    // The wall is 100 wide around W - 50, so its left face is at W - 100, 40 px to the right of
    // the creature's centre.
    rig.add<Wall_Basic>("towerR_roofWall", 100, 120, W - 50, 160);
    Plinkplink_Basic* p = rig.flying(W - 140, 160, "right", Specs::CATEGORY_PLINKPLINK_RBOUND);
    c.arm(*p);
    // Set after the state flag. In slow motion the update replaces these 8 m/s with 2, which is
    // why that row meets the wall too slowly to be reported.
    p->setVelocity({8, 0});
    int frames = 0;
    while ((p->isStriking || p->isSwooping || p->isStrikeReady || p->isInSlowMo) && frames < 60) {
      rig.frame();
      ++frames;
    }
    EXPECT_LT(frames, 60) << c.what;
    EXPECT_FALSE(p->isStriking || p->isSwooping || p->isStrikeReady || p->isInSlowMo) << c.what;
    // The throw comes 5 ms after the contact, so the loop can end before it has happened. A few
    // more frames let it show in the velocity.
    rig.frames_(4);
    // Thrown up and away from its goal (250 degrees facing right) at gauge 1, 5 ms later.
    EXPECT_EQ(p->velocity().y < -1 && p->velocity().x < 0, c.thrownBack) << c.what;
    // Fast and head-on the bump is reported; slow motion meets the wall at 2 m/s.
    const auto names = rig.events();
    EXPECT_EQ(std::find(names.begin(), names.end(), "stubbed") != names.end(), !c.thrownBack)
        << c.what;
  }
}

TEST(PlinkplinkContact, StubbedOnlyForAFastHitNearTheCentreLine) {
  struct Case {
    engine::Vec2 at, v;
    bool stubbed;
  };
  // A bridge-like floor piece below: a fast fall onto it stubs, a slow one does not; a fast
  // creature grazing a wall's corner side-on does not.
  const std::vector<Case> cases = {
      {{600, 300}, {0, 8}, true}, {{600, 300}, {0, 3}, false}, {{600, 300}, {6, 0.5}, false}};
  for (const Case& c : cases) {
    FlightRig rig;
    rig.level.physics.setGravity({0, 0});
    // The piece is 20 high around y 340, so its top is at y 330, the height expected for the
    // reported spot.
    rig.add<Wall_Basic>("towerL_windowWall", 400, 20, 600, 340);
    Plinkplink_Basic* p = rig.flying(c.at.x, c.at.y, "right", Specs::CATEGORY_PLINKPLINK_RBOUND);
    p->setVelocity(c.v);
    rig.frames_(30);
    const auto names = rig.events();
    const bool stubbed = std::find(names.begin(), names.end(), "stubbed") != names.end();
    EXPECT_EQ(stubbed, c.stubbed) << c.v.x << "," << c.v.y;
    if (!stubbed) continue;
    std::shared_ptr<GameEvents::Spot> spot;
    for (const engine::Event& e : rig.level.state.events)
      if (e.type == "stubbed") spot = e.data.record<GameEvents::Spot>();
    ASSERT_TRUE(spot);
    EXPECT_NEAR(spot->y, 330, 1);
    EXPECT_NEAR(spot->x, 600, 16);
  }
}

}  // namespace

namespace {

// A pickup on the way: a static sensor of the coin category under the pickup's name.
struct Pickup : engine::PhysicsObject {
  // The name is what differs between the two pickups of the dash test; category and shape are the
  // same, so the contact reaction has to tell them by name.
  Pickup(engine::PhysicsWorld& world, const char* name, double x, double y)
      : engine::PhysicsObject(name) {
    engine::BodyDef def;
    def.type = engine::BodyType::Static;
    def.position = {x, y};
    engine::FixtureDef f;
    f.shape = engine::FixtureDef::Shape::Circle;
    f.radius = 20;
    // A sensor reports the touch without blocking the way, so the dash could be ended by the
    // contact reaction but not by a collision.
    f.sensor = true;
    f.category = uint16_t(Specs::CATEGORY_GOLDCOIN);
    f.mask = uint16_t(Specs::MASK_WALLS_AND_PLINKS);
    def.fixtures.push_back(f);
    createBody(world, def);
  }
};

TEST(PlinkplinkContact, ADashGoesOnThroughItemsAndCoins) {
  for (const char* name : {"goldcoin", "item"}) {
    FlightRig rig;
    rig.level.physics.setGravity({0, 0});
    rig.add<Pickup>(name, 700.0, 200.0);
    Plinkplink_Basic* p = rig.flying(600, 200, "right", Specs::CATEGORY_PLINKPLINK_RBOUND);
    p->isStriking = true;
    rig.frames_(20);  // 30 m/s: through the pickup and on
    EXPECT_TRUE(p->isStriking) << name;
    EXPECT_GT(p->x(), 760) << name;
  }
}

// Contact normally ends slow motion with a throw back, 5 ms later. The goal window is the
// exception: the flag is cleared too, but the velocity must still be zero after 40 frames, so a
// late throw would be caught.
TEST(PlinkplinkContact, ACreatureInSlowMotionReachingItsGoalIsNotThrownBack) {
  FlightRig rig;
  rig.level.physics.setGravity({0, 0});
  rig.add<TowerR_Window>("towerR_window", 85, 120, W - 42.5, 220);
  Plinkplink_Basic* p = rig.flying(W - 110, 220, "right", Specs::CATEGORY_PLINKPLINK_RBOUND);
  p->isInSlowMo = true;
  rig.frames_(40);
  EXPECT_TRUE(p->hasReachedGoal);
  EXPECT_FALSE(p->isInSlowMo);
  EXPECT_NEAR(p->velocity().x, 0, 1e-6);
  EXPECT_NEAR(p->velocity().y, 0, 1e-6);
}

// Two things make a hit wrong: a heading against the facing, and a boost that belongs to the other
// side. The last row moves left as it faces, like the third, and differs from it in the boost
// alone.
TEST(PlinkplinkUpdate, AKnightsHitAgainstTheFacingShowsTheWrongWay) {
  struct Case {
    const char* facing;
    const char* boost;
    double vx;
    bool wrongWay;
  };
  const std::vector<Case> cases = {{"right", "bunntailBoosted", 3, false},
                                   {"right", "bunntailBoosted", -3, true},
                                   {"left", "purrpawBoosted", -3, false},
                                   {"left", "purrpawBoosted", 3, true},
                                   {"left", "bunntailBoosted", -3, true}};
  for (const Case& c : cases) {
    FlightRig rig;
    rig.level.physics.setGravity({0, 0});
    Plinkplink_Basic* p = rig.flying(600, 200, c.facing, std::string(c.facing) == "right" ? 8 : 4);
    p->setVelocity({c.vx, -1});
    // Stands in for the knight's hit, which is not played out here; the update picks up the new
    // expression and decides whether to show it or "wrongWay".
    p->newExpression = c.boost;
    rig.frames_(2);
    EXPECT_EQ(p->currentExpression, c.wrongWay ? "wrongWay" : c.boost) << c.facing << c.vx;
    EXPECT_EQ(p->plinkplink_sprite->alert_wrongWay->visible, c.wrongWay) << c.facing << c.vx;
    const std::string anim = p->plinkplink_db_image->armature().lastAnimationName();
    if (!c.wrongWay) EXPECT_EQ(anim, "c_fly_ascend");
    // It stays so until the next launch.
    rig.frames_(10);
    EXPECT_EQ(p->currentExpression, c.wrongWay ? "wrongWay" : c.boost);
    p->jump(-70, 1);
    rig.frame();
    EXPECT_EQ(p->currentExpression, "justJumped");
  }
}

}  // namespace
