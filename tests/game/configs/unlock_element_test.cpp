/*
 * Checks Unlockables::unlockElement, which applies the rewards of one level to the save record and
 * returns what was gained. Level 1 gives the starting set and returns nothing. Levels 2 to 50 pay
 * gold, shorten the spawn intervals, add what the level's table holds, strengthen the bridge and
 * return a filled record, while numbers outside the table return an empty one. The outcome depends
 * on what the save record already holds, so several tests climb the levels in order. The fixture
 * supplies the record and fakes for the game state and the achievement service, and the helpers
 * turn returned pointers into comparable names.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/configs/Unlockables.h"
#include "game/core/GameEvents.h"
#include "support/GameFakes.h"

using U = Unlockables;

namespace {

// The settings screen's level reset, as the game does it.
void resetLevel(SaveGame& s) {
  // Knights, items, gold and ammo are left alone. So a second climb brings back colours, game
  // elements and bonus levels, but no knight that is still owned.
  s.currentLevel = 1;
  s.currentXP = 0;
  s.nextPlinkplink = 20;
  s.nextJeebjeeb = 25;
  s.unlocked_plinkplinks.clear();
  s.unlocked_gameElements.clear();
  s.unlocked_bonusLevels.clear();
}

// Copies the views into strings. The climb test uses the size of this list to notice a field that
// recordFields does not read.
std::vector<std::string> present(const UnlockedStuff& u) {
  std::vector<std::string_view> names = u.fieldNames();
  return {names.begin(), names.end()};
}

// What each level's record holds beyond type, bonusGold and bridgeStrength on a first
// arrival from a new record, and what the record fields name.
const std::map<int, std::map<std::string, std::string>> kFirstArrival = {
    {5,
     {{"bunntail", "poofs"},
      {"purrpaw", "neo"},
      {"itemChest", "itemChest"},
      {"bonusLevel", "drawbridge"}}},
    {10, {{"bunntail", "zohbel"}, {"purrpaw", "peacan"}, {"jeebjeeb", "basic"}}},
    {15,
     {{"bunntail", "dafuzz"},
      {"purrpaw", "jack"},
      {"plinkplink", "pink"},
      {"bonusLevel", "jeebjeeb"}}},
    {20, {{"bunntail", "busboc"}, {"purrpaw", "sophia"}, {"jeebomb", "jeebomb"}}},
    {25, {{"bunntail", "morganne"}, {"purrpaw", "paula"}, {"plinkplink", "blue"}}},
    {30, {{"bunntail", "teluse"}, {"purrpaw", "pewpew"}, {"plinkplink", "yellow"}}},
    {35, {{"plinkplink", "black"}}},
    {40, {{"plinkplink", "green"}}},
    {45, {{"item", "bunnstard"}}},
    {50, {{"item", "excalipurr"}}},
};

// Lists the pointer fields that are set, under the field's name, so that a result can be compared
// with a plain table. A null pointer leaves no entry. type, bonusGold and bridgeStrength are not
// included and are checked separately.
std::map<std::string, std::string> recordFields(const UnlockedStuff& u) {
  std::map<std::string, std::string> out;
  auto ch = [&](const char* n, const Unlockable_Character* c) {
    if (c) out[n] = c->charSubType();
  };
  // The item chest and the jeebomb both have the subtype "basic", which would not tell them apart,
  // so for these two the caller asks for the type.
  auto it = [&](const char* n, const Unlockable_Item* i, bool byType = false) {
    if (i) out[n] = byType ? i->itemType() : i->itemSubType();
  };
  ch("bunntail", u.bunntail);
  ch("purrpaw", u.purrpaw);
  ch("plinkplink", u.plinkplink);
  ch("jeebjeeb", u.jeebjeeb);
  it("itemChest", u.itemChest, true);
  it("jeebomb", u.jeebomb, true);
  it("bonusLevel", u.bonusLevel);
  it("item", u.item);
  return out;
}

// Whole seconds between spawns after reaching `lvl` from the defaults.
std::pair<int, int> expectedFloors(int lvl) {
  // The division drops the remainder, so a value lasts three levels: 2 to 4 give 19 and 24, 5 to 7
  // give 18 and 23, and 40 gives 19 - 38 / 3 = 7 and 12.
  if (lvl <= 40) return {19 - (lvl - 2) / 3, 24 - (lvl - 2) / 3};
  // Past 40 the steps are smaller: 7 - 0.3 is 6.7, so level 41 has the floor 6, and level 44 at
  // 5.8 has 5. The jeebjeeb interval stays 5 seconds longer, as it was below 41.
  int p = lvl <= 43 ? 6 : lvl <= 46 ? 5 : 4;
  return {p, p + 5};
}

// The framework builds a new fixture for each test, so no unlock carries over from one test to the
// next.
class UnlockElement : public ::testing::Test {
 protected:
  // Must stay above save: members are initialised in order of declaration, and save is bound to
  // what seams provides.
  GameSeams seams;
  SaveGame& save = seams.save();
};

}  // namespace

TEST_F(UnlockElement, LevelOneGivesTheStartingSetOnceAndNothingElse) {
  // The empty result stands for nothing to show, although the record has changed. A level outside
  // the table differs: it returns a record with nothing in it.
  EXPECT_FALSE(U::unlockElement(1));
  EXPECT_EQ(save.unlocked_plinkplinks.keys(), std::vector<std::string>{"red"});
  EXPECT_EQ(
      save.unlocked_items.keys(),
      (std::vector<std::string>{"basicSword_bunntail", "basicSword_purrpaw", "basicShield_bunntail",
                                "basicShield_purrpaw", "drawbridge20", "returnBunntails",
                                "returnPurrpaws", "callJeebs", "callStorm"}));
  for (const auto& [key, entry] : save.unlocked_items) EXPECT_EQ(*entry, *U::findItem(key)) << key;
  // callStorm goes to the player's items and to the store list as well, which is why it leads the
  // store's order when the store is filled later.
  EXPECT_EQ(save.unlockable_items.keys(), std::vector<std::string>{"callStorm"});
  EXPECT_EQ(save.unlocked_bunntails.keys(),
            (std::vector<std::string>{"gubby", "beans", "almonds", "bella"}));
  EXPECT_EQ(save.unlocked_purrpaws.keys(),
            (std::vector<std::string>{"quillon", "cashew", "rose", "carmela"}));
  // One for each of the four knights just given, and the same for the purrpaws.
  EXPECT_EQ(save.bunntails_ammo, 4);
  EXPECT_EQ(save.purrpaws_ammo, 4);
  EXPECT_EQ(save.goldEarned, 0);
  EXPECT_EQ(save.nextPlinkplink, 20);
  EXPECT_EQ(save.nextJeebjeeb, 25);
  EXPECT_TRUE(save.unlocked_gameElements.empty());
  EXPECT_TRUE(save.unlocked_bonusLevels.empty());
  EXPECT_TRUE(seams.state.events.empty());
  EXPECT_TRUE(seams.achievements.reported.empty());
  EXPECT_TRUE(seams.savedRecords().empty());

  // A later play build changes nothing, and keeps what the player changed.
  save.unlocked_bunntails.get("gubby")->charName("Sir Crumbs");
  // Taken after the rename, so a second call that put back the catalogue's knight would change the
  // text.
  std::string before = SaveGameCodec::encode(save);
  EXPECT_FALSE(U::unlockElement(1));
  EXPECT_EQ(SaveGameCodec::encode(save), before);
}

TEST_F(UnlockElement, EveryLevelFromTwoToFiftyOnTheWayUp) {
  for (const char* e : {GameEvents::bridgeStrengthened, GameEvents::itemAcquired})
    seams.state.listenTo(e);
  U::unlockElement(1);
  for (int lvl = 2; lvl <= 50; ++lvl) {
    SCOPED_TRACE("level " + std::to_string(lvl));
    // Emptied at each level so that the checks below see what this level alone has caused.
    seams.state.events.clear();
    seams.achievements.reported.clear();
    // Read before the call because the rewards are checked as differences, whatever the earlier
    // levels have added up to.
    int gold = save.goldEarned, bunnAmmo = save.bunntails_ammo, purrAmmo = save.purrpaws_ammo;

    std::optional<UnlockedStuff> got = U::unlockElement(lvl);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->type, lvl % 5 == 0 ? "screen" : "alert");
    EXPECT_EQ(got->bonusGold, 20);
    EXPECT_EQ(got->bridgeStrength, 1);
    auto extra =
        kFirstArrival.count(lvl) ? kFirstArrival.at(lvl) : std::map<std::string, std::string>{};
    EXPECT_EQ(recordFields(*got), extra);
    // The 3 are type, bonusGold and bridgeStrength. A field that was set in error and that
    // recordFields does not know would raise this count.
    EXPECT_EQ(present(*got).size(), 3 + extra.size());

    EXPECT_EQ(save.goldEarned, gold + 20);
    EXPECT_EQ(save.bunntails_ammo, bunnAmmo + (extra.count("bunntail") ? 1 : 0));
    EXPECT_EQ(save.purrpaws_ammo, purrAmmo + (extra.count("purrpaw") ? 1 : 0));
    auto [p, j] = expectedFloors(lvl);
    // Compared as floors, because steps of a third or of 0.3 are not exact in binary and the error
    // adds up over the climb.
    EXPECT_EQ(std::floor(save.nextPlinkplink), p);
    EXPECT_EQ(std::floor(save.nextJeebjeeb), j);

    bool sword = lvl == 45 || lvl == 50;
    std::vector<std::string> events = {"bridgeStrengthened"};
    // The sword is announced before the bridge, so its name goes in front. The bridge event is
    // therefore last at every level, and back() below reads its strength.
    if (sword) events.insert(events.begin(), "itemAcquired");
    EXPECT_EQ(seams.state.names(), events);
    EXPECT_EQ(seams.state.events.back().data.number(), 1);
    std::vector<std::string> achievements;
    if (lvl == 2) achievements = {"ACHIEVEMENT_FIRSTTUTPASSED"};
    if (lvl == 50) achievements = {"ACHIEVEMENT_MAXLEVELREACHED"};
    EXPECT_EQ(seams.achievements.reported, achievements);
  }
  // 49 levels with 20 gold each; level 1 pays nothing.
  EXPECT_EQ(save.goldEarned, 980);
  // 4 from the start and one for each new bunntail at levels 5, 10, 15, 20, 25 and 30.
  EXPECT_EQ(save.bunntails_ammo, 10);
  EXPECT_EQ(save.purrpaws_ammo, 10);
  EXPECT_EQ(save.nextPlinkplink, 4);
  EXPECT_EQ(save.nextJeebjeeb, 9);
  EXPECT_EQ(save.unlocked_plinkplinks.keys(),
            (std::vector<std::string>{"red", "pink", "blue", "yellow", "black", "green"}));
  EXPECT_EQ(save.unlocked_gameElements.keys(),
            (std::vector<std::string>{"itemChest", "jeebjeeb", "jeebomb"}));
  // The map holds a variant, since the jeebjeeb is a character while the jeebomb and the chest are
  // items.
  EXPECT_TRUE(
      std::holds_alternative<Unlockable_Character>(*save.unlocked_gameElements.get("jeebjeeb")));
  EXPECT_TRUE(std::holds_alternative<Unlockable_Item>(*save.unlocked_gameElements.get("jeebomb")));
  EXPECT_EQ(save.unlocked_bonusLevels.keys(), (std::vector<std::string>{"drawbridge", "jeebjeeb"}));
  // The catalogue's entry has 0 copies, and the reward adds one.
  EXPECT_EQ(save.unlocked_items.get("bunnstard")->quantity(), 1);
  EXPECT_EQ(save.unlocked_items.get("excalipurr")->quantity(), 1);
  EXPECT_EQ(save.unlocked_bunntails.size(), 10u);
  EXPECT_EQ(save.unlocked_purrpaws.size(), 10u);
  // No level gives these knights. Together with the four purrpaws below they are the 8 whose skins
  // are marked "buy".
  for (const char* never : {"ruca", "eterna", "brunny", "agalef"})
    EXPECT_FALSE(save.unlocked_bunntails.has(never));
  for (const char* never : {"meowser", "ieres", "feora", "agatha"})
    EXPECT_FALSE(save.unlocked_purrpaws.has(never));
}

TEST_F(UnlockElement, IntervalsInSixtyFourBitSteps) {
  U::unlockElement(2);
  // Exact equality, so the step must be a third in 64 bits, taken off once. A third held as a
  // float would differ.
  EXPECT_EQ(save.nextPlinkplink, 20 - 0.3333333333333333);
  EXPECT_EQ(save.nextJeebjeeb, 25 - 0.3333333333333333);
  save.nextPlinkplink = 13.5;
  save.nextJeebjeeb = 99;
  U::unlockElement(41);
  // The step comes off the value found in the record and is not worked out from the level number:
  // 13.5 becomes 13.2 and not 6.7.
  EXPECT_EQ(save.nextPlinkplink, 13.5 - 0.3);
  // Levels 40 and 50 set the intervals whatever the record held.
  U::unlockElement(40);
  EXPECT_EQ(save.nextPlinkplink, 7);
  EXPECT_EQ(save.nextJeebjeeb, 12);
  save.nextPlinkplink = -3;
  U::unlockElement(50);
  EXPECT_EQ(save.nextPlinkplink, 4);
  EXPECT_EQ(save.nextJeebjeeb, 9);
}

TEST_F(UnlockElement, TheSwordRewardRaisesOwnedCopiesAndEventsComeInOrder) {
  // Already bought in the store, with two spare copies.
  save.unlocked_items.addIfAbsent("bunnstard", U::ITEM_SWORD_BUNNSTARD);
  // The stored entry is a copy with quantity 0. Starting it at 2 shows whether the reward adds to
  // the count or overwrites it.
  save.unlocked_items.get("bunnstard")->quantity(2);

  // Notes each event together with the gold at that moment, so that one list shows both the order
  // of the events and the point at which the bonus is paid.
  struct Hearer : engine::Object {
    SaveGame* save;
    std::vector<std::string> seen;
    void onItem(const engine::Event& e) {
      auto rec = e.data.record<GameEvents::ItemAcquired>();
      // A failed ASSERT leaves only this listener. The test goes on, and the comparison of seen
      // then fails for want of the entry.
      ASSERT_TRUE(rec);
      seen.push_back("item " + rec->itemObject->itemSubType() + " at " +
                     std::to_string(rec->spotX) + "," + std::to_string(rec->spotY) + " gold " +
                     std::to_string(save->goldEarned));
    }
    void onBridge(const engine::Event& e) {
      seen.push_back("bridge " + std::to_string(e.data.number()) + " gold " +
                     std::to_string(save->goldEarned));
    }
  } hearer;
  // Must be set before the first event, because both listeners read the gold through it.
  hearer.save = &save;
  seams.state.addEventListener(GameEvents::itemAcquired, &hearer, &Hearer::onItem);
  seams.state.addEventListener(GameEvents::bridgeStrengthened, &hearer, &Hearer::onBridge);

  std::optional<UnlockedStuff> got = U::unlockElement(45);
  ASSERT_TRUE(got);
  // The result points at the catalogue's constant and not at the player's counted entry, so the
  // new count has to be read from the save record.
  EXPECT_EQ(got->item, &U::ITEM_SWORD_BUNNSTARD);
  EXPECT_EQ(save.unlocked_items.get("bunnstard")->quantity(), 3);
  // Gold is 0 at the first event and 20 at the second, so the bonus is paid between them.
  // std::to_string prints six decimals.
  EXPECT_EQ(hearer.seen, (std::vector<std::string>{"item bunnstard at 0.000000,0.000000 gold 0",
                                                   "bridge 1.000000 gold 20"}));
  // Reaching it again gives one more copy.
  U::unlockElement(45);
  EXPECT_EQ(save.unlocked_items.get("bunnstard")->quantity(), 4);
  // The catalogue's constant is never what changes.
  EXPECT_EQ(U::ITEM_SWORD_BUNNSTARD.quantity(), 0);
  // Copies and gold stop at their largest value.
  constexpr int32_t kTop = std::numeric_limits<int32_t>::max();
  save.unlocked_items.get("bunnstard")->quantity(kTop);
  // Adding 20 to this would pass the largest 32-bit value, and signed overflow is undefined, so
  // the sum has to be capped before it is stored.
  save.goldEarned = kTop - 5;
  U::unlockElement(45);
  EXPECT_EQ(save.unlocked_items.get("bunnstard")->quantity(), kTop);
  EXPECT_EQ(save.goldEarned, kTop);
}

TEST_F(UnlockElement, AfterTheLevelResetOnlyLostUnlocksComeBack) {
  for (int lvl = 1; lvl <= 50; ++lvl) U::unlockElement(lvl);
  resetLevel(save);
  // The climb's 980 gold, which the reset keeps.
  int gold = save.goldEarned;

  U::unlockElement(1);
  EXPECT_EQ(save.unlocked_plinkplinks.keys(), std::vector<std::string>{"red"});
  EXPECT_EQ(save.goldEarned, gold);

  seams.state.listenTo(GameEvents::bridgeStrengthened);
  seams.state.listenTo(GameEvents::itemAcquired);
  std::optional<UnlockedStuff> five = U::unlockElement(5);
  // No bunntail and no purrpaw: poofs and neo are still owned, so the level neither lists them nor
  // adds ammo for them.
  EXPECT_EQ(recordFields(*five), (std::map<std::string, std::string>{
                                     {"itemChest", "itemChest"}, {"bonusLevel", "drawbridge"}}));
  EXPECT_EQ(save.bunntails_ammo, 10);
  EXPECT_EQ(save.unlocked_gameElements.keys(), std::vector<std::string>{"itemChest"});
  EXPECT_EQ(save.unlocked_bonusLevels.keys(), std::vector<std::string>{"drawbridge"});

  std::optional<UnlockedStuff> fifteen = U::unlockElement(15);
  EXPECT_EQ(recordFields(*fifteen), (std::map<std::string, std::string>{
                                        {"plinkplink", "pink"}, {"bonusLevel", "jeebjeeb"}}));
  EXPECT_FALSE(U::unlockElement(15)->plinkplink) << "a colour is shown only when newly added";
  EXPECT_EQ(save.unlocked_plinkplinks.keys(), (std::vector<std::string>{"red", "pink"}));

  std::optional<UnlockedStuff> twenty = U::unlockElement(20);
  EXPECT_EQ(recordFields(*twenty), (std::map<std::string, std::string>{{"jeebomb", "jeebomb"}}));
  // The gold and the bridge are given again on a repeated arrival, but an element that is already
  // in the record is not listed.
  EXPECT_FALSE(U::unlockElement(20)->jeebomb);

  // The climb has reported both achievements once, and clearing the list shows that they are
  // reported again on the next arrival.
  seams.achievements.reported.clear();
  U::unlockElement(2);
  U::unlockElement(50);
  EXPECT_EQ(seams.achievements.reported, (std::vector<std::string>{"ACHIEVEMENT_FIRSTTUTPASSED",
                                                                   "ACHIEVEMENT_MAXLEVELREACHED"}));
  // One copy from the climb and one from this second arrival.
  EXPECT_EQ(save.unlocked_items.get("excalipurr")->quantity(), 2);
  // The seven are levels 5, 15 twice, 20 twice, 2 and 50, so repeated arrivals pay as well: 980 +
  // 140 = 1120.
  EXPECT_EQ(save.goldEarned, gold + 7 * 20);
}

TEST_F(UnlockElement, LevelsOutsideTheTableChangeNothing) {
  U::unlockElement(1);
  seams.state.listenTo(GameEvents::bridgeStrengthened);
  std::string before = SaveGameCodec::encode(save);
  for (int lvl : {0, 51, -1, 1000}) {
    std::optional<UnlockedStuff> got = U::unlockElement(lvl);
    // The result is present although nothing is in it, so a caller may dereference it for an
    // unknown level but not for level 1.
    ASSERT_TRUE(got) << lvl;
    EXPECT_TRUE(got->empty()) << lvl;
  }
  EXPECT_EQ(SaveGameCodec::encode(save), before);
  EXPECT_TRUE(seams.state.events.empty());
}

TEST_F(UnlockElement, WithoutStateOrGameServiceTheUnlocksStillApply) {
  // Both globals may be null. The gold must still be paid, and each thing that is missing leaves a
  // log line naming what was not delivered.
  PlinkPlink::currentState = nullptr;
  PlinkPlink::achievementReporter = nullptr;
  engine::LogCapture log;
  ASSERT_TRUE(U::unlockElement(2));
  EXPECT_EQ(save.goldEarned, 20);
  EXPECT_TRUE(log.contains("NO STATE TO HEAR bridgeStrengthened"));
  EXPECT_TRUE(log.contains("NO GAME SERVICE TO REPORT ACHIEVEMENT_FIRSTTUTPASSED"));
}

// A skin's store line names the level whose table adds the knight of that name, or "buy"
// when no level does.
TEST_F(UnlockElement, SkinStoreLinesMatchTheLevelsThatUnlockTheirKnights) {
  // emplace keeps the first level at which a key is seen. The maps are read in full after each
  // level, so overwriting would leave 50 for each knight.
  std::map<std::string, int> unlockedAt;
  for (int lvl = 1; lvl <= 50; ++lvl) {
    U::unlockElement(lvl);
    for (auto* map : {&save.unlocked_bunntails, &save.unlocked_purrpaws})
      for (const auto& [key, entry] : *map) unlockedAt.emplace(key, lvl);
  }
  for (const Unlockable_Skin* s : U::skins()) {
    // Found at level 5, poofs must read "lvl 5 unlockable"; ruca is never found and must read
    // "buy".
    auto it = unlockedAt.find(s->skinName());
    EXPECT_EQ(s->unlockCopy(),
              it == unlockedAt.end() ? "buy" : "lvl " + std::to_string(it->second) + " unlockable")
        << s->skinName();
  }
}

TEST_F(UnlockElement, EntriesAreCopiesSharedByHoldersNotTheCatalogue) {
  U::unlockElement(1);
  // A second holder of the same entry, so that changes made through the record can be observed
  // from outside it.
  std::shared_ptr<Unlockable_Character> heldByAKnight = save.unlocked_purrpaws.get("rose");
  // renamed keeps the title and replaces what follows: "Lady Rose" with "Crumbs" gives "Lady
  // Crumbs".
  save.unlocked_purrpaws.get("rose")->charName(
      Unlockable_Character::renamed("Lady Rose", "Crumbs"));
  save.unlocked_purrpaws.get("rose")->equippedSword("catana");
  EXPECT_EQ(heldByAKnight->charName(), "Lady Crumbs");
  EXPECT_EQ(heldByAKnight->equippedSword(), "catana");
  EXPECT_EQ(U::PURRPAW_ROSE.charName(), "Lady Rose");
  EXPECT_EQ(U::PURRPAW_ROSE.equippedSword(), "basicSword_purrpaw");

  // Another player's record loaded later starts from the catalogue again.
  PlinkPlink::saveGame = std::make_unique<SaveGame>();
  // save was bound to the record just replaced, so from here on the new one is reached through
  // PlinkPlink::saveGame.
  U::unlockElement(1);
  EXPECT_EQ(PlinkPlink::saveGame->unlocked_purrpaws.get("rose")->charName(), "Lady Rose");
  // The shared pointer keeps the old entry alive with its new name after its record is gone.
  EXPECT_EQ(heldByAKnight->charName(), "Lady Crumbs");
}
