// The storm cloud on a tiny arena: where a storm enters and how it crosses, the tint and the
// running sound's pan, the reaction window, who is caught and how often, the catch delay that
// a creature's return to its pool cancels, and the storm's end (at the far edge, called, or
// called with no storm).
#include <gtest/gtest.h>

#include "engine/audio/SoundManager.h"
#include "engine/display/Quad.h"
#include "game/configs/Specs.h"
#include "game/configs/Utils.h"
#include "game/core/GameEvents.h"
#include "game/elements/Jeebjeeb_Basic.h"
#include "game/elements/StormCloud_Basic.h"
#include "support/FlightRig.h"

namespace {

constexpr double W = Specs::base_screenWidth, H = Specs::base_screenHeight;
constexpr double kCloudHalf = 55;

engine::SoundSource timed(const char* name, double ms) {
  engine::SoundSource s;
  s.name = name;
  s.lengthMs = ms;
  return s;
}

struct StormRig {
  FlightRig flight;
  engine::SoundManager sounds;  // silent: timing only
  engine::Quad tint{float(W), float(H), 0x141C33};
  std::unique_ptr<StormCloud_Basic> cloud;

  StormRig() {
    engine::SoundOptions loop;
    loop.loops = true;
    sounds.addSound("storm_duration", timed("storm_duration", 4000), loop);
    tint.alpha = 0;
    cloud = std::make_unique<StormCloud_Basic>(flight.level, &sounds, 110, H - 100, -75,
                                               100 + (H - 100) / 2);
    cloud->stormAtmosphere = &tint;
    cloud->initialize({});
    flight.level.state.listenTo(GameEvents::plinkCaughtInStorm);
  }
  ~StormRig() { cloud.reset(); }

