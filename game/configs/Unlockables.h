#pragma once
// Unlockables: the game's catalogue (35 characters, 28 knight skins, 40 items) as immutable
// constants, and the two operations that put catalogue records into the saved record:
// unlockElement, the level-by-level unlock and reward table, and initializeStoreContent, the
// store's copy of the goods. Both work on PlinkPlink::saveGame; a record put into one of its
// maps is copied into a shared entry there, so the constants never change.
//
// The constants are defined in one translation unit; use them from main() on, not from other
// static initialisers.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "game/elements/Unlockable_Character.h"
#include "game/elements/Unlockable_Item.h"
#include "game/elements/Unlockable_Skin.h"

// What a level-up unlocked, for the level-up alert or screen. A field is present when set;
// record fields point at the catalogue's own constants, not at the saved map entries.
struct UnlockedStuff {
  std::optional<std::string_view> type;  // "alert", or "screen" at every multiple of 5
  std::optional<int32_t> bonusGold;
  std::optional<int32_t> bridgeStrength;
  const Unlockable_Character* bunntail = nullptr;
  const Unlockable_Character* purrpaw = nullptr;
  const Unlockable_Character* plinkplink = nullptr;
  const Unlockable_Character* jeebjeeb = nullptr;
  const Unlockable_Item* jeebomb = nullptr;
  const Unlockable_Item* itemChest = nullptr;
  const Unlockable_Item* bonusLevel = nullptr;
  const Unlockable_Item* item = nullptr;

  // The names of the present fields, each once, in the order above.
  std::vector<std::string_view> fieldNames() const;
  bool empty() const { return fieldNames().empty(); }
};

class Unlockables {
 public:
  // The plinkplink colours and the jeebjeeb.
  static const Unlockable_Character PLINKPLINK_RED;
  static const Unlockable_Character PLINKPLINK_BLUE;
  static const Unlockable_Character PLINKPLINK_YELLOW;
  static const Unlockable_Character PLINKPLINK_PINK;
  static const Unlockable_Character PLINKPLINK_BLACK;
  static const Unlockable_Character PLINKPLINK_GREEN;
  static const Unlockable_Character JEEBJEEB_BASIC;

  // Knight skins (skinName = the knight's name word).
  static const Unlockable_Skin SKIN_BUNNTAIL_GUBBY;
  static const Unlockable_Skin SKIN_BUNNTAIL_BEANS;
  static const Unlockable_Skin SKIN_BUNNTAIL_ALMONDS;
  static const Unlockable_Skin SKIN_BUNNTAIL_BELLA;
  static const Unlockable_Skin SKIN_BUNNTAIL_POOFS;
  static const Unlockable_Skin SKIN_BUNNTAIL_ZOHBEL;
  static const Unlockable_Skin SKIN_BUNNTAIL_TELUSE;
  static const Unlockable_Skin SKIN_BUNNTAIL_RUCA;
  static const Unlockable_Skin SKIN_BUNNTAIL_MORGANNE;
  static const Unlockable_Skin SKIN_BUNNTAIL_ETERNA;
  static const Unlockable_Skin SKIN_BUNNTAIL_DAFUZZ;
  static const Unlockable_Skin SKIN_BUNNTAIL_BUSBOC;
  static const Unlockable_Skin SKIN_BUNNTAIL_BRUNNY;
  static const Unlockable_Skin SKIN_BUNNTAIL_AGALEF;
  static const Unlockable_Skin SKIN_PURRPAW_QUILLON;
  static const Unlockable_Skin SKIN_PURRPAW_CASHEW;
  static const Unlockable_Skin SKIN_PURRPAW_ROSE;
  static const Unlockable_Skin SKIN_PURRPAW_CARMELA;
  static const Unlockable_Skin SKIN_PURRPAW_NEO;
  static const Unlockable_Skin SKIN_PURRPAW_SOPHIA;
  static const Unlockable_Skin SKIN_PURRPAW_PEWPEW;
  static const Unlockable_Skin SKIN_PURRPAW_PEACAN;
  static const Unlockable_Skin SKIN_PURRPAW_PAULA;
  static const Unlockable_Skin SKIN_PURRPAW_MEOWSER;
  static const Unlockable_Skin SKIN_PURRPAW_JACK;
  static const Unlockable_Skin SKIN_PURRPAW_IERES;
  static const Unlockable_Skin SKIN_PURRPAW_FEORA;
  static const Unlockable_Skin SKIN_PURRPAW_AGATHA;

  // Knights: the bunntails and purrpaws, each wearing its own skin with the basic sword and shield
  // of its kind.
  static const Unlockable_Character BUNNTAIL_GUBBY;
  static const Unlockable_Character BUNNTAIL_BEANS;
  static const Unlockable_Character BUNNTAIL_ALMONDS;
  static const Unlockable_Character BUNNTAIL_BELLA;
  static const Unlockable_Character BUNNTAIL_POOFS;
  static const Unlockable_Character BUNNTAIL_ZOHBEL;
  static const Unlockable_Character BUNNTAIL_TELUSE;
  static const Unlockable_Character BUNNTAIL_RUCA;
  static const Unlockable_Character BUNNTAIL_MORGANNE;
  static const Unlockable_Character BUNNTAIL_ETERNA;
  static const Unlockable_Character BUNNTAIL_DAFUZZ;
  static const Unlockable_Character BUNNTAIL_BUSBOC;
  static const Unlockable_Character BUNNTAIL_BRUNNY;
  static const Unlockable_Character BUNNTAIL_AGALEF;
  static const Unlockable_Character PURRPAW_QUILLON;
  static const Unlockable_Character PURRPAW_CASHEW;
  static const Unlockable_Character PURRPAW_ROSE;
  static const Unlockable_Character PURRPAW_CARMELA;
  static const Unlockable_Character PURRPAW_NEO;
  static const Unlockable_Character PURRPAW_SOPHIA;
  static const Unlockable_Character PURRPAW_PEWPEW;
  static const Unlockable_Character PURRPAW_PEACAN;
  static const Unlockable_Character PURRPAW_PAULA;
  static const Unlockable_Character PURRPAW_MEOWSER;
  static const Unlockable_Character PURRPAW_JACK;
  static const Unlockable_Character PURRPAW_IERES;
  static const Unlockable_Character PURRPAW_FEORA;
  static const Unlockable_Character PURRPAW_AGATHA;

