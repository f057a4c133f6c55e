// The item pickup and its effects in a built level: what each kind of record does when it is
// collected at once (events in order, the player's items, the store's list, the icon row), the
// refusal of a running effect, the timed power-up's 600 played frames through a pause, the
// creature catches of the event power-up, a standing item's first second and its touches, the
// double cancel of the level-up screen, and records that cannot run.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "game/configs/Unlockables.h"
#include "game/sprites/HUD_ItemEffectIcons.h"
#include "game/sprites/HUD_ItemEffect_DurationBar.h"
#include "support/ItemRig.h"

namespace {

using Events = std::vector<std::string>;
const std::vector<std::string> kNoise = {"goldCollected", "xpEarned", "quake", "poofed"};

float gauge(Item* i) {
  return i && i->icon_durationBar() ? i->icon_durationBar()->gauge()->scaleX : -1;
}

}  // namespace

TEST(Item, EveryEffectOfTheCatalogueIsAnOperation) {
  for (const Unlockable_Item* i : Unlockables::items())
    if (i->itemType() == "powerup" || i->itemType() == "handicap")
      EXPECT_TRUE(Item::hasEffect(i->effectName())) << i->itemSubType();
  EXPECT_FALSE(Item::hasEffect("makeItemAppear"));  // a knight's, not an item's
}

TEST(Item, CollectedAtOnceByKind) {
  struct Case {
    const char* subType;
    Events events;  // after the placing, the rules' answers left out
    int icons;      // on the row right after the collection
    bool listedAfter;
  } cases[] = {
      {"drawbridge20",
       {"itemCollected powerup drawbridge20", "itemAcquired drawbridge20", "repairBridge 20",
        "itemEffectFinished"},
       0,
       false},
      {"drawbridge100",
       {"itemCollected powerup drawbridge100", "itemAcquired drawbridge100",
        "repairBridge fullRestore", "itemEffectFinished"},
       0,
       false},
      {"returnBunntails",
       {"itemCollected powerup returnBunntails", "itemAcquired returnBunntails",
        "returnAllBunntails", "itemEffectFinished"},
       0,
       false},
      {"returnPurrpaws",
       {"itemCollected powerup returnPurrpaws", "itemAcquired returnPurrpaws", "returnAllPurrpaws",
        "itemEffectFinished"},
       0,
       false},
      {"callJeebs",
       {"itemCollected handicap callJeebs", "itemAcquired callJeebs", "summonJeebjeebs",
        "itemEffectFinished"},
       0,
       false},
      {"callStorm",
       {"itemCollected handicap callStorm", "itemAcquired callStorm", "callStorm 400",
        "itemEffectFinished"},
       0,
       false},
      {"goldenFeather10",
       {"itemCollected powerup goldenFeather10", "itemAcquired goldenFeather10",
        "timeTypePowerUpCollected earnGoldOnPlinkHit true"},
       1,
       true},
      {"savePlink2", {"itemCollected powerup savePlink2", "itemAcquired savePlink2"}, 1, true},
      {"masabunneh", {"itemCollected sword masabunneh", "itemAcquired masabunneh"}, 0, false},
      {"hopper", {"itemCollected shield hopper", "itemAcquired hopper"}, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.subType);
    ItemRig rig;
    ASSERT_TRUE(rig.ready());
    const size_t m = rig.mark();
    Item* item = rig.place(rig.owned(c.subType), 400, 200, true);
    ASSERT_TRUE(item);
    EXPECT_EQ(rig.since(m, kNoise), c.events);
    EXPECT_EQ(rig.level->hud_itemEffectIcons->iconCount(), size_t(c.icons));
    const auto& listed = HUD_ItemEffectIcons::items_inEffect;
    EXPECT_EQ(std::count(listed.begin(), listed.end(), c.subType), c.listedAfter ? 1 : 0);
    // The picture rises 75 px in 0.1 s and fades in 1 s; the name rises 60 px.
    rig.ms(100);
    ASSERT_TRUE(item->image());
    EXPECT_FLOAT_EQ(item->image()->y, -75);
    EXPECT_TRUE(item->itemName_alert()->visible);
    EXPECT_FLOAT_EQ(item->itemName_alert()->y, -60);
    EXPECT_EQ(item->itemName_alert()->text(), Unlockables::findItem(c.subType)->itemName());
    // Weapons and instant records leave 1.1 s after their collection; running ones stay.
    EXPECT_TRUE(ItemRig::inUse(item));
    rig.ms(1000);
    EXPECT_EQ(ItemRig::inUse(item), c.listedAfter);
  }
}

