// The arena's two pooled labels in a built level: the XP label's texts and its path from each
// side, its second on screen and its way back to the pool, a reused label that starts clean; the
// streak alert's text per tier and S class, its anchoring and path per side, and its picture
// drawn from the run's random source.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Random.h"
#include "engine/display/Image.h"
#include "engine/display/TextField.h"
#include "engine/display/TreeDump.h"
#include "engine/framework/Pool.h"
#include "game/core/GameEvents.h"
#include "game/sprites/HUD_MultiplierAlert.h"
#include "game/sprites/HUD_XP.h"
#include "support/PlayRig.h"

namespace {

constexpr double kFrameMs = 1000.0 / 60;
// Whole frames a span of `ms` takes to run out.
int framesFor(double ms) {
  return int(std::ceil(ms / kFrameMs - 1e-9));
}
const int kEnterFrames = framesFor(HUD_PopUp::kEnterMs);
const int kStillUntil = framesFor(HUD_PopUp::kEnterMs + HUD_PopUp::kHoldMs);
const int kGoneBy = framesFor(HUD_PopUp::kEnterMs + HUD_PopUp::kHoldMs + HUD_PopUp::kFadeMs) + 2;

// A level of normal play with its play clock held, so nothing spawns.
struct PopUpRig {
  PlayRig rig;
  World1_InfiniteLevel* level = rig.enterRun();
  PopUpRig() {
    if (level) level->gpm->pausePlayTime();
  }
  engine::PoolBase& pool(const char* name) const {
    for (const auto& p : level->objects().pools())
      if (p->name() == name) return *p;
    ADD_FAILURE() << "no pool " << name;
    return *level->objects().pools().front();
  }
  template <class T>
  T* newest(const char* poolName) const {
    const auto& inUse = pool(poolName).inUse();
    return inUse.empty() ? nullptr : dynamic_cast<T*>(inUse.back());
  }
  void frames(int n) { rig.frames(n); }
};

// The dumped node named `name` below `node` (depth first), or null.
const nlohmann::json* find(const nlohmann::json& node, const std::string& name) {
  if (node.value("name", "") == name) return &node;
  if (node.contains("children"))
    for (const auto& c : node["children"])
      if (const nlohmann::json* f = find(c, name)) return f;
  return nullptr;
}

struct Box {
  double x = 0, y = 0, w = 0, h = 0;
  double midX() const { return x + w / 2; }
  double midY() const { return y + h / 2; }
  double right() const { return x + w; }
};
Box boundsOf(const nlohmann::json& node) {
  const auto& b = node["bounds"];
  return {double(b[0]), double(b[1]), double(b[2]), double(b[3])};
}

// The named part of a label's view as the display list shows it on the stage.
struct Shown {
  Box box;
  double alpha = 0;
  std::string text;
};
Shown part(const engine::GameObject& o, const std::string& name) {
  const nlohmann::json dump = engine::dumpTree(*o.view());
  const nlohmann::json* n = find(dump, name);
  if (!n) {
    ADD_FAILURE() << "no " << name << " in the label";
    return {};
  }
  return {boundsOf(*n), n->value("alpha", 0.0), n->value("text", "")};
}

}  // namespace

TEST(PopUps, AnXpLabelSlidesInFromItsSideHoldsAndGoesBackToItsPool) {
  PopUpRig t;
  ASSERT_TRUE(t.level);
  struct Case {
    const char* direction;
    double x, y;
    int amount;
    double fromX, fromY;  // where the holder's middle starts, relative to the place
  } cases[] = {
      {"left", 1191.5, 50, 2, 50, 0},  // a goal on the right tower's roof
      {"right", 142.5, 280, 2, -50, 0},
      {"up", 600, 400, 0, 0, -50},
      {"sideways", 700, 300, 7, 0, 0},  // no slide
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.direction);
    t.level->place_a_hud_xp(c.x, c.y, c.amount, c.direction);
    HUD_XP* label = t.newest<HUD_XP>("hud_xp");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->view()->name, "hud_xp");
    Shown holder = part(*label, "hud_xp_holder");
    EXPECT_NEAR(holder.box.midX(), c.x + c.fromX, 1e-3);
    EXPECT_NEAR(holder.box.midY(), c.y + c.fromY, 1e-3);
    EXPECT_EQ(holder.alpha, 0);
    EXPECT_EQ(part(*label, "hud_xp_label").text, "XP ");
    EXPECT_EQ(part(*label, "hud_xp_amount").text, "+ " + std::to_string(c.amount));
    // The amount at the font's own size, "XP " at three quarters of it.
    const engine::BitmapFont* font = t.rig.engine.fonts().find("neuzeit_black");
    ASSERT_TRUE(font);
    EXPECT_EQ(label->amountText()->fontSize(), font->size());
    EXPECT_EQ(label->xpText()->fontSize(), font->size() * 3 / 4);
    // "+ " stands at least 30 px right of "XP " and clear of the word as the font draws it, both
    // on one line each (a wrapped "XP" would stack its letters).
    const double amountX = part(*label, "hud_xp_amount").box.x;
    const double xpX = part(*label, "hud_xp_label").box.x;
    EXPECT_GE(amountX - xpX, 30 - 1e-3);
    const engine::Rect xpInk = label->xpText()->textBounds();
    EXPECT_GT(amountX, xpX + xpInk.x + xpInk.width);
    EXPECT_EQ(label->xpText()->layout().lineWidths.size(), 1u);
    EXPECT_EQ(label->amountText()->layout().lineWidths.size(), 1u);

    t.frames(kEnterFrames);
    holder = part(*label, "hud_xp_holder");
    EXPECT_NEAR(holder.box.midX(), c.x, 1e-3);
    EXPECT_NEAR(holder.box.midY(), c.y, 1e-3);
    EXPECT_EQ(holder.alpha, 1);

    t.frames(kStillUntil - kEnterFrames - 1);
    EXPECT_EQ(part(*label, "hud_xp_holder").alpha, 1);
    EXPECT_TRUE(t.pool("hud_xp").isInUse(label));

    t.frames(kGoneBy - kStillUntil + 1);
    EXPECT_FALSE(t.pool("hud_xp").isInUse(label));
    EXPECT_TRUE(t.level->objects().getObjectsByName("hud_xp").empty());
  }
}

