// The item chest in a built level: its three draw tables and what each draws from, the skipped
// and the empty draw, a chest's fall from its first frame below the stage and its reuse, the
// pictures and the item of a break, and a corruption by an enemy that touches it.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/core/Log.h"
#include "engine/display/Image.h"
#include "engine/render/StageSize.h"
#include "game/elements/Jeebjeeb_Basic.h"
#include "game/sprites/HUD_ItemEffectIcons.h"
#include "support/ItemRig.h"

namespace {

constexpr double W = engine::kStageWidth;
constexpr double H = engine::kStageHeight;
using Table = ItemChest::Table;

std::map<std::string, int> counts(const std::vector<std::string>& keys) {
  std::map<std::string, int> out;
  for (const std::string& k : keys) ++out[k];
  return out;
}

// A record at level 1 (the starting set only) that plays past the tutorial.
SaveGame levelOne() {
  SaveGame r = normalPlayRecord();
  r.currentLevel = 1;
  return r;
}

}  // namespace

// Each table repeats its entries' keys by their weights and holds the catalogue's kinds it
// should: the corrupted one both handicaps, the normal one every power-up, the golden one 31
// weapon entries.
TEST(ItemChest, TheThreeDrawTables) {
  auto ofKind = [](const char* kind) {
    std::set<std::string> out;
    for (const Unlockable_Item* item : Unlockables::items())
      if (item->itemType() == kind) out.insert(item->itemSubType());
    return out;
  };
  const std::set<std::string> weapons = [&] {
    std::set<std::string> s = ofKind("sword");
    s.merge(ofKind("shield"));
    return s;
  }();
  struct Case {
    Table table;
    size_t size;
    std::set<std::string> kinds;  // what every key is one of
    bool everyOne;                // and every one of them stands in the table
  } cases[] = {
      {Table::corrupted, 5, ofKind("handicap"), true},
      {Table::normal, 10, ofKind("powerup"), true},
      {Table::golden, 31, weapons, false},
  };
  for (const Case& c : cases) {
    std::map<std::string, int> weights;
    for (const ItemChest::Entry& e : ItemChest::entries(c.table)) {
      EXPECT_GT(e.count, 0) << e.key;
      EXPECT_TRUE(weights.emplace(e.key, e.count).second) << e.key << " stands once";
    }
    const std::vector<std::string> t = ItemChest::table(c.table);
    EXPECT_EQ(t.size(), c.size);
    EXPECT_EQ(counts(t), weights);
    std::set<std::string> keys;
    for (const auto& [key, weight] : weights) {
      EXPECT_TRUE(c.kinds.count(key)) << key;
      keys.insert(key);
    }
    if (c.everyOne) EXPECT_EQ(keys, c.kinds);
  }
}

TEST(ItemChest, DrawsFromItsSourceAndSpreadsWhatIsMissing) {
  ItemRig rig(levelOne());
  ASSERT_TRUE(rig.ready());
  SaveGame& save = rig.record();
  struct Case {
    Table table;
    std::map<std::string, double> shares;  // expected share of each key drawn
    std::vector<std::string> skippedLines;
  } cases[] = {
      {Table::normal,
       {{"drawbridge20", 0.2}, {"returnBunntails", 0.4}, {"returnPurrpaws", 0.4}},
       {"\"goldenFeather10\" is not in the player's items; skipped",
        "\"savePlink2\" is not in the player's items; skipped",
        "\"drawbridge100\" is not in the player's items; skipped"}},
      {Table::corrupted, {{"callStorm", 0.6}, {"callJeebs", 0.4}}, {}},
  };
  for (const Case& c : cases) {
    engine::LogCapture log;
    std::map<std::string, int> got;
    const int draws = 3000;
    for (int i = 0; i < draws; ++i) {
      auto r = ItemChest::draw(c.table);
      ASSERT_TRUE(r);
      // The player's own entry, not a copy.
      EXPECT_EQ(r, save.unlocked_items.get(r->itemSubType()));
      ++got[r->itemSubType()];
    }
    ASSERT_EQ(got.size(), c.shares.size());
    for (const auto& [key, share] : c.shares) EXPECT_NEAR(double(got[key]) / draws, share, 0.03);
    for (const std::string& line : c.skippedLines)
      EXPECT_EQ(log.count(line), size_t(draws)) << line;
  }
  // The golden table draws the store's list's own entries.
  for (int i = 0; i < 50; ++i) {
    auto r = ItemChest::draw(Table::golden);
    ASSERT_TRUE(r);
    EXPECT_EQ(r, save.unlockable_items.get(r->itemSubType()));
  }
}