TEST(Item, WeaponsAreNeverRefusedAndAddASpareCopyToThePlayersOwnEntry) {
  struct Case {
    const char* subType;
    bool ownedBefore;
    int before;  // spare copies owned before (a weapon not owned enters with the store's 0)
  } cases[] = {{"masabunneh", false, 0},
               {"basicSword_bunntail", true, 0},
               {"purrplexer", false, 0},
               {"basicShield_purrpaw", true, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.subType);
    ItemRig rig;
    ASSERT_TRUE(rig.ready());
    SaveGame& save = rig.record();
    ASSERT_EQ(save.unlocked_items.has(c.subType), c.ownedBefore);
    if (c.ownedBefore) save.unlocked_items.get(c.subType)->quantity(c.before);
    // From the store's list, as a golden chest or a knight's sword draws it.
    std::shared_ptr<const Unlockable_Item> offer = save.unlockable_items.get(c.subType);
    ASSERT_TRUE(offer);
    for (int pick = 0; pick < 2; ++pick) {
      const size_t m = rig.mark();
      rig.place(offer, 300 + 100 * pick, 200, true);
      EXPECT_EQ(rig.since(m, kNoise).size(), 2u) << "collected, acquired";
    }
    EXPECT_EQ(save.unlocked_items.get(c.subType)->quantity(), c.before + 2);
    // The store's list keeps its own record unchanged.
    EXPECT_EQ(offer->quantity(), 0);
    EXPECT_EQ(*save.unlockable_items.get(c.subType), *Unlockables::findItem(c.subType));
    EXPECT_NE(save.unlocked_items.get(c.subType), save.unlockable_items.get(c.subType));
  }
}

TEST(Item, ARunningEffectRefusesItsSecondCopyForOneCoin) {
  for (bool creatureInPlay : {false, true}) {
    SCOPED_TRACE(creatureInPlay);
    ItemRig rig;
    ASSERT_TRUE(rig.ready());
    if (creatureInPlay) rig.flyingCreature(600, 100, "right");
    const int gold = rig.record().goldEarned;
    Item* first = rig.place(rig.owned("goldenFeather10"), 400, 200, true);
    ASSERT_TRUE(first);
    const size_t m = rig.mark();
    Item* second = rig.place(rig.owned("goldenFeather10"), 500, 250, true);
    ASSERT_TRUE(second);
    Events want = {"goldReward onSpot 500 250"};
    if (creatureInPlay) want.push_back("goldCollected");  // the rules' coin, taken at once
    EXPECT_EQ(rig.since(m, {"xpEarned"}), want);
    EXPECT_TRUE(second->kill);
    EXPECT_EQ(rig.record().goldEarned, gold + (creatureInPlay ? 1 : 0));
    // The first runs on, alone on the row and in the list.
    EXPECT_EQ(rig.level->hud_itemEffectIcons->iconCount(), 1u);
    EXPECT_EQ(HUD_ItemEffectIcons::items_inEffect, (std::vector<std::string>{"goldenFeather10"}));
    EXPECT_TRUE(rig.gpm->earnGoldOnPlinkHit);
    EXPECT_FALSE(first->kill);
  }
}

