// The tower goal sensors, the tower walls and the pit acting on creatures, each on a tiny
// arena with the piece at its place in the arena's geometry.
#include <gtest/gtest.h>

#include "game/configs/Specs.h"
#include "game/elements/Jeebjeeb_Basic.h"
#include "game/elements/Pit.h"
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

constexpr double W = Specs::base_screenWidth;
constexpr double H = Specs::base_screenHeight;
// The body runs from y = 100 to 100 + Hb and is used in three bands of Hb / 3: the roof wall
// centred at Hb / 6 below its top, the window at Hb / 2 and the window wall at 5 * Hb / 6.
constexpr double Hb = H * 460 / 750 - 100;  // the tower body below the top line

// The window sensor of one tower, centred on the middle third of its body.
TowerGoalSensor* window(FlightRig& rig, bool left) {
  // 85 px wide and centred 42.5 px from the stage edge, the sensor covers x from 0 to 85, or W -
  // 85 to W on the right. The start positions in the tests are picked around that inner edge.
  if (left) return rig.add<TowerL_Window>("towerL_window", 85, Hb / 3, 42.5, 100 + Hb / 2);
  return rig.add<TowerR_Window>("towerR_window", 85, Hb / 3, W - 42.5, 100 + Hb / 2);
}

// The category decides the outcome first: 4 scores on the left and 8 on the right, whatever the
// direction. In the opposite tower the creature is sent back only if it moves outward, and
// categories 1 and 2 are ignored in both.
TEST(TowerSensor, GoalTurnBackOrPassByCategoryAndDirection) {
  struct Case {
    const char* what;
    bool leftTower;
    int32_t category;
    double vx;
    const char* colour;
    bool goal;
    bool turnedBack;
  };
  const std::vector<Case> cases = {
      {"left-bound scores on the left", true, 4, -6, "red", true, false},
      {"whatever its direction", true, 4, 3, "red", true, false},
      {"right-bound flying home to the left is sent back", true, 8, -6, "red", false, true},
      {"right-bound passing the left tower outward-free", true, 8, 0.0, "red", false, false},
      {"right-bound scores on the right", false, 8, 6, "red", true, false},
      {"left-bound back at the right is sent back", false, 4, 6, "pink", false, true},
      {"on its tower: ignored", true, 1, -6, "red", false, false},
      {"fallen: ignored", false, 2, 6, "red", false, false},
  };
  for (const Case& c : cases) {
    FlightRig rig;
    rig.level.physics.setGravity({0, 0});
    rig.unlock(c.colour);
    TowerGoalSensor* s = window(rig, c.leftTower);
    const double y = 100 + Hb / 2;
    // A creature flying outward starts beyond the sensor's inner edge and enters it; the others
    // start inside, 60 px from the stage edge, so their contact begins where they stand.
    const double startX = c.leftTower ? (c.vx < 0 ? 130 : 60) : (c.vx > 0 ? W - 130 : W - 60);
    Plinkplink_Basic* p = rig.flying(startX, y, c.category == 8 ? "right" : "left", c.category);
    p->currentType = rig.seams.save().unlocked_plinkplinks.get(c.colour);
    if (c.colour == std::string("pink")) p->fixture()->setDensity(0.007);
    // The case with no sideways speed gets a small downward one, so the creature moves without
    // heading for either side.
    p->setVelocity({c.vx, c.vx == 0 ? 1 : 0});
    rig.frames_(30);
    const auto names = rig.events();
    const bool scored =
        std::find(names.begin(), names.end(), "plinkplinkReachedATower") != names.end();
    EXPECT_EQ(scored, c.goal) << c.what;
    EXPECT_EQ(p->hasReachedGoal, c.goal) << c.what;
    if (c.goal) {
      // The goal has to be the first event sent, and its text is the sensor's name, which tells a
      // listener which tower was reached.
      EXPECT_EQ(rig.level.state.events.front().data.text(), s->name()) << c.what;
      EXPECT_DOUBLE_EQ(p->fixture()->density(), 1) << c.what;
    }
    EXPECT_EQ(p->plinkplink_sprite->alert_wrongWay->visible, c.turnedBack) << c.what;
    if (c.turnedBack) {
      // y grows downward and gravity is off, so a negative y velocity can only come from the
      // sensor's throw.
      EXPECT_LT(p->velocity().y, 0) << c.what;
      EXPECT_EQ(p->velocity().x > 0, c.leftTower) << c.what;  // toward the arena
      EXPECT_EQ(p->plinkplink_sprite->alert_wrongWay->scaleX, c.leftTower ? -1 : 1) << c.what;
    }
  }
}

