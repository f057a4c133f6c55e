// The jeebomb over the drawbridge on a tiny arena: its start and sinking speed, arming below
// y 75, lighting by what may light it, the 0.4 s hang, the explosion on a whole or a collapsed
// section, the unlit bomb's way through the bridge, and a clean next use.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/display/Image.h"
#include "engine/framework/Engine.h"
#include "engine/render/NullRenderer.h"
#include "game/configs/Specs.h"
#include "game/core/GameEvents.h"
#include "game/elements/DrawBridge_Basic.h"
#include "game/elements/Jeebjeeb_Basic.h"
#include "game/elements/Jeebomb.h"
#include "game/managers/GamePlayManager.h"
#include "support/FlightRig.h"

namespace {

constexpr double W = Specs::base_screenWidth, H = Specs::base_screenHeight;
// The level's bridge: ten sections over the arena, its top at y 400.
constexpr double kBridgeY = 410, kBridgeH = 20, kBridgeTop = kBridgeY - kBridgeH / 2;

struct BombRig {
  FlightRig flight;
  engine::NullRenderer renderer;
  engine::Engine eng{renderer};
  std::unique_ptr<DrawBridge_Basic> bridge;
  std::unique_ptr<Jeebomb> bomb;
  std::unique_ptr<Jeebjeeb_Basic> enemy;
  int returned = 0;

  explicit BombRig(uint64_t seed = 1) : flight(seed) {
    PlinkPlink::engine = &eng;
    flight.level.state.listenTo(GameEvents::quake);
    bridge = std::make_unique<DrawBridge_Basic>(flight.level.physics, "drawBridge", W - 200,
                                                kBridgeH, W / 2, kBridgeY);
    bridge->initialize({});
    for (DrawBridge_Section* s : bridge->sections_array) s->attachClock(flight.level.clock);
    PlinkPlink::currentState = &flight.level.state;
    bomb = std::make_unique<Jeebomb>(flight.level);
    bomb->drawBridge = bridge.get();
    handOut();
  }
  ~BombRig() {
    bomb.reset();
    enemy.reset();
    bridge.reset();
    PlinkPlink::engine = nullptr;
  }