TEST(ItemChest, AnEmptyDrawPlacesNothingAndSaysSo) {
  ItemRig rig(levelOne());
  ASSERT_TRUE(rig.ready());
  rig.record().unlocked_items.clear();
  engine::LogCapture log;
  EXPECT_EQ(ItemChest::draw(Table::corrupted), nullptr);
  EXPECT_TRUE(log.contains("\"callStorm\" is not in the player's items; skipped"));
  EXPECT_TRUE(log.contains("the corrupted table has nothing to give; no item is placed"));
  ItemChest* chest = rig.chest();
  ASSERT_TRUE(chest);
  rig.frames(130 * 2);  // into the arena
  chest->breakChest();
  EXPECT_EQ(rig.level->item_pool->inUseCount(), 0u);
  EXPECT_TRUE(log.contains("the normal table has nothing to give"));
}

TEST(ItemChest, FallsFromAboveTheStageAndIsUsedAgain) {
  ItemRig rig;
  ASSERT_TRUE(rig.ready());
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    // The first round uses every chest the pool made, so the second one's chest is a reused one.
    std::vector<ItemChest*> chests;
    for (int i = 0; i < (round == 0 ? 7 : 1); ++i) chests.push_back(rig.chest());
    ItemChest* chest = chests.front();
    ASSERT_TRUE(chest);
    if (round == 1) EXPECT_GT(chest->generation(), 0u) << "a chest that was used before";
    for (ItemChest* c : chests) {
      EXPECT_GE(c->x(), 180);
      EXPECT_LE(c->x(), W - 180);
    }
    EXPECT_EQ(chest->y(), -100);
    EXPECT_FLOAT_EQ(chest->view()->alpha, 0.5f);
    EXPECT_EQ(chest->fixture()->category(), Specs::CATEGORY_NOTHING);
    // 1 px a physics step.
    const double y0 = chest->y();
    const uint64_t s0 = rig.level->physicsWorld()->stepCount();
    rig.frames(60);
    const uint64_t steps = rig.level->physicsWorld()->stepCount() - s0;
    ASSERT_GT(steps, 0u);
    EXPECT_NEAR(chest->y() - y0, double(steps), 1e-3);
    // Active once past 30: opaque, meeting creatures, enemies and knights.
    while (chest->y() <= 30) rig.frames(1);
    rig.frames(1);
    EXPECT_FLOAT_EQ(chest->view()->alpha, 1);
    EXPECT_EQ(chest->fixture()->category(), Specs::CATEGORY_CHEST);
    EXPECT_EQ(chest->fixture()->mask(), Specs::MASK_WALLS_PLINKS_AND_JEEBS);
    // Inert once its bottom edge passes the pit's lower edge, gone below the stage.
    while (chest->y() + 40 <= 465) rig.frames(1);
    rig.frames(1);
    EXPECT_EQ(chest->fixture()->category(), Specs::CATEGORY_NOTHING);
    for (int f = 0; f < 2000 && rig.level->itemChest_pool->inUseCount() > 0; ++f) rig.frames(1);
    EXPECT_FALSE(ItemRig::inUse(chest));
    EXPECT_GT(chest->y(), H);
    EXPECT_EQ(chest->body()->type(), engine::BodyType::Static);
  }
}