TEST(PopUps, TwoXpLabelsRunTheirSecondsIndependently) {
  PopUpRig t;
  ASSERT_TRUE(t.level);
  t.level->place_a_hud_xp(1191.5, 50, 2, "left");
  HUD_XP* first = t.newest<HUD_XP>("hud_xp");
  t.frames(20);
  t.level->place_a_hud_xp(1191.5, 50, 2, "left");
  HUD_XP* second = t.newest<HUD_XP>("hud_xp");
  ASSERT_TRUE(first && second);
  ASSERT_NE(first, second);
  t.frames(kGoneBy - 20);
  EXPECT_FALSE(t.pool("hud_xp").isInUse(first));
  EXPECT_TRUE(t.pool("hud_xp").isInUse(second));
  EXPECT_EQ(part(*second, "hud_xp_holder").alpha, 1);
  t.frames(20);
  EXPECT_FALSE(t.pool("hud_xp").isInUse(second));
}

TEST(PopUps, AReusedXpLabelStartsClean) {
  PopUpRig t;
  ASSERT_TRUE(t.level);
  engine::PoolBase& pool = t.pool("hud_xp");
  t.level->place_a_hud_xp(300, 200, 5, "up");
  HUD_XP* label = t.newest<HUD_XP>("hud_xp");
  ASSERT_TRUE(label);
  // Taken back while it holds, its fade timer still pending.
  t.frames(kEnterFrames + 5);
  label->kill = true;
  t.frames(1);
  ASSERT_FALSE(pool.isInUse(label));
  // The pool hands out the free labels returned longest ago first: the rest of its stock, then
  // this one.
  while (pool.freeCount() > 1) t.level->place_a_hud_xp(10, 10, 1, "up");
  t.level->place_a_hud_xp(900, 500, 3, "right");
  ASSERT_EQ(t.newest<HUD_XP>("hud_xp"), label);
  Shown holder = part(*label, "hud_xp_holder");
  EXPECT_NEAR(holder.box.midX(), 850, 1e-3);
  EXPECT_NEAR(holder.box.midY(), 500, 1e-3);
  EXPECT_EQ(holder.alpha, 0);
  EXPECT_EQ(part(*label, "hud_xp_amount").text, "+ 3");
  // The last use's fade is due well inside this use's hold, and does not touch it.
  t.frames(kStillUntil - 1);
  holder = part(*label, "hud_xp_holder");
  EXPECT_EQ(holder.alpha, 1);
  EXPECT_NEAR(holder.box.midX(), 900, 1e-3);
  EXPECT_TRUE(pool.isInUse(label));
  t.frames(kGoneBy - kStillUntil + 1);
  EXPECT_FALSE(pool.isInUse(label));
}