TEST(Item, TheTimedPowerUpRunsSixHundredPlayedFramesThroughAPause) {
  ItemRig rig;
  ASSERT_TRUE(rig.ready());
  engine::LogCapture log;
  Item* item = rig.place(rig.owned("goldenFeather10"), 400, 200, true);
  ASSERT_TRUE(item);
  EXPECT_TRUE(log.contains("TIMER STARTED! true"));
  EXPECT_TRUE(rig.gpm->earnGoldOnPlinkHit);
  std::vector<float> steps;
  int played = 0, frames = 0;
  bool paused = false, resumed = false;
  const size_t m = rig.mark();
  while (!item->kill && frames < 2000) {
    if (played == 250 && !paused) {
      rig.level->pauseGame();
      paused = true;
    }
    if (paused && !resumed && frames > 250 + 400) {
      rig.level->resumeGame();
      resumed = true;
    }
    const float before = gauge(item);
    const bool counts = rig.playing();
    rig.frames(1);
    ++frames;
    played += counts;
    if (gauge(item) != before) steps.push_back(gauge(item));
  }
  ASSERT_TRUE(item->kill);
  EXPECT_TRUE(resumed) << "the pause held the count";
  EXPECT_EQ(played, 600);
  // 0.9 down to 0.1, then 0.01 at the last unit and 0 once ended.
  const std::vector<float> want = {0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 0.3f, 0.2f, 0.1f, 0.f};
  ASSERT_EQ(steps.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(steps[i], want[i], 1e-6) << i;
  EXPECT_FALSE(rig.gpm->earnGoldOnPlinkHit);
  EXPECT_TRUE(log.contains("TIMER STOPPED!"));
  const Events after = rig.since(m, {"xpEarned", "gameplayResumed", "quake"});
  EXPECT_EQ(
      std::count(after.begin(), after.end(), "timeTypePowerUpCollected earnGoldOnPlinkHit false"),
      1);
  EXPECT_EQ(std::count(after.begin(), after.end(), "itemEffectFinished"), 1);
  EXPECT_TRUE(HUD_ItemEffectIcons::items_inEffect.empty());
  EXPECT_EQ(rig.level->hud_itemEffectIcons->iconCount(), 0u);
}

TEST(Item, TheCatchPowerUpSavesTwoFallingCreaturesAndNoThird) {
  ItemRig rig;
  ASSERT_TRUE(rig.ready());
  Item* item = rig.place(rig.owned("savePlink2"), 400, 200, true);
  ASSERT_TRUE(item);
  // A fall without a creature is not served.
  rig.level->dispatchEvent(GameEvents::plinkplinkFell);
  EXPECT_FLOAT_EQ(gauge(item), 1);
  struct Fall {
    const char* facing;
    int32_t category;  // the bound phase it is thrown back in
    float gaugeAfter;
    bool caught;
  } falls[] = {{"right", Specs::CATEGORY_PLINKPLINK_RBOUND, 0.5f, true},
               {"left", Specs::CATEGORY_PLINKPLINK_LBOUND, 0.f, true},
               {"right", Specs::CATEGORY_PLINKPLINK_DEAD, 0.f, false}};
  for (const Fall& f : falls) {
    SCOPED_TRACE(f.facing);
    Plinkplink_Basic* p = rig.flyingCreature(500, 250, f.facing);
    ASSERT_TRUE(p);
    p->setFilter(Specs::CATEGORY_PLINKPLINK_DEAD, Specs::MASK_NOTHING);  // as the pit leaves it
    p->setVelocity({0, 6});
    const size_t m = rig.mark();
    rig.level->dispatchEvent(GameEvents::plinkplinkFell, engine::EventData::actor(p));
    EXPECT_EQ(p->category(), f.category);
    EXPECT_NEAR(gauge(item), f.gaugeAfter, 1e-6);
    const Events got = rig.since(m);
    EXPECT_EQ(std::count(got.begin(), got.end(), "poofed 500 250"), f.caught ? 1 : 0);
    if (!f.caught) continue;
    EXPECT_EQ(p->fixture()->mask(), Specs::MASK_WALLS_AND_JEEBS);
    EXPECT_EQ(p->velocity().y, 0);
    // Thrown back up on the next step.
    const uint64_t steps = rig.level->physicsWorld()->stepCount();
    while (rig.level->physicsWorld()->stepCount() == steps) rig.frames(1);
    EXPECT_LT(p->velocity().y, -1);
  }
  EXPECT_FALSE(ItemRig::inUse(item));
  EXPECT_TRUE(HUD_ItemEffectIcons::items_inEffect.empty());
}

TEST(Item, AStandingItemWaitsASecondAndOnlyACreatureThatHasNotScoredTakesIt) {
  struct Case {
    bool reachedGoal;
    double afterMs;  // when the creature comes
    bool collected;
  } cases[] = {{false, 1100, true}, {true, 1100, false}, {false, 300, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.afterMs);
    ItemRig rig;
    ASSERT_TRUE(rig.ready());
    engine::LogCapture log;
    Item* item = rig.place(rig.owned("drawbridge20"), 600, 200, false);
    ASSERT_TRUE(item);
    EXPECT_FALSE(item->canDispose);
    rig.ms(c.afterMs);
    const size_t m = rig.mark();
    Plinkplink_Basic* p = rig.flyingCreature(600, 200, "right");
    ASSERT_TRUE(p);
    p->hasReachedGoal = c.reachedGoal;
    rig.frames(4);  // two physics steps: the touch begins
    const Events got = rig.since(m);
    EXPECT_EQ(std::count(got.begin(), got.end(), "itemCollected powerup drawbridge20"),
              c.collected ? 1 : 0);
  }
}

TEST(Item, TheLevelUpScreensDoubleCancelEndsEachEffectOnce) {
  ItemRig rig;
  ASSERT_TRUE(rig.ready());
  rig.place(rig.owned("goldenFeather10"), 300, 200, true);
  rig.place(rig.owned("savePlink2"), 400, 200, true);
  rig.place(rig.owned("drawbridge20"), 500, 200, false);  // still standing
  ASSERT_EQ(rig.level->item_pool->inUseCount(), 3u);
  ASSERT_EQ(rig.level->hud_itemEffectIcons->iconCount(), 2u);
  // The level-up screen's hold, its cancel of the icons, and 10 ms later the rules' clearing.
  rig.level->pauseGame();
  std::vector<Events> passes;
  for (int pass = 0; pass < 2; ++pass) {
    const size_t m = rig.mark();
    if (pass == 0)
      rig.level->hideAndCancelEffectIcons();
    else
      rig.gpm->prepSession();
    passes.push_back(rig.since(m, kNoise));
    EXPECT_TRUE(HUD_ItemEffectIcons::items_inEffect.empty());
    EXPECT_EQ(rig.level->hud_itemEffectIcons->iconCount(), 0u);
    EXPECT_FALSE(rig.gpm->earnGoldOnPlinkHit);
    rig.ms(10);
  }
  for (const Events& pass : passes) {
    EXPECT_EQ(std::count(pass.begin(), pass.end(), "itemEffectFinished"), 3);
    EXPECT_EQ(
        std::count(pass.begin(), pass.end(), "timeTypePowerUpCollected earnGoldOnPlinkHit false"),
        1);
    EXPECT_EQ(pass.size(), 4u) << "nothing else ran";
  }
  // A later fall is no longer caught.
  Plinkplink_Basic* p = rig.flyingCreature(500, 440, "right");
  p->setFilter(Specs::CATEGORY_PLINKPLINK_DEAD, Specs::MASK_NOTHING);
  rig.level->dispatchEvent(GameEvents::plinkplinkFell, engine::EventData::actor(p));
  EXPECT_EQ(p->category(), Specs::CATEGORY_PLINKPLINK_DEAD);
  rig.level->resumeGame();
  rig.ms(Item::kInstantKillMs);  // the standing instant item goes when its fade would end
  EXPECT_EQ(rig.level->item_pool->inUseCount(), 0u);
}

TEST(Item, RecordsThatCannotRunEndWithALogLine) {
  ItemRig rig;
  ASSERT_TRUE(rig.ready());
  {
    engine::LogCapture log;
    rig.level->item_pool->get({{"x", 100}, {"y", 100}});
    EXPECT_TRUE(log.contains("item: placed without a record; it leaves at once"));
  }
  {
    // A damaged record whose effect is no operation of the item: it ends at once.
    engine::LogCapture log;
    auto odd = std::make_shared<const Unlockable_Item>(
        "powerup", "mystery", "Mystery", "elements_item_drawbridge20",
        "elements_icon_item_drawbridge20", "", "NA", 0, -1, "instant", 0, std::nullopt, "fly");
    const size_t m = rig.mark();
    rig.place(odd, 700, 300, true);
    EXPECT_TRUE(log.contains("item: no effect \"fly\""));
    EXPECT_EQ(rig.since(m, kNoise), (Events{"itemCollected powerup mystery", "itemAcquired mystery",
                                            "itemEffectFinished"}));
    EXPECT_TRUE(HUD_ItemEffectIcons::items_inEffect.empty());
    EXPECT_EQ(rig.level->hud_itemEffectIcons->iconCount(), 0u);
  }
}
