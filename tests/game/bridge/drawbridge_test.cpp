// The drawbridge on a tiny physics world: what landings cost its sections, the slow-landing
// stop, the hanging spans, the repair strings, the strengthening limits and the sections'
// cracks, collapse timer and repair.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/framework/Engine.h"
#include "engine/render/NullRenderer.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "game/configs/Specs.h"
#include "game/core/GameEvents.h"
#include "game/elements/DrawBridge_Basic.h"
#include "game/elements/Plinkplink_Basic.h"
#include "game/managers/GamePlayManager.h"
#include "support/FlightRig.h"

namespace {

constexpr double kBridgeX = 667, kBridgeY = 470, kBridgeW = 500, kBridgeH = 20;

// A section armature with the damage slots and displays the sections look for, and the four
// animations they play ("repair" lasts 2 frames at 24 a second).
nlohmann::json sectionArmature(const std::string& name, std::vector<std::string> slots,
                               int cracks) {
  nlohmann::json arm = {{"name", name}, {"bones", {{{"name", "root"}}}}};
  for (const std::string& slot : slots) {
    const std::string base = name == "pillar" ? slot : name + "_" + slot;
    nlohmann::json displays = nlohmann::json::array();
    for (int c = 0; c <= cracks; ++c)
      displays.push_back(
          {{"type", "image"}, {"name", c == 0 ? base : base + "_crack" + std::to_string(c)}});
    arm["slots"].push_back({{"name", slot}, {"bone", "root"}, {"displays", displays}});
  }
  for (const char* a : {"base", "tremble", "collapse"})
    arm["animations"].push_back({{"name", a}, {"duration", 4}});
  arm["animations"].push_back({{"name", "repair"}, {"duration", 2}});
  return arm;
}

struct BridgeRig {
  FlightRig flight;
  GameSeams& seams = flight.seams;
  engine::NullRenderer renderer;
  engine::Engine eng{renderer};
  engine::SkeletonFactory factory;
  engine::WorldClock clock;
  engine::PhysicsWorld& world = flight.level.physics;
  std::unique_ptr<DrawBridge_Basic> bridge;
  std::vector<Plinkplink_Basic*> plinks;
  double now = 0;

  explicit BridgeRig(bool withArt = true, uint64_t seed = 1) : flight(seed) {
    PlinkPlink::engine = &eng;
    PlinkPlink::dbFactory = nullptr;
    if (withArt) {
      nlohmann::json data = {{"name", "elements"}, {"frameRate", 24}};
      data["armatures"] = {sectionArmature("deckL", {"brickL", "brickR"}, 3),
                           sectionArmature("deckR", {"brickL", "brickR"}, 3),
                           sectionArmature("pillar", {"pillar"}, 2)};
      factory.addSkeletonData(engine::SkeletonData::parse(data, "test"), "elements");
      PlinkPlink::dbFactory = &factory;
    }
    seams.state.listenTo(GameEvents::quake);
    bridge = std::make_unique<DrawBridge_Basic>(world, "drawBridge", kBridgeW, kBridgeH, kBridgeX,
                                                kBridgeY);
    bridge->initialize({});
    for (DrawBridge_Section* s : bridge->sections_array) s->attachClock(clock);
  }
  ~BridgeRig() {
    bridge.reset();
    PlinkPlink::engine = nullptr;
    PlinkPlink::dbFactory = &flight.factory;
    GamePlayManager::tutorial_inSession = false;
  }

  DrawBridge_Section& section(int i) { return *bridge->sections_array[size_t(i)]; }

  // A creature in flight, just touching the top of section i, moving down at vy m/s.
  Plinkplink_Basic& creatureOn(int i, double vy) {
    const double x = kBridgeX - kBridgeW / 2 + bridge->section_width * (i + 0.5);
    Plinkplink_Basic* p = flight.flying(x, kBridgeY - kBridgeH / 2 - 14.9, "right",
                                        Specs::CATEGORY_PLINKPLINK_RBOUND);
    p->setVelocity({0, vy});
    plinks.push_back(p);
    return *p;
  }
  // Takes the creatures of the last landing out of the arena.
  void clearCreatures() {
    for (Plinkplink_Basic* p : plinks) p->body()->setEnabled(false);
    plinks.clear();
  }
  // One physics step, with the timers due after `ms` more.
  void step(double ms = 1000.0 / 30) {
    world.step();
    now += ms;
    eng.timers().fireDue(now);
  }
  void animate(double seconds) { clock.advanceTime(seconds); }
  std::vector<double> quakes() const {
    std::vector<double> out;
    for (const engine::Event& e : seams.state.events) out.push_back(e.data.number());
    return out;
  }
  void collapse(std::initializer_list<int> which) {
    for (int i : which) section(i).collapse();
  }
};

}  // namespace