  // As the pool does: the body on, initialize, onRecycle.
  void handOut() {
    bomb->kill = false;
    bomb->body()->setEnabled(true);
    bomb->initialize({});
    bomb->onRecycle();
  }
  // As the pool does at its next update once the kill flag is up.
  void giveBack() {
    bomb->onDispose();
    bomb->onReturn();
    bomb->lifetime().renew();
    ++returned;
  }
  // One frame: the bomb's update, then the rig's frame (creatures, physics, clocks), the
  // bridge's timers, and the pool's take-back of a killed bomb.
  void frame() {
    if (bomb->kill) giveBack();
    if (bomb->updateCallEnabled && bomb->body()->isEnabled()) bomb->update(1.0 / 60);
    if (enemy) enemy->syncView();
    flight.frame();
    bomb->syncView();
    eng.timers().fireDue(double(flight.frames) * 1000 / 60);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  // The bomb moved to (x, y), its phase and motion as they are.
  void put(double x, double y) {
    bomb->setX(x);
    bomb->setY(y);
  }
  // Frames until the bomb is armed (at most `max`).
  bool untilArmed(int max = 400) {
    for (int i = 0; i < max && !bomb->isArmed(); ++i) frame();
    return bomb->isArmed();
  }
  // A creature heading right, just under the bomb and rising into it.
  Plinkplink_Basic* creatureUnder(int32_t category, int32_t mask) {
    Plinkplink_Basic* p =
        flight.flying(bomb->x(), bomb->y() + Jeebomb::SIZE / 2 + Plinkplink_Basic::RADIUS + 4,
                      "right", Specs::CATEGORY_PLINKPLINK_RBOUND);
    p->setFilter(category, mask);
    p->setVelocity({0, -4});
    return p;
  }
  // An enemy in the arena phase rising into the bomb.
  void enemyUnder() {
    enemy = std::make_unique<Jeebjeeb_Basic>(flight.level);
    enemy->setX(bomb->x());
    enemy->setY(bomb->y() + Jeebomb::SIZE / 2 + 15 + 4);
    enemy->body()->setEnabled(true);
    enemy->fixture()->setFilter(uint16_t(Specs::CATEGORY_JEEBJEEB_INSTATE),
                                uint16_t(Specs::MASK_WALLS_AND_PLINKS));
    enemy->body()->setLinearVelocity({0, -4});
  }
  // The bomb lit by a creature at (x, just armed).
  void lightAt(double x) {
    put(x, 74);
    EXPECT_TRUE(untilArmed());
    creatureUnder(Specs::CATEGORY_PLINKPLINK_RBOUND, Specs::MASK_WALLS_AND_JEEBS);
    for (int i = 0; i < 30 && !bomb->isLit(); ++i) frame();
    EXPECT_TRUE(bomb->isLit());
  }
  std::vector<double> quakes() const {
    std::vector<double> out;
    for (const engine::Event& e : flight.level.state.events)
      if (e.type == GameEvents::quake) out.push_back(e.data.number());
    return out;
  }
  bool played(const std::string& id) const {
    for (const std::string& s : flight.level.sounds)
      if (s.rfind(id + " ", 0) == 0) return true;
    return false;
  }
  float alpha() const { return bomb->view()->alpha; }
};

}  // namespace

TEST(Jeebomb, StartsAboveTheArenaAndSinksAt22Point5PxASecond) {
  std::set<double> xs;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    BombRig rig(seed);
    const double x = rig.bomb->x();
    EXPECT_EQ(x, std::floor(x)) << "a whole pixel";
    EXPECT_GE(x, 180);
    EXPECT_LE(x, W - 180);
    xs.insert(x);
    EXPECT_EQ(rig.bomb->y(), -100);
    EXPECT_EQ(rig.bomb->category(), Specs::CATEGORY_NOTHING);
    EXPECT_FLOAT_EQ(rig.alpha(), 0.5f);
    if (seed == 1) {
      rig.frames(120);
      EXPECT_NEAR(rig.bomb->y(), -100 + 2 * 22.5, 1) << "two seconds";
      EXPECT_NEAR(rig.bomb->x(), x, 1e-3);
    }
  }
  EXPECT_GT(xs.size(), 20u) << "the start is drawn";
}

TEST(Jeebomb, ArmsOnceBelowY75) {
  BombRig rig;
  rig.put(600, 70);
  struct Seen {
    double y;
    int32_t category;
    float alpha;
  };
  std::vector<Seen> seen;
  for (int i = 0; i < 24; ++i) {
    rig.frame();
    seen.push_back({rig.bomb->y(), rig.bomb->category(), rig.alpha()});
  }
  bool armedSeen = false;
  for (const Seen& s : seen) {
    SCOPED_TRACE(s.y);
    // The update reads y before the step moves it: a frame's phase follows the y it began with.
    if (s.y <= 75) {
      EXPECT_NE(s.category, Specs::CATEGORY_JEEBOMB_LIT);
    }
    if (s.y > 76) {
      EXPECT_EQ(s.category, Specs::CATEGORY_JEEBOMB);
      EXPECT_FLOAT_EQ(s.alpha, 1);
      armedSeen = true;
    }
  }
  EXPECT_TRUE(armedSeen);
  EXPECT_EQ(rig.bomb->fixture()->mask(), Specs::MASK_WALLS_PLINKS_AND_JEEBS);
}