// Each round puts the creature back at x = 140, outside the sensor, so the second flight is a new
// entry. It scores although the first goal already set hasReachedGoal, and the total of two also
// shows that one stay in the window scores once.
TEST(TowerSensor, EveryGoalEntryScoresAgain) {
  FlightRig rig;
  rig.level.physics.setGravity({0, 0});
  window(rig, true);
  Plinkplink_Basic* p = rig.flying(140, 100 + Hb / 2, "left", 4);
  for (int round = 0; round < 2; ++round) {
    p->setX(140);
    p->setVelocity({-8, 0});
    rig.frames_(40);
  }
  const auto names = rig.events();
  EXPECT_EQ(std::count(names.begin(), names.end(), "plinkplinkReachedATower"), 2);
}

// Leaving on any side clears the tower's jumping flag, so the next creature is not blocked by one
// that fell off. Only leaving toward the arena also sets hasJumped and turns category 1 into the
// bound phase away from that tower: 8 from the left, 4 from the right.
TEST(TowerSensor, LeavingTowardTheArenaSetsOutAndAnyLeavingFreesTheSpot) {
  struct Case {
    const char* what;
    bool leftTower;
    engine::Vec2 v;
    int32_t category;
    bool jumped;
  };
  const std::vector<Case> cases = {
      {"left tower, inward", true, {4, 0}, 8, true},
      {"left tower, outward", true, {-4, 0}, 1, false},
      {"left tower, straight down", true, {0, 6}, 1, false},
      {"right tower, inward", false, {-4, 0}, 4, true},
      {"right tower, outward", false, {4, 0}, 1, false},
  };
  for (const Case& c : cases) {
    FlightRig rig;
    rig.level.physics.setGravity({0, 0});
    TowerGoalSensor* s = window(rig, c.leftTower);
    // Set by hand, since no creature jumps through the usual course here; the test is about the
    // sensor clearing it.
    s->hasJumpingPlinkPlink = true;
    const double x = c.leftTower ? 60 : W - 60;
    Plinkplink_Basic* p = rig.flying(x, 100 + Hb / 2, c.leftTower ? "right" : "left", 1);
    // The contact has to begin before the creature is sent off, or there would be no end of
    // contact to react to.
    rig.frames_(2);  // inside the sensor
    p->setVelocity(c.v);
    rig.frames_(60);
    EXPECT_FALSE(s->hasJumpingPlinkPlink) << c.what;
    EXPECT_EQ(p->category(), c.category) << c.what;
    EXPECT_EQ(p->hasJumped, c.jumped) << c.what;
  }
}