TEST(DrawBridge, LandingsWearTheirSection) {
  // A normal creature weighs pi * 0.5^2 kg: a hard landing costs ten times that.
  struct Case {
    double vy;
    int landings;
    bool collapses;
    std::vector<double> quakes;
  } cases[] = {
      {12, 1, true, {10, 10}},  // the collapse's quake, then the landing's
      {10, 6, false, {}},       // 6 x 0.785 leaves 0.29 of the 5
      {10, 7, true, {10}},      // the seventh breaks it
      {1.5, 7, true, {10}},
  };
  for (const Case& c : cases) {
    BridgeRig rig;
    for (int n = 0; n < c.landings; ++n) {
      rig.creatureOn(4, c.vy);
      rig.step();
      rig.clearCreatures();
      rig.step();
    }
    SCOPED_TRACE(testing::Message() << "vy " << c.vy << " x" << c.landings);
    EXPECT_EQ(rig.section(4).hasCollapsed(), c.collapses);
    EXPECT_EQ(rig.quakes(), c.quakes);
    if (!c.collapses) EXPECT_NEAR(rig.section(4).life_gauge, 5 - c.landings * 0.785398, 1e-4);
    for (int other : {3, 5}) EXPECT_FALSE(rig.section(other).hasCollapsed());
  }
}

TEST(DrawBridge, OnlySlowLandingsAreStoppedAndBounced) {
  struct Case {
    double vy;
    bool stopped;
  } cases[] = {{0.3, true}, {0.0, false}, {0.5, false}, {1.5, false}, {0.0001, true}};
  for (const Case& c : cases) {
    BridgeRig rig;
    Plinkplink_Basic& p = rig.creatureOn(2, c.vy);
    rig.step();
    const double vyAfter = p.body()->linearVelocity().y;
    SCOPED_TRACE(c.vy);
    EXPECT_LT(rig.section(2).life_gauge, 5) << "every touch costs the body's mass";
    if (c.stopped)
      EXPECT_LT(vyAfter, -1.0) << "stopped, then bounced up by 1 N s";
    else
      EXPECT_GE(vyAfter, -0.5) << "no bounce outside the slow band";
  }
}

TEST(DrawBridge, TutorialTouchesCostNothing) {
  BridgeRig rig;
  GamePlayManager::tutorial_inSession = true;
  rig.creatureOn(4, 12);
  rig.step();
  EXPECT_FALSE(rig.section(4).hasCollapsed());
  EXPECT_EQ(rig.section(4).life_gauge, 5);
  EXPECT_TRUE(rig.quakes().empty());
}

TEST(DrawBridge, DeadCreaturesFallThrough) {
  BridgeRig rig;
  Plinkplink_Basic& p = rig.creatureOn(4, 2);
  p.setFilter(Specs::CATEGORY_PLINKPLINK_DEAD, Specs::MASK_EVERYTHING);
  const double y0 = p.body()->position().y;
  for (int i = 0; i < 10; ++i) rig.step();
  EXPECT_GT(p.body()->position().y, y0 + 20);
}

TEST(DrawBridge, CollapsedSectionsLetBodiesThroughTenMillisecondsLater) {
  BridgeRig rig;
  rig.section(5).collapse();
  EXPECT_TRUE(rig.section(5).hasCollapsed());
  EXPECT_FALSE(rig.section(5).fixture->isSensor()) << "still carries for 10 ms";
  rig.eng.timers().fireDue(rig.now + 9);
  EXPECT_FALSE(rig.section(5).fixture->isSensor());
  rig.eng.timers().fireDue(rig.now + 10);
  EXPECT_TRUE(rig.section(5).fixture->isSensor());
  // A collapse just before the bridge goes leaves no timer behind.
  rig.section(6).collapse();
  rig.bridge.reset();
  rig.eng.timers().fireDue(rig.now + 20);
}