  // Swords.
  static const Unlockable_Item ITEM_SWORD_BASIC_BUNNTAIL;
  static const Unlockable_Item ITEM_SWORD_BASIC_PURRPAW;
  static const Unlockable_Item ITEM_SWORD_BUNNSTARD;
  static const Unlockable_Item ITEM_SWORD_EXCALIPURR;
  static const Unlockable_Item ITEM_SWORD_FAUXFURR;
  static const Unlockable_Item ITEM_SWORD_WHISKTAKER;
  static const Unlockable_Item ITEM_SWORD_MUNNY;
  static const Unlockable_Item ITEM_SWORD_CATTCHING;
  static const Unlockable_Item ITEM_SWORD_MEEPSYRR;
  static const Unlockable_Item ITEM_SWORD_MEOWSARR;
  static const Unlockable_Item ITEM_SWORD_MASABUNNEH;
  static const Unlockable_Item ITEM_SWORD_CATANA;

  // Shields.
  static const Unlockable_Item ITEM_SHIELD_BASIC_BUNNTAIL;
  static const Unlockable_Item ITEM_SHIELD_BASIC_PURRPAW;
  static const Unlockable_Item ITEM_SHIELD_WYBALLIN;
  static const Unlockable_Item ITEM_SHIELD_WYROLLIN;
  static const Unlockable_Item ITEM_SHIELD_BUNNCKLER;
  static const Unlockable_Item ITEM_SHIELD_PURRMAV;
  static const Unlockable_Item ITEM_SHIELD_HOPPELGANGER;
  static const Unlockable_Item ITEM_SHIELD_PURRPLEXER;
  static const Unlockable_Item ITEM_SHIELD_HOPPER;
  static const Unlockable_Item ITEM_SHIELD_POUNCER;
  static const Unlockable_Item ITEM_SHIELD_ABUNNDANCE;
  static const Unlockable_Item ITEM_SHIELD_CATALIST;

  // Power-ups and handicaps.
  static const Unlockable_Item ITEM_POWERUP_DRAWBRIDGE20;
  static const Unlockable_Item ITEM_POWERUP_DRAWBRIDGE100;
  static const Unlockable_Item ITEM_POWERUP_RETURNBUNNTAILS;
  static const Unlockable_Item ITEM_POWERUP_RETURNPURRPAWS;
  static const Unlockable_Item ITEM_POWERUP_GOLDENFEATHER10;
  static const Unlockable_Item ITEM_POWERUP_SAVEPLINK2;
  static const Unlockable_Item ITEM_HANDICAP_CALLJEEBS;
  static const Unlockable_Item ITEM_HANDICAP_CALLSTORM;

  // Bonus levels (itemSubType = the bonus-level type).
  static const Unlockable_Item ITEM_BONUSLEVEL_DRAWBRIDGE;
  static const Unlockable_Item ITEM_BONUSLEVEL_JEEBJEEB;
  static const Unlockable_Item ITEM_BONUSLEVEL_BUNNTAIL;
  static const Unlockable_Item ITEM_BONUSLEVEL_PURRPAW;
  static const Unlockable_Item ITEM_BONUSLEVEL_WOW;
  static const Unlockable_Item ITEM_BONUSLEVEL_BOSSJEEB;

  // Game elements, keyed by itemType in the saved record.
  static const Unlockable_Item JEEBOMB_BASIC;
  static const Unlockable_Item ITEMCHEST;
  // Every record of the catalogue, in the order above.
  static const std::vector<const Unlockable_Character*>& characters();
  static const std::vector<const Unlockable_Skin*>& skins();
  static const std::vector<const Unlockable_Item*>& items();
  // Look-ups by key; null when the catalogue has none. findItem covers the swords, shields,
  // power-ups, handicaps and bonus levels (the game elements share "basic" and are not keyed
  // by it).
  static const Unlockable_Character* findCharacter(std::string_view charType,
                                                   std::string_view charSubType);
  static const Unlockable_Skin* findSkin(std::string_view skinName);
  static const Unlockable_Item* findItem(std::string_view itemSubType);

  // Applies what player level `currentLvl` unlocks and rewards to PlinkPlink::saveGame.
  // Level 1 adds the starting set where absent and returns nothing. Levels 2 to 50 change the
  // spawn intervals, report their achievement, add their unlocks, give their sword (45, 50:
  // "itemAcquired"), add 20 gold, send "bridgeStrengthened" with 1 on PlinkPlink::currentState
  // and return what to show. Any other level changes nothing and returns an empty record.
  // Queues no save.
  static std::optional<UnlockedStuff> unlockElement(int32_t currentLvl);

  // Adds the store's 32 items and 28 skins to `unlockable_items` and `unlockable_skins` where
  // absent, then queues one save of the record.
  static void initializeStoreContent();
};