TEST(TowerWall, AScoredCreatureHopsOutAJumpedOneIsHurtAStandingOneIsLeftAlone) {
  struct Case {
    const char* what;
    int32_t category;
    bool goal, jumped;
    double hopX;  // sign of the hop's x velocity (0: none)
    bool hurt;
  };
  // All cases use the same right tower wall, yet the creature of category 4 hops left. The hop's
  // side therefore follows the category, not the wall, and a scored creature in neither bound
  // phase bounces without a sideways hop.
  const std::vector<Case> cases = {
      {"scored on the right", 8, true, true, 1, false},
      {"scored on the left", 4, true, true, -1, false},
      {"scored, neither bound phase", 1, true, true, 0, false},
      {"jumped, not scored", 8, false, true, 0, true},
      {"still on its tower", 1, false, false, 0, false},
  };
  for (const Case& c : cases) {
    FlightRig rig;
    rig.level.physics.setGravity({0, 5});
    rig.add<Wall_Basic>("towerR_windowWall", 100, Hb / 3, W - 50, 100 + 5 * Hb / 6);
    // The wall's top is at 100 + 2 * Hb / 3, so the creature starts with its centre 40 px above it
    // and drops onto it.
    Plinkplink_Basic* p = rig.flying(W - 50, 100 + 2 * Hb / 3 - 40, "right", c.category);
    p->hasReachedGoal = c.goal;
    p->hasJumped = c.jumped;
    p->updateCallEnabled = false;  // no arena step, no rotation: only the wall acts
    p->setVelocity({0, 3});
    rig.frames_(40);
    const auto names = rig.events();
    EXPECT_EQ(std::count(names.begin(), names.end(), "quake") > 0, c.hurt) << c.what;
    EXPECT_EQ(p->newExpression == "gotHurt", c.hurt) << c.what;
    if (c.hurt) {
      EXPECT_EQ(rig.level.state.events.front().data.number(), 5) << c.what;
      // rfind from position 0 is a test for a prefix: the sound's id and the number 1 are fixed,
      // the rest of the entry is left open.
      EXPECT_EQ(rig.level.sounds.back().rfind("plinkplink_wall_hit 1 ", 0), 0u) << c.what;
    }
    if (c.hopX != 0)
      EXPECT_EQ(p->velocity().x > 0, c.hopX > 0) << c.what;
    else
      EXPECT_NEAR(p->velocity().x, 0, 1e-6) << c.what;
    EXPECT_EQ(p->plinkplink_db_image->armature().lastAnimationName() == "c_bounce", c.goal)
        << c.what;
  }
}

// The pit is 10 px high around y = 460, so it spans 455 to 465. One creature comes down from 430
// and is caught; the other rises from 490 and passes through with its category unchanged.
TEST(Pit, CatchesOnlyWhatEntersMovingDown) {
  struct Case {
    double vy;
    bool caught;
  };
  for (const Case& c : {Case{4, true}, Case{-4, false}}) {
    FlightRig rig;
    rig.level.physics.setGravity({0, 0});
    rig.add<Pit>("pit", W, 10, W / 2, 460);
    Plinkplink_Basic* p = rig.flying(600, c.vy > 0 ? 430 : 490, "left", 4);
    p->setVelocity({0, c.vy});
    rig.frames_(30);
    EXPECT_EQ(p->category() == Specs::CATEGORY_PLINKPLINK_DEAD, c.caught) << c.vy;
    // With an empty mask the caught creature collides with nothing more, and the comparison below
    // demands that its fall is reported exactly once.
    EXPECT_EQ(p->fixture()->mask() == Specs::MASK_NOTHING, c.caught) << c.vy;
    const auto names = rig.events();
    EXPECT_EQ(names == std::vector<std::string>{"plinkplinkFell"}, c.caught) << c.vy;
    if (c.caught) EXPECT_EQ(rig.level.state.events.front().data.actor<Plinkplink_Basic>(), p);
  }
}

}  // namespace

namespace {

TEST(TowerSensor, WindowsShowTheirDarkBackdropAcrossTheWholeTower) {
  FlightRig rig;
  for (bool left : {true, false}) {
    TowerGoalSensor* s = window(rig, left);
    auto* view = s->view()->asContainer();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->numChildren(), 1);
    // The bounds are in the view's own coordinates, so the view's position is added to compare
    // them with the stage. The backdrop is 15 px wider than the 85 px sensor.
    engine::Rect r = view->getChildAt(0)->getBounds(view);
    r.x += view->x;
    r.y += view->y;
    // The full 100 px tower width, one band high.
    EXPECT_NEAR(r.x, left ? 0 : W - 100, 1e-3);
    EXPECT_NEAR(r.width, 100, 1e-3);
    EXPECT_NEAR(r.height, Hb / 3, 1e-3);
    EXPECT_NEAR(r.y, 100 + Hb / 3, 1e-3);
    EXPECT_EQ(s->group(), 0);
  }
  // Centred at -150 and 500 high, the roof sensor reaches from y = -400 down to 100, where the
  // tower body starts. No view, a view that is no container and an empty container all count as
  // having no backdrop.
  TowerGoalSensor* roof = rig.add<TowerL_Roof>("towerL_roof", 85, 500, 42.5, -150);
  EXPECT_TRUE(!roof->view() || !roof->view()->asContainer() ||
              roof->view()->asContainer()->numChildren() == 0);
}

}  // namespace