TEST(DrawBridge, HangingDecksComeDown) {
  struct Case {
    std::vector<int> felled;
    std::vector<int> down;  // every collapsed section afterwards
  } cases[] = {
      {{0, 3}, {0, 1, 2, 3}},  // a span without its pillars
      {{3, 5}, {3, 4, 5}},     // a deck between two fallen neighbours
      {{6, 9}, {6, 7, 8, 9}},
      {{0, 6}, {0, 6}},  // pillars of different spans
      {{3, 6, 0}, {0, 1, 2, 3, 4, 5, 6}},
  };
  for (const Case& c : cases) {
    BridgeRig rig;
    for (int i : c.felled) rig.section(i).collapse();
    std::vector<int> down;
    for (int i = 0; i < 10; ++i)
      if (rig.section(i).hasCollapsed()) down.push_back(i);
    EXPECT_EQ(down, c.down) << testing::PrintToString(c.felled);
  }
}

TEST(DrawBridge, SectionsUnderRepairStillCountAsDown) {
  BridgeRig rig;
  rig.collapse({3, 5});  // deck 4 comes down with them
  rig.bridge->repairSections("fullRestore");
  // The deck that came down with them is rebuilt with them.
  for (int i : {3, 4, 5}) EXPECT_TRUE(rig.section(i).isRestoring()) << i;
  rig.animate(0.2);
  for (int i : {3, 4, 5}) EXPECT_FALSE(rig.section(i).hasCollapsed()) << i;
  // A standing deck whose span's pillars are both under repair is trembled just after its full
  // repair.
  BridgeRig rig2;
  rig2.collapse({0, 3});
  rig2.section(1).restore();  // decks 1 and 2 came down; 1 is already being rebuilt
  rig2.animate(0.2);          // ...and whole again, while pillars 0 and 3 still lie
  ASSERT_FALSE(rig2.section(1).hasCollapsed());
  rig2.bridge->repairSections("fullRestore");
  EXPECT_TRUE(rig2.section(0).isRestoring());
  EXPECT_TRUE(rig2.section(1).hasCollapsed()) << "fully repaired, then brought down by the span";
}

TEST(DrawBridge, RepairStrings) {
  struct Case {
    const char* text;
    std::vector<int> felled;
    int restoring;  // sections set under repair by the call
  } cases[] = {
      {"40", {1, 7}, 2},
      {"10", {}, 0},
      {"section5", {1, 7}, 0},
      {"100", {1, 7}, 2},
      {"fullRestore", {1, 7}, 2},
      {"onlyCollapsed", {1, 4, 7}, 3},
      {"10", {1, 4, 7}, 1},
      {"90", {1, 4, 7}, 3},
      {"15", {1, 7}, 0},
      {"section1", {1}, 0},
      {"", {1}, 0},
      {"0", {1}, 0},
  };
  for (const Case& c : cases) {
    BridgeRig rig;
    for (int i : c.felled) rig.section(i).collapse();
    for (int i = 0; i < 10; ++i)
      if (!rig.section(i).hasCollapsed()) rig.section(i).tremble(1);
    rig.bridge->repairSections(c.text);
    int restoring = 0;
    for (int i = 0; i < 10; ++i) restoring += rig.section(i).isRestoring();
    SCOPED_TRACE(c.text);
    EXPECT_EQ(restoring, c.restoring);
    const bool full = std::string(c.text) == "100" || std::string(c.text) == "fullRestore";
    for (int i = 0; i < 10; ++i)
      if (!rig.section(i).hasCollapsed()) EXPECT_EQ(rig.section(i).life_gauge, full ? 5 : 4) << i;
  }
}

TEST(DrawBridge, AHangingDeckWaitsForANeighboursRepair) {
  // Pillar 3, deck 4 and deck 5 down: "10" never rebuilds deck 4 alone, whatever the draw.
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    BridgeRig rig(true, seed);
    rig.collapse({3, 4, 5});
    rig.bridge->repairSections("10");
    EXPECT_FALSE(rig.section(4).isRestoring()) << "seed " << seed;
    EXPECT_EQ(rig.section(3).isRestoring() + rig.section(5).isRestoring(), 1) << "seed " << seed;
  }
  // "20": once a neighbour is being rebuilt the deck may follow.
  bool deckRebuilt = false;
  for (uint64_t seed = 1; seed <= 40 && !deckRebuilt; ++seed) {
    BridgeRig rig(true, seed);
    rig.collapse({3, 4, 5});
    rig.bridge->repairSections("20");
    deckRebuilt = rig.section(4).isRestoring();
  }
  EXPECT_TRUE(deckRebuilt);
}