  // One frame: the cloud's update, then the rig's (creatures, physics, clocks, tweens).
  void frame() {
    if (cloud->updateCallEnabled) cloud->update(1.0 / 60);
    flight.frame();
    cloud->syncView();
    sounds.advance(1000.0 / 60);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  // A storm running `direction`, its cloud's centre moved to x.
  void stormAt(const std::string& direction, double x) {
    cloud->beginStorm(direction);
    cloud->setX(x);
  }
  // A creature in the arena phase of its facing, at rest just ahead of the cloud's leading
  // edge, so that the two meet within a step or two.
  Plinkplink_Basic* creatureAhead(int32_t category = -1) {
    const bool right = cloud->step() > 0;
    const double x = cloud->x() + (right ? 1 : -1) * (kCloudHalf + Plinkplink_Basic::RADIUS - 1);
    const int32_t c = category >= 0 ? category
                      : right       ? Specs::CATEGORY_PLINKPLINK_RBOUND
                                    : Specs::CATEGORY_PLINKPLINK_LBOUND;
    return flight.flying(x, 300, right ? "right" : "left", c);
  }
  int catches() const {
    int n = 0;
    for (const engine::Event& e : flight.level.state.events)
      n += e.type == GameEvents::plinkCaughtInStorm;
    return n;
  }
  int played(const std::string& id) const {
    int n = 0;
    for (const std::string& s : flight.level.sounds) n += s.rfind(id + " ", 0) == 0;
    return n;
  }
};

}  // namespace

TEST(StormCloud, EntersOnItsSideCrossesAt30PxASecondAndTintsTheSky) {
  struct Case {
    const char* direction;
    double startX;
    int step;
  } cases[] = {{"left", W + 75, -1}, {"right", -75, 1}, {"sideways", -75, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.direction);
    StormRig rig;
    EXPECT_FALSE(rig.cloud->inProgress());
    EXPECT_FALSE(rig.cloud->view()->visible);
    rig.cloud->beginStorm(c.direction);
    EXPECT_TRUE(rig.cloud->inProgress());
    EXPECT_TRUE(rig.cloud->view()->visible);
    EXPECT_DOUBLE_EQ(rig.cloud->x(), c.startX);
    ASSERT_TRUE(rig.cloud->stormSound());
    EXPECT_TRUE(rig.cloud->stormSound()->isPlaying());
    EXPECT_DOUBLE_EQ(rig.sounds.volume("storm_duration"), 0.1);
    // 75 px beyond the edge the pan would be 1.11: the sound layer keeps it at the edge.
    rig.frame();
    EXPECT_DOUBLE_EQ(rig.cloud->stormSound()->pan(), -c.step);
    rig.frames(17);  // 0.3 s
    EXPECT_FLOAT_EQ(rig.tint.alpha, 0.75f);
    rig.frames(300 - 18);
    EXPECT_NEAR(rig.cloud->x(), c.startX + c.step * 150, 1.5) << "five seconds on";
    EXPECT_NEAR(rig.cloud->stormSound()->pan(), Utils::soundPan(rig.cloud->x()), 0.01);
  }
}

TEST(StormCloud, CatchesOnlyArenaCreaturesMetInsideItsWindowOncePerCrossing) {
  struct Case {
    const char* what;
    const char* direction;
    double cloudX;
    int32_t category;  // -1: the arena phase of its facing
    bool enemy;
    bool caught;
  } cases[] = {
      {"heading right, mid-stage", "right", 400, -1, false, true},
      {"heading left, mid-stage", "left", 900, -1, false, true},
      {"met 50 px or less from the left edge", "right", 40, -1, false, false},
      {"met 50 px or less from the right edge", "left", W - 40, -1, false, false},
      {"still on its tower", "right", 400, Specs::CATEGORY_PLINKPLINK_START, false, false},
      {"dead", "right", 400, Specs::CATEGORY_PLINKPLINK_DEAD, false, false},
      {"an enemy", "right", 400, -1, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StormRig rig;
    rig.stormAt(c.direction, c.cloudX);
    std::unique_ptr<Jeebjeeb_Basic> enemy;
    Plinkplink_Basic* p = nullptr;
    if (c.enemy) {
      enemy = std::make_unique<Jeebjeeb_Basic>(rig.flight.level);
      enemy->setX(c.cloudX + kCloudHalf + 10);
      enemy->setY(300);
      enemy->body()->setEnabled(true);
      enemy->fixture()->setFilter(uint16_t(Specs::CATEGORY_JEEBJEEB_INSTATE),
                                  uint16_t(Specs::MASK_WALLS_AND_PLINKS));
    } else {
      p = rig.creatureAhead(c.category);
    }
    // 40 steps: the edge cases' cloud is well inside the window by then, still over them.
    int f = 0;
    for (; f < 80 && rig.catches() == 0; ++f) rig.frame();
    EXPECT_EQ(rig.catches(), c.caught ? 1 : 0);
    EXPECT_EQ(rig.played("storm_drench"), c.caught ? 1 : 0);
    if (!c.caught) {
      if (p) EXPECT_FALSE(p->isInStorm);
      continue;
    }
    EXPECT_TRUE(p->isInStorm);
    auto spot = rig.flight.level.state.events.back().data.record<GameEvents::Spot>();
    ASSERT_TRUE(spot);
    // Where it was caught, before this frame's step moved it on.
    EXPECT_NEAR(spot->x, p->x(), 3);
    EXPECT_NEAR(spot->y, p->y(), 6);
    rig.frames(2);
    EXPECT_LT(p->velocity().y, 0) << "thrown up";
    // Not caught again while it stays in the cloud.
    for (; f < 200 && p->isInStorm; ++f) rig.frame();
    EXPECT_EQ(rig.catches(), 1);
  }
}

TEST(StormCloud, TheCatchDelayBelongsToTheCreaturesUse) {
  struct Case {
    const char* what;
    bool disposedBeforeTheDelay;
    bool reusedBeforeTheDelay;
    bool caught;
  } cases[] = {
      {"still flying after 100 ms", false, false, true},
      {"back in its pool within 100 ms", true, false, false},
      {"handed out again within 100 ms", true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StormRig rig;
    rig.stormAt("right", 400);
    Plinkplink_Basic* p = rig.creatureAhead();
    rig.frames(4);  // the contact has begun: the 100 ms delay runs
    if (c.disposedBeforeTheDelay) {
      p->kill = true;
      p->onDispose();
      p->onReturn();
      p->lifetime().renew();
    }
    if (c.reusedBeforeTheDelay) rig.flight.recycle(*p, 85, 325);
    const engine::Vec2 before = p->velocity();
    rig.frames(8);
    EXPECT_EQ(rig.catches(), c.caught ? 1 : 0);
    EXPECT_EQ(p->isInStorm, c.caught);
    if (!c.caught) EXPECT_EQ(p->velocity().y, before.y) << "nobody threw it";
  }
}

TEST(StormCloud, EndsAtTheFarEdgeAndDeactivatesWhenTheTintHasFaded) {
  StormRig rig;
  rig.stormAt("right", W - 20);
  rig.frames(18);
  ASSERT_FLOAT_EQ(rig.tint.alpha, 0.75f);
  int ended = -1;
  for (int f = 0; f < 60 && ended < 0; ++f) {
    rig.frame();
    if (!rig.cloud->updateCallEnabled) ended = f;
  }
  ASSERT_GE(ended, 0) << "past x = W it ends";
  EXPECT_GT(rig.cloud->x(), W);
  EXPECT_EQ(rig.played("storm_cancel"), 1);
  EXPECT_FALSE(rig.cloud->stormSound()->isPlaying());
  EXPECT_FALSE(rig.cloud->beginContactEnabled || rig.cloud->endContactEnabled);
  // Still active (and moving) while the tint fades for 0.3 s; then inactive, where it stopped.
  rig.frames(16);
  EXPECT_TRUE(rig.cloud->inProgress());
  EXPECT_GT(rig.tint.alpha, 0);
  rig.frames(4);
  EXPECT_FLOAT_EQ(rig.tint.alpha, 0);
  EXPECT_FALSE(rig.cloud->inProgress());
  const double x = rig.cloud->x();
  rig.frames(10);
  EXPECT_EQ(rig.cloud->x(), x);
}

TEST(StormCloud, BeginningDuringTheEndingKeepsTheStormAndEndingWithoutOneOnlyClearsTheTint) {
  {
    SCOPED_TRACE("begun again during the ending");
    StormRig rig;
    rig.stormAt("right", 600);
    rig.frames(20);
    rig.cloud->endStorm();
    rig.frames(5);
    rig.cloud->beginStorm("left");
    rig.frames(40);
    EXPECT_TRUE(rig.cloud->inProgress()) << "the pending deactivation was dropped";
    EXPECT_FLOAT_EQ(rig.tint.alpha, 0.75f);
    EXPECT_TRUE(rig.cloud->view()->visible);
    EXPECT_LT(rig.cloud->x(), W + 75);
  }
  {
    SCOPED_TRACE("ended with no storm, after two escapes' tint");
    StormRig rig;
    rig.tint.alpha = 0.5f;
    const double x = rig.cloud->x();
    rig.cloud->endStorm();
    rig.frames(30);
    EXPECT_EQ(rig.played("storm_cancel"), 1);
    EXPECT_FLOAT_EQ(rig.tint.alpha, 0);
    EXPECT_FALSE(rig.cloud->inProgress());
    EXPECT_FALSE(rig.cloud->view()->visible);
    EXPECT_EQ(rig.cloud->x(), x);
  }
}