TEST(ItemChest, BreakingShowsItsBrokenPictureAndGivesItsItemOnTheSpot) {
  struct Case {
    const char* chestType;
    const char* picture;
    const char* brokenPicture;
  } cases[] = {{"normal", "elements_itemChest_normal", "elements_itemChest_normal_broken"},
               {"golden", "elements_itemChest_golden", "elements_itemChest_golden_broken"},
               {"whatever", "elements_itemChest_normal", "elements_itemChest_normal_broken"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chestType);
    ItemRig rig(levelOne());
    ASSERT_TRUE(rig.ready());
    SaveGame& save = rig.record();
    ItemChest* chest = rig.chest(c.chestType);
    ASSERT_TRUE(chest);
    EXPECT_EQ(chest->currentChestImage()->name, c.picture);
    rig.frames(300);
    ASSERT_EQ(chest->fixture()->category(), Specs::CATEGORY_CHEST);
    const size_t m = rig.mark();
    const double x = chest->x(), y = chest->y();
    chest->breakChest();
    EXPECT_TRUE(chest->isBroken);
    EXPECT_EQ(chest->currentChestImage()->name, c.brokenPicture);
    EXPECT_EQ(static_cast<engine::Sprite*>(chest->view())->getChildAt(0),
              chest->currentChestImage());
    EXPECT_EQ(chest->fixture()->category(), Specs::CATEGORY_NOTHING);
    EXPECT_EQ(chest->body()->linearVelocity().y, 0);
    // The item, collected at once where the chest broke.
    const std::vector<std::string> got = rig.since(m);
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.front().rfind("itemCollected ", 0), 0u) << got.front();
    const std::string kind = got.front().substr(14, got.front().find(' ', 14) - 14);
    if (std::string(c.chestType) == "golden") {
      EXPECT_TRUE(kind == "sword" || kind == "shield") << kind;
      // The store's list is unchanged; the player's copy has one spare more.
      const std::string sub = got.front().substr(got.front().rfind(' ') + 1);
      EXPECT_EQ(*save.unlockable_items.get(sub), *Unlockables::findItem(sub));
      EXPECT_NE(save.unlocked_items.get(sub), save.unlockable_items.get(sub));
    } else {
      EXPECT_EQ(kind, "powerup");
    }
    bool atChest = false;
    rig.level->item_pool->forEachInUse([&](Item& i) { atChest |= i.x() == x && i.y() == y; });
    EXPECT_TRUE(atChest);
    // A second strike does nothing; the chest goes about 1.2 s after the break.
    chest->breakChest();
    EXPECT_EQ(rig.level->item_pool->inUseCount(), 1u);
    rig.ms(1100);
    EXPECT_TRUE(ItemRig::inUse(chest));
    rig.ms(200);
    EXPECT_FALSE(ItemRig::inUse(chest));
  }
}

TEST(ItemChest, AnEnemyThatTouchesItCorruptsItIntoAHandicap) {
  ItemRig rig(levelOne());
  ASSERT_TRUE(rig.ready());
  ItemChest* chest = rig.chest();
  ASSERT_TRUE(chest);
  rig.frames(300);
  ASSERT_EQ(chest->fixture()->category(), Specs::CATEGORY_CHEST);
  // An enemy in its arena phase dropping onto the chest's top.
  rig.level->place_a_jeebjeeb(85, 85);
  Jeebjeeb_Basic* jeeb = nullptr;
  rig.level->jeebjeeb_pool->forEachInUse([&](Jeebjeeb_Basic& j) { jeeb = &j; });
  ASSERT_TRUE(jeeb);
  jeeb->setX(chest->x());
  jeeb->setY(chest->y() - 40 - 15 - 2);
  jeeb->fixture()->setFilter(uint16_t(Specs::CATEGORY_JEEBJEEB_INSTATE),
                             uint16_t(Specs::MASK_WALLS_AND_PLINKS));
  jeeb->body()->setEnabled(true);
  jeeb->body()->setLinearVelocity({0, 3});
  const size_t m = rig.mark();
  for (int f = 0; f < 20 && !chest->isBroken; ++f) rig.frames(1);
  ASSERT_TRUE(chest->isBroken);
  EXPECT_TRUE(chest->isCorrupt);
  EXPECT_EQ(chest->currentChestImage()->name, "elements_itemChest_corrupted_broken");
  const std::vector<std::string> got = rig.since(m);
  ASSERT_GE(got.size(), 3u);
  const std::string at = ItemRig::num(jeeb->x());
  EXPECT_EQ(got[0].rfind("swordsClashed " + at + " ", 0), 0u) << got[0];
  EXPECT_EQ(got[1].rfind("itemCorrupted " + at + " ", 0), 0u) << got[1];
  EXPECT_EQ(got[2].rfind("itemCollected handicap ", 0), 0u) << got[2];
  const bool storm = std::count(got.begin(), got.end(), "callStorm " + ItemRig::num(chest->x()));
  const bool jeebs = std::count(got.begin(), got.end(), "summonJeebjeebs");
  EXPECT_TRUE(storm != jeebs);
  // The enemy passed through: it is still falling.
  EXPECT_GT(jeeb->body()->linearVelocity().y, 0);
}