TEST(DrawBridgeSection, CracksAndBreakages) {
  BridgeRig rig;
  DrawBridge_Section& deck = rig.section(1);  // a right-hand deck
  DrawBridge_Section& pillar = rig.section(0);
  EXPECT_EQ(deck.shownDisplay(0), "deckR_brickL");
  deck.tremble(0.01);
  EXPECT_EQ(deck.shownDisplay(0), "deckR_brickL_crack2") << "one breakage left: crack2 at once";
  EXPECT_EQ(deck.shownDisplay(1), "deckR_brickR_crack2");
  pillar.tremble(0.01);
  EXPECT_EQ(pillar.shownDisplay(), "pillar_crack2");
  // Collapse: crack3 on both bricks of a deck; a pillar keeps its display.
  deck.tremble(100);
  EXPECT_TRUE(deck.hasCollapsed());
  EXPECT_EQ(deck.shownDisplay(0), "deckR_brickL_crack3");
  EXPECT_EQ(deck.shownDisplay(1), "deckR_brickR_crack3");
  EXPECT_EQ(deck.life_gauge, 5) << "the excess is lost";
  pillar.tremble(100);
  EXPECT_EQ(pillar.shownDisplay(), "pillar_crack2");
  // A tremble during the repair does nothing; whole when "repair" completes.
  deck.restore();
  deck.tremble(100);
  EXPECT_TRUE(deck.hasCollapsed());
  rig.animate(0.05);
  deck.restore();  // starts over
  rig.animate(0.06);
  EXPECT_TRUE(deck.hasCollapsed()) << "the restarted repair has not finished";
  rig.animate(0.05);
  EXPECT_FALSE(deck.hasCollapsed());
  EXPECT_FALSE(deck.isRestoring());
  EXPECT_FALSE(deck.fixture->isSensor());
  EXPECT_EQ(deck.breakage_counter, 1);
}

TEST(DrawBridgeSection, StrengthGivesASecondBreakageFromItsThreshold) {
  struct Case {
    int strengthenings;
    int deckLimit, pillarLimit;
  } cases[] = {{20, 1, 1}, {21, 2, 1}, {30, 2, 1}, {31, 2, 2}};
  for (const Case& c : cases) {
    BridgeRig rig;
    for (int i = 0; i < c.strengthenings; ++i)
      rig.seams.state.dispatchEvent(GameEvents::bridgeStrengthened, 1);
    SCOPED_TRACE(c.strengthenings);
    EXPECT_EQ(rig.section(1).breakage_limit, c.deckLimit);
    EXPECT_EQ(rig.section(2).breakage_limit, c.deckLimit);
    EXPECT_EQ(rig.section(0).breakage_limit, c.pillarLimit);
    EXPECT_EQ(rig.section(0).life_max, 5 + c.strengthenings);
    EXPECT_EQ(rig.section(1).breakage_counter, 1) << "the counter waits for a repair";
    EXPECT_EQ(rig.section(1).life_gauge, 5) << "and the life too";
  }
  // A strengthened deck after a full repair: two breakages, crack1 first.
  BridgeRig rig;
  for (int i = 0; i < 21; ++i) rig.seams.state.dispatchEvent(GameEvents::bridgeStrengthened, 1);
  rig.bridge->repairSections("fullRestore");
  DrawBridge_Section& deck = rig.section(1);
  EXPECT_EQ(deck.breakage_counter, 2);
  deck.tremble(1);
  EXPECT_EQ(deck.shownDisplay(0), "deckR_brickL_crack1");
  deck.tremble(1000);
  EXPECT_EQ(deck.breakage_counter, 1) << "one blow costs one breakage";
  EXPECT_EQ(deck.life_gauge, 26);
  EXPECT_FALSE(deck.hasCollapsed());
}

TEST(DrawBridgeSection, MissingArtIsLoggedAndRepairsAtOnce) {
  BridgeRig rig(false);
  DrawBridge_Section& deck = rig.section(2);
  EXPECT_EQ(deck.shownDisplay(0), "");
  deck.collapse();
  deck.restore();
  EXPECT_FALSE(deck.hasCollapsed());
}
