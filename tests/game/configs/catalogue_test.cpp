/*
 * Checks the fixed tables of characters, skins and items that Unlockables hands out, with no save
 * record or game state involved. The lists are walked as pointers, and a lookup by key has to
 * return the very pointer from the list. Field values are then checked in two ways: by a rule
 * worked out from an entry's kind and key, run over a whole list, and by hand-written rows for
 * values that no rule gives. The tests share no state, so their order does not matter. A new
 * catalogue entry changes the counts in the first test and has to fit the rule of its kind.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "game/configs/Unlockables.h"

using U = Unlockables;

namespace {

// Tallies the records by the string that field returns. field is a pointer to a const getter
// called through each element, so records must hold pointers. operator[] starts an unseen key at
// zero, and a kind without records gets no key, so comparing with an expected map fails on a new
// kind as well as on a missing one.
std::map<std::string, int> countBy(const auto& records, auto field) {
  std::map<std::string, int> counts;
  for (const auto* r : records) ++counts[(r->*field)()];
  return counts;
}

// Swords and shields count as one group because the item rules below ask the same quantity,
// duration and wielder of both.
bool isWeapon(const Unlockable_Item& i) {
  return i.itemType() == "sword" || i.itemType() == "shield";
}

}  // namespace

TEST(Catalogue, CountsByKindAndUniqueKeys) {
  // The totals agree with the tallies below: 6 + 1 + 14 + 14 is 35 characters, and 12 + 12 + 6 + 2
  // + 6 + 1 + 1 is 40 items. A new entry changes a total and a tally together.
  EXPECT_EQ(U::characters().size(), 35u);
  EXPECT_EQ(U::skins().size(), 28u);
  EXPECT_EQ(U::items().size(), 40u);
  EXPECT_EQ(countBy(U::characters(), &Unlockable_Character::charType),
            (std::map<std::string, int>{
                {"plinkplink", 6}, {"jeebjeeb", 1}, {"bunntail", 14}, {"purrpaw", 14}}));
  EXPECT_EQ(countBy(U::skins(), &Unlockable_Skin::charType),
            (std::map<std::string, int>{{"bunntail", 14}, {"purrpaw", 14}}));
  EXPECT_EQ(countBy(U::items(), &Unlockable_Item::itemType),
            (std::map<std::string, int>{{"sword", 12},
                                        {"shield", 12},
                                        {"powerup", 6},
                                        {"handicap", 2},
                                        {"bonusLevel", 6},
                                        {"jeebomb", 1},
                                        {"itemChest", 1}}));

  // insert().second is false for a key already in the set, which is how a duplicate shows. The
  // lookups after it compare addresses, so an equal copy of the entry would not do.
  std::set<std::string> itemKeys, skinKeys, charKeys;
  for (const Unlockable_Item* i : U::items())
    if (i->itemType() != "jeebomb" && i->itemType() != "itemChest") {
      EXPECT_TRUE(itemKeys.insert(i->itemSubType()).second) << i->itemSubType();
      EXPECT_EQ(U::findItem(i->itemSubType()), i);
    }
  for (const Unlockable_Skin* s : U::skins()) {
    EXPECT_TRUE(skinKeys.insert(s->skinName()).second) << s->skinName();
    EXPECT_EQ(U::findSkin(s->skinName()), s);
  }
  for (const Unlockable_Character* c : U::characters()) {
    // A subtype alone does not identify a character, so the uniqueness check joins both parts with
    // a slash, while findCharacter takes them as two arguments.
    EXPECT_TRUE(charKeys.insert(c->charType() + "/" + c->charSubType()).second);
    EXPECT_EQ(U::findCharacter(c->charType(), c->charSubType()), c);
  }
  // The game elements share "basic" and are not found by it.
  EXPECT_EQ(U::JEEBOMB_BASIC.itemSubType(), "basic");
  EXPECT_EQ(U::ITEMCHEST.itemSubType(), "basic");
  EXPECT_EQ(U::findItem("basic"), nullptr);
  EXPECT_EQ(U::findItem("nosuch"), nullptr);
}

TEST(Catalogue, PlinkplinksAndTheJeebjeeb) {
  // The character is held by reference, so a row checks the catalogue's own object. start and
  // special are separate columns because they can differ: blue starts with "jump" and has
  // "timeJump", while black starts with "shadowJump" and has "jump".
  struct Row {
    const Unlockable_Character& c;
    const char *sub, *name;
    double rate;
    const char *start, *special;
  };
  for (const Row& r : {Row{U::PLINKPLINK_RED, "red", "eeko", 50, "jump", "jump"},
                       Row{U::PLINKPLINK_BLUE, "blue", "omo", 10, "jump", "timeJump"},
                       Row{U::PLINKPLINK_YELLOW, "yellow", "shoom", 10, "jump", "strikeJump"},
                       Row{U::PLINKPLINK_PINK, "pink", "swishie", 10, "featherJump", "featherJump"},
                       Row{U::PLINKPLINK_BLACK, "black", "wurrmy", 10, "shadowJump", "jump"},
                       Row{U::PLINKPLINK_GREEN, "green", "koofo", 10, "swoopJump", "swoopJump"}}) {
    EXPECT_EQ(r.c.charType(), "plinkplink");
    EXPECT_EQ(r.c.charSubType(), r.sub);
    EXPECT_EQ(r.c.charName(), r.name);
    // The icon follows charName and not the colour: red gives "elements_icon_plinkplink_eeko".
    EXPECT_EQ(r.c.iconName(), std::string("elements_icon_plinkplink_") + r.name);
    EXPECT_EQ(r.c.spawnRate(), r.rate);
    EXPECT_EQ(r.c.startingJumpName(), r.start);
    EXPECT_EQ(r.c.specialJumpName(), r.special);
    EXPECT_FALSE(r.c.equippedSkin());
    // Accepted in the spawn pick when randomNumber(0, 100) is at most the rate: 51 or 11 of 101.
    int accepted = 0;
    // The comparison adds 0 or 1. Draw 0 counts too, which is why a rate of 10 accepts eleven
    // draws and not ten.
    for (int draw = 0; draw <= 100; ++draw) accepted += draw <= r.c.spawnRate();
    EXPECT_EQ(accepted, r.rate == 50 ? 51 : 11);
  }
  EXPECT_EQ(U::JEEBJEEB_BASIC.charType(), "jeebjeeb");
  EXPECT_EQ(U::JEEBJEEB_BASIC.charSubType(), "basic");
  EXPECT_EQ(U::JEEBJEEB_BASIC.charName(), "jeebjeeb");
  EXPECT_EQ(U::JEEBJEEB_BASIC.iconName(), "elements_icon_jeebjeeb_basic");
  EXPECT_EQ(U::JEEBJEEB_BASIC.spawnRate(), 25);
}

TEST(Catalogue, KnightsWearTheirOwnSkinAndBasicWeapons) {
  for (const Unlockable_Character* k : U::characters()) {
    const std::string& kind = k->charType();
    if (kind != "bunntail" && kind != "purrpaw") continue;
    // A failed ASSERT leaves the test here, before the lines below dereference the missing skin.
    ASSERT_TRUE(k->equippedSkin()) << k->charSubType();
    EXPECT_EQ(k->equippedSkin()->skinName(), k->charSubType());
    EXPECT_EQ(k->equippedSkin()->charType(), kind);
    // Compared by value: the skin a knight wears must equal the catalogue's entry but need not be
    // the same object.
    EXPECT_EQ(*k->equippedSkin(), *U::findSkin(k->charSubType()));
    // The weapon keys are built from the kind, such as "basicSword_bunntail", and must also exist
    // as items, so renaming such an item means changing the knights that carry it.
    EXPECT_EQ(k->equippedSword(), "basicSword_" + kind);
    EXPECT_EQ(k->equippedShield(), "basicShield_" + kind);
    EXPECT_TRUE(U::findItem(k->equippedSword()));
    EXPECT_TRUE(U::findItem(k->equippedShield()));
    EXPECT_EQ(k->iconName(), "elements_icon_" + kind + "_" + k->charSubType());
    EXPECT_EQ(k->startingJumpName(), "jump");
    EXPECT_EQ(k->specialJumpName(), "jump");
    EXPECT_TRUE(k->charName().starts_with("Sir ") || k->charName().starts_with("Lady "));
    // The four starting knights of each kind return faster than the others.
    EXPECT_EQ(k->spawnRate(), k->equippedSkin()->unlockCopy() == "lvl 1 unlockable" ? 1 : 0.75);
  }
  EXPECT_EQ(U::BUNNTAIL_ALMONDS.charName(), "Lady Almonds");
  EXPECT_EQ(U::PURRPAW_PEWPEW.charName(), "Sir PewPew");
  EXPECT_EQ(U::SKIN_BUNNTAIL_GUBBY.cost(), 100);
  EXPECT_EQ(U::SKIN_PURRPAW_QUILLON.cost(), 500);
  EXPECT_EQ(U::SKIN_BUNNTAIL_TELUSE.cost(), 3500);
  EXPECT_EQ(U::SKIN_PURRPAW_PEACAN.cost(), 1000);
  int forSale = 0;
  for (const Unlockable_Skin* s : U::skins())
    if (s->unlockCopy() == "buy") {
      ++forSale;
      EXPECT_EQ(s->cost(), 5000) << s->skinName();
    }
  // Of the 28 skins, 20 belong to knights that a level unlocks, four starters and six later ones
  // of each kind, which leaves 8 to buy.
  EXPECT_EQ(forSale, 8);
}

TEST(Catalogue, ItemFieldRulesAndTextureNames) {
  // The texture names that do not follow their kind's rule.
  const std::map<std::string, std::pair<std::string, std::string>> exceptions = {
      {"basicSword_bunntail", {"elements_sword_basic", "elements_icon_weapon_basicSword"}},
      {"basicSword_purrpaw", {"elements_sword_basic", "elements_icon_weapon_basicSword"}},
      {"basicShield_bunntail",
       {"elements_shield_basic_bunntail", "elements_icon_weapon_shield_bunntail"}},
      {"basicShield_purrpaw",
       {"elements_shield_basic_purrpaw", "elements_icon_weapon_shield_purrpaw"}},
      {"callJeebs", {"elements_item_callJeebjeebs", "elements_icon_item_callJeebjeebs"}},
  };
  for (const Unlockable_Item* i : U::items()) {
    const std::string& t = i->itemType();
    const std::string& key = i->itemSubType();
    // Stays empty for a bonus level, and the comparison below then demands that imageName is empty
    // as well.
    std::optional<std::string> image;
    std::string icon;
    if (t == "sword" || t == "shield") {
      // The key "excalipurr" gives "elements_sword_excalipurr" here and
      // "elements_icon_weapon_sword_excalipurr" for the icon.
      image = "elements_" + t + "_" + key;
      icon = "elements_icon_weapon_" + t + "_" + key;
    } else if (t == "powerup" || t == "handicap") {
      image = "elements_item_" + key;
      icon = "elements_icon_item_" + key;
    } else if (t == "bonusLevel") {
      icon = i->iconName();  // named by shield art, "warriorOfLove" for "warriorOfWuv"
      EXPECT_TRUE(icon.starts_with("elements_icon_bonusLevel_shield_")) << key;
    } else {
      // Both game elements use one texture as image and as icon. The assignment runs from the
      // right, so icon gets the text first and image copies it.
      image = icon = t == "jeebomb" ? "elements_jeebomb" : "elements_itemChest_normal";
    }
    // The table has the last word over the rule. By the rule, basicSword_bunntail would need
    // "elements_sword_basicSword_bunntail"; the table replaces that with the
    // "elements_sword_basic" that both kinds share.
    if (auto e = exceptions.find(key); e != exceptions.end()) {
      image = e->second.first;
      icon = e->second.second;
    }
    EXPECT_EQ(i->imageName(), image) << key;
    EXPECT_EQ(i->iconName(), icon) << key;

    // Weapons are counted in copies, and the catalogue starts them at 0 so that the first copy
    // gained makes 1.
    EXPECT_EQ(i->quantity(), isWeapon(*i) ? 0 : -1) << key;
    if (isWeapon(*i)) {
      EXPECT_EQ(i->durationType(), "always");
      EXPECT_EQ(i->duration(), -1);
      EXPECT_TRUE(i->wielderType() == "bunntail" || i->wielderType() == "purrpaw");
      // The listener is optional even for a weapon: excalipurr has an effect but no listener.
      if (i->effectListener())
        EXPECT_TRUE(*i->effectListener() == "jeebjeebAttacked" ||
                    *i->effectListener() == "plinkplinkBoosted");
    } else {
      EXPECT_EQ(i->wielderType(), "NA") << key;
      EXPECT_FALSE(i->effectListener()) << key;
    }
    if (t == "bonusLevel") {
      // The key "drawbridge" gives "startBonusLevel_drawbridge", while "warriorOfWuv" is shortened
      // to "startBonusLevel_wow".
      EXPECT_EQ(i->effectName(), "startBonusLevel_" + (key == "warriorOfWuv" ? "wow" : key));
      EXPECT_EQ(i->cost(), -1);
      EXPECT_EQ(i->durationType(), "always");
    }
  }
  // A few rows whole, with the texts as shown to the player.
  EXPECT_EQ(U::ITEM_POWERUP_SAVEPLINK2,
            Unlockable_Item("powerup", "savePlink2", "Plink Catch x2", "elements_item_savePlink2",
                            "elements_icon_item_savePlink2", "Saves the next 2 fallen plinkplinks",
                            "NA", 2000, -1, "plinkplinkFell", 2, std::nullopt, "saveAPlink"));
  // After the wielder come cost and quantity, then the duration type with its duration, the
  // optional listener and the effect name. Here that is 10000 gold, 0 copies, "always" with -1,
  // and no listener.
  EXPECT_EQ(U::ITEM_SWORD_EXCALIPURR,
            Unlockable_Item("sword", "excalipurr", "Excalipurr Sword", "elements_sword_excalipurr",
                            "elements_icon_weapon_sword_excalipurr",
                            "Wielder can make plinkplink\nlearn to fly on hit.", "purrpaw", 10000,
                            0, "always", -1, std::nullopt, "canTeachToFly"));
  EXPECT_EQ(U::ITEM_SHIELD_CATALIST.effectName(), "MakeGoldAppear");
  EXPECT_EQ(U::ITEM_SHIELD_HOPPER.effectName(), "bounceRightBoundPlinks");
  EXPECT_EQ(U::ITEM_SHIELD_POUNCER.effectName(), "bounceLeftBoundPlinks");
  EXPECT_EQ(U::ITEM_POWERUP_GOLDENFEATHER10.durationType(), "time");
  EXPECT_EQ(U::ITEM_POWERUP_GOLDENFEATHER10.duration(), 10);
  EXPECT_EQ(U::ITEM_BONUSLEVEL_WOW.itemName(), "Warrior of Wuv Bonus Level");
  EXPECT_EQ(U::ITEMCHEST, Unlockable_Item("itemChest", "basic", "item chest",
                                          "elements_itemChest_normal", "elements_itemChest_normal",
                                          "NA", "NA", -1, -1, "NA", -1, std::nullopt, "NA"));
}