namespace {

// A right-bound creature scoring in the right tower's window stops there, falls onto the wall
// below, hops outward and leaves the stage on the right without ending the run.
TEST(TowerSensor, AScoringCreatureHopsOffItsTowerAndLeavesTheStage) {
  // Gravity is not switched off here as in the other sensor tests, because the creature has to
  // fall from the window onto the wall.
  FlightRig rig;
  rig.unlock("pink");
  window(rig, false);
  rig.add<Wall_Basic>("towerR_windowWall", 100, Hb / 3, W - 50, 100 + 5 * Hb / 6);
  Plinkplink_Basic* p = rig.flying(W - 160, 100 + Hb / 2 - 20, "right", 8);
  p->currentType = rig.seams.save().unlocked_plinkplinks.get("pink");
  p->fixture()->setDensity(0.007);
  p->setVelocity({6, 0});
  // The loop also stops after 600 frames, so kill is checked again below to tell leaving the stage
  // from running out of frames.
  for (int i = 0; i < 600 && !p->kill; ++i) rig.frame();
  const auto names = rig.events();
  // As each new entry scores again, a count of one also means that the hop off the wall does not
  // bring the creature back into the window.
  EXPECT_EQ(std::count(names.begin(), names.end(), "plinkplinkReachedATower"), 1);
  EXPECT_DOUBLE_EQ(p->fixture()->density(), 1);  // restored at the goal
  EXPECT_TRUE(p->kill);
  EXPECT_GT(p->x(), W + 25);
  EXPECT_EQ(std::count(names.begin(), names.end(), "gameOver"), 0);
}

}  // namespace

