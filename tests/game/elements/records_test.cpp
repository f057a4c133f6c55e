/*
 * Checks that renaming a character swaps only what follows its title, and that the setters work on
 * copies of catalogue records and on records decoded from a save, while the catalogue's own
 * constants keep their values.
 */
#include <gtest/gtest.h>

#include "game/configs/Unlockables.h"
#include "game/core/SaveGameCodec.h"

TEST(CatalogueRecords, RenameKeepsTheTitle) {
  struct Case {
    const char *oldName, *newName, *result;
  };
  // "Ladybird" becomes "Lady Crumbs", so the title is recognised without a space after it. An
  // empty old name gets "Sir", and an empty new name leaves the title with its trailing space.
  for (Case c :
       {Case{"Lady Almonds", "Crumbs", "Lady Crumbs"}, Case{"Sir Gubby", "Crumbs", "Sir Crumbs"},
        Case{"Ladybird", "Crumbs", "Lady Crumbs"}, Case{"", "Crumbs", "Sir Crumbs"},
        Case{"Sir PewPew", "", "Sir "}})
    EXPECT_EQ(Unlockable_Character::renamed(c.oldName, c.newName), c.result) << c.oldName;
}

TEST(CatalogueRecords, WritableFieldsOnCopiesAndOnReadBackRecords) {
  Unlockable_Character fromCatalogue = Unlockables::BUNNTAIL_ALMONDS;
  fromCatalogue.charName("Lady Crumbs");
  fromCatalogue.equippedSkin(Unlockables::SKIN_BUNNTAIL_ETERNA);
  fromCatalogue.equippedSword("munny");
  fromCatalogue.equippedShield("hopper");
  fromCatalogue.iconName("elements_icon_bunntail_eterna");
  EXPECT_EQ(Unlockables::BUNNTAIL_ALMONDS.charName(), "Lady Almonds");

  // The saved entry is an empty object, so its fields have to be filled from the catalogue for the
  // equality below to hold.
  SaveGame s = SaveGameCodec::decode(R"({"unlocked_bunntails": {"almonds": {}}})");
  auto readBack = s.unlocked_bunntails.get("almonds");
  ASSERT_TRUE(readBack);
  EXPECT_EQ(*readBack, Unlockables::BUNNTAIL_ALMONDS) << "equal fields";
  EXPECT_NE(readBack.get(), &Unlockables::BUNNTAIL_ALMONDS) << "but not the same record";
  readBack->charName("Lady Crumbs");
  readBack->equippedSkin(Unlockables::SKIN_BUNNTAIL_ETERNA);
  readBack->equippedSword("munny");
  readBack->equippedShield("hopper");
  readBack->iconName("elements_icon_bunntail_eterna");
  EXPECT_EQ(*readBack, fromCatalogue);

  Unlockable_Item shield = Unlockables::ITEM_SHIELD_HOPPER;
  shield.quantity(4);
  EXPECT_EQ(shield.quantity(), 4);
  EXPECT_EQ(Unlockables::ITEM_SHIELD_HOPPER.quantity(), 0);
}