TEST(PopUps, AStreakAlertPrintsTheStepAndComesInFromItsSide) {
  PopUpRig t;
  ASSERT_TRUE(t.level);
  struct Case {
    int tier;
    bool sClass;
    const char* direction;
    const char* text;
  } cases[] = {
      {2, false, "right", "GOLD x2"}, {3, false, "left", "GOLD x3"},
      {4, false, "right", "GOLD x4"}, {4, true, "left", "S CLASS"},  // S class, not "GOLD x4"
      {4, true, "right", "S CLASS"},
  };
  const double x = 400, y = 125;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + std::string(" ") + c.direction);
    HUD_TopBoard::multiplier_tier = c.tier;
    HUD_TopBoard::multiplier_sClass = c.sClass;
    t.level->place_a_multiplier_alert(x, y, c.direction);
    HUD_MultiplierAlert* alert = t.newest<HUD_MultiplierAlert>("multiplier_copy");
    ASSERT_TRUE(alert && alert->shownPicture());
    EXPECT_EQ(alert->group(), 0);
    const std::string picture = alert->shownPicture()->name;
    const bool right = std::string(c.direction) == "right";
    const double from = right ? -HUD_MultiplierAlert::kEntry : HUD_MultiplierAlert::kEntry;
    // The anchored edge: the left one coming from the left, the right one from the right.
    auto anchor = [right](const Box& b) { return right ? b.x : b.right(); };

    Shown pic = part(*alert, picture);
    Shown text = part(*alert, "multiplier_copy_text");
    EXPECT_EQ(text.text, c.text);
    const engine::BitmapFont* font = t.rig.engine.fonts().find("neuzeit_black_alert");
    ASSERT_TRUE(font);
    EXPECT_EQ(alert->amountText()->fontSize(), font->size());
    EXPECT_NEAR(anchor(pic.box), x + from, 1e-3);
    EXPECT_NEAR(anchor(text.box), x + from, 1e-3);
    EXPECT_NEAR(pic.box.w, alert->shownPicture()->localBounds().width * 0.1, 1e-3);
    EXPECT_EQ(pic.alpha, 0);
    EXPECT_EQ(text.alpha, 0);

    t.frames(kEnterFrames);
    pic = part(*alert, picture);
    text = part(*alert, "multiplier_copy_text");
    EXPECT_NEAR(anchor(pic.box), x, 1e-3);
    EXPECT_NEAR(anchor(text.box), x, 1e-3);
    EXPECT_NEAR(pic.box.y, y, 1e-3);
    EXPECT_NEAR(text.box.y, y - 30, 1e-3);
    EXPECT_NEAR(pic.box.w, alert->shownPicture()->localBounds().width, 1e-3);
    EXPECT_NEAR(text.box.w, 150, 1e-3);
    EXPECT_EQ(pic.alpha, 1);
    EXPECT_EQ(text.alpha, 1);
    // The words hug the anchored edge of their box.
    const engine::Rect words = alert->amountText()->textBounds();
    EXPECT_LT(right ? words.x : 150 - words.right(), 5);

    t.frames(kGoneBy - kEnterFrames);
    EXPECT_FALSE(t.pool("multiplier_copy").isInUse(alert));
  }
}

TEST(PopUps, TheAlertsPictureIsOneOfFiveDrawnFromTheRunsRandomSource) {
  PopUpRig t;
  ASSERT_TRUE(t.level);
  std::set<int> seen;
  for (int i = 0; i < 40; ++i) {
    SCOPED_TRACE(i);
    engine::Random ahead = *PlinkPlink::random;
    const int expected = int(ahead.next() * 5);
    t.level->place_a_multiplier_alert(600, 125, i % 2 ? "left" : "right");
    HUD_MultiplierAlert* alert = t.newest<HUD_MultiplierAlert>("multiplier_copy");
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->shownIndex(), expected);
    seen.insert(alert->shownIndex());
    // One picture at a time, the text over it.
    auto* view = alert->view()->asContainer();
    ASSERT_EQ(view->numChildren(), 2);
    EXPECT_EQ(view->getChildAt(0)->name, HUD_MultiplierAlert::kCopies[size_t(expected)]);
    EXPECT_EQ(view->getChildAt(1), alert->amountText());
    // A reused alert starts clean whatever it showed and whichever way it came last time.
    const bool right = i % 2 == 0;
    const double start = 600 + (right ? -HUD_MultiplierAlert::kEntry : HUD_MultiplierAlert::kEntry);
    for (const char* name :
         {HUD_MultiplierAlert::kCopies[size_t(expected)], "multiplier_copy_text"}) {
      const Shown p = part(*alert, name);
      EXPECT_NEAR(right ? p.box.x : p.box.right(), start, 1e-3) << name;
      EXPECT_EQ(p.alpha, 0) << name;
    }
    if (i % 4 == 3) t.frames(kGoneBy);  // let some go back, so later picks reuse them
  }
  EXPECT_EQ(seen.size(), 5u);
}

TEST(PopUps, AGoalOnTheRightRoofShowsItsXpLeftOfTheTowerForASecond) {
  PopUpRig t;
  ASSERT_TRUE(t.level);
  t.level->dispatchEvent(GameEvents::xpEarned,
                         engine::EventData::record(std::make_shared<GameEvents::XpEarned>(
                             GameEvents::XpEarned{2, std::string("towerR_roof")})));
  HUD_XP* label = t.newest<HUD_XP>("hud_xp");
  ASSERT_TRUE(label);
  const double x = t.level->objects().getObjectByName("towerR_roof")->x() - 100;
  EXPECT_DOUBLE_EQ(x, 1191.5);  // on the base stage
  EXPECT_NEAR(part(*label, "hud_xp").box.midX(), x + HUD_XP::kSlide, 1e-3);
  t.frames(20);
  const Shown shown = part(*label, "hud_xp");
  EXPECT_NEAR(shown.box.midX(), x, 1e-3);
  EXPECT_NEAR(shown.box.midY(), 50, 1e-3);
  EXPECT_EQ(part(*label, "hud_xp_label").text, "XP ");
  EXPECT_EQ(part(*label, "hud_xp_amount").text, "+ 2");
  t.frames(kGoneBy - 20);
  EXPECT_TRUE(t.level->objects().getObjectsByName("hud_xp").empty());
}