namespace {

// An enemy at (x, y) in the given phase, its body on and at rest.
Jeebjeeb_Basic* enemy(FlightRig& rig, double x, double y, int32_t category) {
  auto j = std::make_unique<Jeebjeeb_Basic>(rig.level);
  Jeebjeeb_Basic* raw = j.get();
  // The rig takes ownership, so the returned pointer is valid only as long as the rig keeps the
  // object.
  rig.objects.push_back(std::move(j));
  raw->setX(x);
  raw->setY(y);
  raw->body()->setEnabled(true);
  // The mask has to match the phase: on a tower an enemy meets only walls, a dead one nothing, and
  // in the arena walls and creatures.
  raw->fixture()->setFilter(
      uint16_t(category),
      uint16_t(category == Specs::CATEGORY_JEEBJEEB_START  ? Specs::MASK_WALLS
               : category == Specs::CATEGORY_JEEBJEEB_DEAD ? Specs::MASK_NOTHING
                                                           : Specs::MASK_WALLS_AND_PLINKS));
  return raw;
}

TEST(TowerSensor, EnemiesInTheArenaAreThrownBackFromEitherTowerAndSetOutFromTheirSpot) {
  struct Case {
    const char* what;
    bool leftTower;
    int32_t category;
    double vx;
    bool thrownBack;
  };
  // Enemies cannot score, so unlike creatures they are thrown back at any direction: the third
  // case starts inside the sensor, moving slowly inward, and is still thrown. Category 16, still
  // on a tower, is left alone.
  const std::vector<Case> cases = {
      {"arena enemy into the left tower", true, 64, -6, true},
      {"arena enemy into the right tower", false, 64, 6, true},
      {"arena enemy entering whatever its direction", true, 64, 0.5, true},
      {"enemy still on a tower", true, 16, -6, false},
  };
  for (const Case& c : cases) {
    FlightRig rig;
    rig.level.physics.setGravity({0, 0});
    window(rig, c.leftTower);
    const double x = c.leftTower ? (c.vx < 0 ? 130 : 70) : W - 130;
    Jeebjeeb_Basic* j = enemy(rig, x, 100 + Hb / 2, c.category);
    j->body()->setLinearVelocity({c.vx, 0});
    rig.frames_(20);
    const engine::Vec2 v = j->body()->linearVelocity();
    EXPECT_EQ(v.y < -1, c.thrownBack) << c.what;
    if (c.thrownBack) EXPECT_EQ(v.x > 0, c.leftTower) << c.what;
    EXPECT_TRUE(rig.events().empty()) << c.what;  // no alert, no goal
  }
  struct Out {
    const char* what;
    bool leftTower;
    double vx;
    bool setOut;
  };
  // The same rule as for creatures, with the enemies' own flag: any leaving clears it, but only an
  // inward one moves the enemy to category 64 and widens its mask to include creatures.
  for (const Out& c :
       {Out{"left spot, inward", true, 4, true}, Out{"left spot, outward", true, -4, false},
        Out{"right spot, inward", false, -4, true}}) {
    FlightRig rig;
    rig.level.physics.setGravity({0, 0});
    TowerGoalSensor* s = window(rig, c.leftTower);
    s->hasJumpingJeebjeeb = true;
    Jeebjeeb_Basic* j = enemy(rig, c.leftTower ? 60 : W - 60, 100 + Hb / 2, 16);
    rig.frames_(2);
    j->body()->setLinearVelocity({c.vx, 0});
    rig.frames_(60);
    EXPECT_FALSE(s->hasJumpingJeebjeeb) << c.what;
    EXPECT_EQ(j->hasJumped, c.setOut) << c.what;
    EXPECT_EQ(j->fixture()->category(), c.setOut ? 64 : 16) << c.what;
    EXPECT_EQ(j->fixture()->mask(), c.setOut ? Specs::MASK_WALLS_AND_PLINKS : Specs::MASK_WALLS)
        << c.what;
  }
}

TEST(TowerWall, AnEnemyIsOnlyHurtAndOnlyAfterItJumped) {
  for (bool jumped : {true, false}) {
    FlightRig rig;
    rig.level.physics.setGravity({0, 0});
    rig.add<Wall_Basic>("towerL_roofWall", 100, Hb / 3, 50, 100 + Hb / 6);
    // The wall's side is at x = 100, so the enemy hits it from the arena after a short flight to
    // the left.
    Jeebjeeb_Basic* j = enemy(rig, 140, 100 + Hb / 6, 64);
    j->hasJumped = jumped;
    j->body()->setLinearVelocity({-6, 0});
    rig.frames_(20);
    EXPECT_EQ(j->newExpression == "gotHurt", jumped);
    EXPECT_TRUE(rig.events().empty()) << "no shake for an enemy";
    EXPECT_GT(j->body()->linearVelocity().x, 0) << "it bounces off by itself";
  }
}

// The pit treats an enemy by the same downward rule, but its death stays silent, whereas a
// creature's fall is sent as an event.
TEST(Pit, AnEnemyFallingInIsDeadAndNothingIsSent) {
  for (double vy : {4.0, -4.0}) {
    FlightRig rig;
    rig.level.physics.setGravity({0, 0});
    rig.add<Pit>("pit", W, 10, W / 2, 460);
    Jeebjeeb_Basic* j = enemy(rig, 600, vy > 0 ? 430 : 490, 64);
    j->body()->setLinearVelocity({0, vy});
    rig.frames_(30);
    EXPECT_EQ(j->fixture()->category() == Specs::CATEGORY_JEEBJEEB_DEAD, vy > 0) << vy;
    EXPECT_TRUE(rig.events().empty());
  }
}

}  // namespace