TEST(Jeebomb, LitOnlyByACreatureOrEnemyInTheArenaOnceArmed) {
  struct Case {
    const char* what;
    double y;  // where the bomb hangs when the bump comes
    bool enemy;
    int32_t category, mask;  // the creature's phase
    bool lights;
  } cases[] = {
      {"creature heading right", 200, false, Specs::CATEGORY_PLINKPLINK_RBOUND,
       Specs::MASK_WALLS_AND_JEEBS, true},
      {"creature heading left", 200, false, Specs::CATEGORY_PLINKPLINK_LBOUND,
       Specs::MASK_WALLS_AND_JEEBS, true},
      {"enemy in the arena", 200, true, 0, 0, true},
      {"dead creature", 200, false, Specs::CATEGORY_PLINKPLINK_DEAD, Specs::MASK_NOTHING, false},
      {"creature before the arming line", 40, false, Specs::CATEGORY_PLINKPLINK_RBOUND,
       Specs::MASK_WALLS_AND_JEEBS, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BombRig rig;
    rig.put(600, c.y);
    rig.frames(2);  // armed where it is below the line
    const double y0 = rig.bomb->y();
    if (c.enemy)
      rig.enemyUnder();
    else
      rig.creatureUnder(c.category, c.mask);
    rig.frames(16);
    EXPECT_EQ(rig.bomb->isLit(), c.lights);
    EXPECT_EQ(rig.played("jeebomb_light_fuse"), c.lights);
    if (c.lights) {
      EXPECT_EQ(rig.bomb->category(), Specs::CATEGORY_JEEBOMB_LIT);
      EXPECT_EQ(rig.bomb->fixture()->mask(), Specs::MASK_WALLS);
      EXPECT_NEAR(rig.bomb->y(), y0, 10) << "it hangs where it was touched";
      ASSERT_TRUE(rig.bomb->spark_emitter);
      EXPECT_TRUE(rig.bomb->spark_emitter->system().isEmitting()) << "the fuse burns";
    } else {
      EXPECT_GT(rig.bomb->y(), y0 + 5) << "it sinks on (0.75 px a step)";
      EXPECT_NE(rig.bomb->category(), Specs::CATEGORY_JEEBOMB_LIT);
    }
  }
}

TEST(Jeebomb, HangsPulsingForFourTenthsOfASecondThenFalls) {
  BombRig rig;
  rig.lightAt(600);
  const double y0 = rig.bomb->y();
  std::vector<float> scales;
  int hung = 0;
  for (; hung < 60 && rig.bomb->y() == y0; ++hung) {
    rig.frame();
    scales.push_back(rig.bomb->jeebomb_image->scaleX);
    if (rig.bomb->y() == y0) EXPECT_EQ(rig.bomb->body()->linearVelocity().y, 0);
  }
  // 0.4 s is 24 frames; it moves at the first physics step (every second frame) once dynamic.
  EXPECT_GE(hung, 24);
  EXPECT_LE(hung, 27);
  EXPECT_EQ(rig.bomb->body()->type(), engine::BodyType::Dynamic);
  int peaks = 0;
  for (size_t i = 1; i + 1 < scales.size(); ++i) {
    EXPECT_GE(scales[i], 1.f);
    EXPECT_LE(scales[i], 1.2f + 1e-6f);
    if (scales[i] > 1.19f && scales[i] >= scales[i - 1] && scales[i] > scales[i + 1]) ++peaks;
  }
  EXPECT_EQ(peaks, 2) << "1, 1.2, 1, 1.2, 1";
  EXPECT_FLOAT_EQ(scales.back(), 1);
  rig.frames(20);
  EXPECT_GT(rig.bomb->y(), y0 + 10) << "it falls";
}

TEST(Jeebomb, ALitBombExplodesOnAWholeOrACollapsedSection) {
  struct Case {
    const char* what;
    bool collapsed;
  } cases[] = {{"whole section", false}, {"collapsed section", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BombRig rig;
    // Section 5 (a deck) spans x 553.4 to 666.8 on the level's bridge.
    DrawBridge_Section& s = *rig.bridge->sections_array[4];
    const double x = W / 2 - 50;
    if (c.collapsed) {
      s.collapse();
      rig.frames(2);  // its fixture becomes a sensor 10 ms later
      ASSERT_TRUE(s.fixture->isSensor());
    }
    rig.flight.level.state.events.clear();
    rig.lightAt(x);
    int frames = 0;
    for (; frames < 200 && !rig.bomb->hasExploded(); ++frames) rig.frame();
    ASSERT_TRUE(rig.bomb->hasExploded()) << "it never fell through";
    EXPECT_NEAR(rig.bomb->y() + Jeebomb::SIZE / 2, kBridgeTop, 12) << "on the bridge";
    EXPECT_EQ(rig.bomb->category(), Specs::CATEGORY_NOTHING);
    EXPECT_TRUE(s.hasCollapsed()) << "one blast breaks a whole section";
    EXPECT_TRUE(rig.played("jeebomb_explode"));
    const std::vector<double> q = rig.quakes();
    EXPECT_EQ(std::count(q.begin(), q.end(), 25.0), c.collapsed ? 0 : 1);
    // It stays where it hit, inert, until its burst is over; then it goes back to its pool.
    const double yHit = rig.bomb->y();
    for (int i = 0; i < 60 && rig.returned == 0; ++i) {
      rig.frame();
      EXPECT_NEAR(rig.bomb->y(), yHit, 1e-6);
      EXPECT_EQ(rig.bomb->category(), Specs::CATEGORY_NOTHING);
    }
    EXPECT_EQ(rig.returned, 1) << "the burst ends the bomb";
  }
}

TEST(Jeebomb, AnUnlitBombPassesThroughTheBridgeDimmedAndLeavesBelowTheStage) {
  BombRig rig;
  rig.put(600, kBridgeTop - Jeebomb::SIZE / 2 - 3);
  ASSERT_TRUE(rig.untilArmed(4));
  EXPECT_FLOAT_EQ(rig.alpha(), 1);
  rig.frames(12);  // its bottom passes the bridge top
  EXPECT_FLOAT_EQ(rig.alpha(), 0.5f);
  EXPECT_EQ(rig.bomb->category(), Specs::CATEGORY_NOTHING);
  EXPECT_FALSE(rig.bomb->beginContactEnabled);
  rig.put(600, H - 2);
  for (int i = 0; i < 20 && rig.returned == 0; ++i) {
    EXPECT_FLOAT_EQ(rig.alpha(), 0.5f);
    rig.frame();
  }
  EXPECT_EQ(rig.returned, 1);
  EXPECT_TRUE(rig.quakes().empty()) << "no harm done";
  EXPECT_FALSE(rig.played("jeebomb_explode"));
}

TEST(Jeebomb, AnExplodedBombStaysInertAndItsNextUseStartsClean) {
  BombRig rig;
  rig.put(600, kBridgeTop - Jeebomb::SIZE / 2 - 30);
  ASSERT_TRUE(rig.untilArmed(4));
  rig.bomb->explode();
  // Still above the bridge line and below the arming line: never armed again.
  for (int i = 0; i < 6; ++i) {
    rig.frame();
    if (rig.returned) break;
    EXPECT_EQ(rig.bomb->category(), Specs::CATEGORY_NOTHING);
    EXPECT_FALSE(rig.bomb->isArmed());
  }
  for (int i = 0; i < 60 && rig.returned == 0; ++i) rig.frame();
  ASSERT_EQ(rig.returned, 1);
  rig.handOut();
  EXPECT_FALSE(rig.bomb->isLit() || rig.bomb->isArmed() || rig.bomb->hasExploded());
  EXPECT_EQ(rig.bomb->category(), Specs::CATEGORY_NOTHING);
  EXPECT_EQ(rig.bomb->body()->type(), engine::BodyType::Kinematic);
  EXPECT_FLOAT_EQ(rig.alpha(), 0.5f);
  EXPECT_FLOAT_EQ(rig.bomb->jeebomb_image->scaleX, 1);
  EXPECT_FLOAT_EQ(rig.bomb->jeebomb_image->alpha, 1);
  ASSERT_TRUE(rig.bomb->explosion_emitter && rig.bomb->spark_emitter);
  EXPECT_EQ(rig.bomb->explosion_emitter->system().numParticles(), 0u);
  EXPECT_FALSE(rig.bomb->spark_emitter->system().isEmitting());
  rig.frames(60);
  EXPECT_NEAR(rig.bomb->y(), -100 + 22.5, 1) << "sinking again";
  EXPECT_EQ(rig.returned, 1) << "no burst left over from the last use";
}
