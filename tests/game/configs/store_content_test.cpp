/*
 * Checks Unlockables::initializeStoreContent, which fills the save record's two store lists from
 * the catalogue and then saves. Each test builds its own GameSeams, which gives access to the
 * record being filled and to the texts that were saved. An entry is added when its key is absent,
 * so what a reloaded record already holds keeps its values and its place. The tests also show that
 * the store's entries are separate from the player's, and that without a record the call ends with
 * a log line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/configs/Unlockables.h"
#include "support/GameFakes.h"

using U = Unlockables;

namespace {

// The order counts, because keys() is compared as a list in order of insertion. These 32 are the
// 40 catalogue items without the six bonus levels, the jeebomb and the item chest.
const std::vector<std::string> kStoreItems = {"cattching",
                                              "basicSword_purrpaw",
                                              "catana",
                                              "excalipurr",
                                              "meowsarr",
                                              "whisktaker",
                                              "basicShield_purrpaw",
                                              "catalist",
                                              "pouncer",
                                              "purrmav",
                                              "purrplexer",
                                              "wyrollin",
                                              "basicSword_bunntail",
                                              "bunnstard",
                                              "fauxfurr",
                                              "masabunneh",
                                              "munny",
                                              "meepsyrr",
                                              "abunndance",
                                              "basicShield_bunntail",
                                              "bunnckler",
                                              "hoppelganger",
                                              "hopper",
                                              "wyballin",
                                              "drawbridge20",
                                              "drawbridge100",
                                              "goldenFeather10",
                                              "returnBunntails",
                                              "returnPurrpaws",
                                              "savePlink2",
                                              "callJeebs",
                                              "callStorm"};

// The 14 bunntail skins come first, then the 14 purrpaw ones, in the order in which they are
// added.
const std::vector<std::string> kStoreSkins = {
    "almonds", "beans",  "gubby",   "poofs",    "bella",  "agalef", "brunny",
    "busboc",  "dafuzz", "eterna",  "morganne", "ruca",   "teluse", "zohbel",
    "carmela", "cashew", "quillon", "neo",      "rose",   "agatha", "feora",
    "ieres",   "jack",   "meowser", "paula",    "peacan", "pewpew", "sophia"};

}  // namespace

TEST(StoreContent, FillsTheStoreListsOnceAndSavesOnEveryCall) {
  GameSeams seams;
  SaveGame& save = seams.save();
  U::initializeStoreContent();
  EXPECT_EQ(save.unlockable_items.keys(), kStoreItems);
  EXPECT_EQ(save.unlockable_skins.keys(), kStoreSkins);
  for (const auto& [key, entry] : save.unlockable_items) {
    // Compared by value, since the list holds entries of its own that must match the catalogue in
    // their fields.
    EXPECT_EQ(*entry, *U::findItem(key));
    EXPECT_TRUE(entry->itemType() == "sword" || entry->itemType() == "shield" ||
                entry->itemType() == "powerup" || entry->itemType() == "handicap")
        << key << " is no bonus level or game element";
  }
  for (const auto& [key, entry] : save.unlockable_skins) EXPECT_EQ(*entry, *U::findSkin(key));
  ASSERT_EQ(seams.savedRecords().size(), 1u);
  // The saved text equals the record as it stands after the call, so saving has to come after both
  // lists are filled.
  EXPECT_EQ(seams.savedRecords()[0], SaveGameCodec::toJson(save).dump())
      << "the save carries the lists";

  // This call finds the keys present and adds nothing, yet it still saves, and the text is the
  // same as before.
  U::initializeStoreContent();
  EXPECT_EQ(save.unlockable_items.keys(), kStoreItems);
  EXPECT_EQ(save.unlockable_skins.size(), 28u);
  EXPECT_EQ(seams.savedRecords().size(), 2u);
  EXPECT_EQ(seams.savedRecords()[1], seams.savedRecords()[0]);
}

TEST(StoreContent, PresentEntriesStayAsTheyAre) {
  GameSeams seams;
  SaveGame& save = seams.save();
  U::unlockElement(1);  // puts "callStorm" in first
  // An entry reloaded from the cloud with its own values.
  save.unlockable_items.addIfAbsent(
      "munny", Unlockable_Item("sword", "munny", "Old Munny", "x", "y", "z", "bunntail", 7, 3,
                               "always", -1, "jeebjeebAttacked", "getGoldFromJeebHit"));
  U::initializeStoreContent();
  // Two entries were there and 30 are added. callStorm comes last in a fresh store but stays first
  // here, because a key that is present is not moved.
  EXPECT_EQ(save.unlockable_items.size(), 32u);
  EXPECT_EQ(save.unlockable_items.keys()[0], "callStorm");
  EXPECT_EQ(save.unlockable_items.keys()[1], "munny");
  EXPECT_EQ(save.unlockable_items.get("munny")->itemName(), "Old Munny");
  // Filling in from the catalogue would have put this back to 0.
  EXPECT_EQ(save.unlockable_items.get("munny")->quantity(), 3);
}

TEST(StoreContent, BuyingOrPickingUpNeverChangesTheStoreList) {
  GameSeams seams;
  SaveGame& save = seams.save();
  U::initializeStoreContent();
  // A purchase copies the store's entry into the player's items and counts the copy there.
  save.unlocked_items.addIfAbsent("fauxfurr", *save.unlockable_items.get("fauxfurr"));
  // get returns a pointer to the entry inside the map, so a count raised through owned shows when
  // the map is read again. quantity reads without an argument and sets with one.
  auto owned = save.unlocked_items.get("fauxfurr");
  owned->quantity(owned->quantity() + 1);
  EXPECT_EQ(save.unlocked_items.get("fauxfurr")->quantity(), 1);
  // Had the player's map shared the store's object, this would be 1 as well.
  EXPECT_EQ(save.unlockable_items.get("fauxfurr")->quantity(), 0);
}

TEST(StoreContent, WithoutARecordNothingHappens) {
  GameSeams seams;
  // With the record gone, the function has to test the pointer before it touches a list.
  PlinkPlink::saveGame.reset();
  // Has to exist before the call, or the line it looks for would be missed.
  engine::LogCapture log;
  U::initializeStoreContent();
  EXPECT_TRUE(log.contains("STORE CONTENT SKIPPED"));
  EXPECT_TRUE(seams.savedRecords().empty());
}
