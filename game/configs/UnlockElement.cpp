// The level unlock and reward table and the store's copy of the catalogue.
#include <initializer_list>
#include <memory>

#include "engine/core/Log.h"
#include "game/configs/Unlockables.h"
#include "game/core/GameEvents.h"
#include "game/core/PlinkPlink.h"

// Lists the fields that are set, in this fixed order whatever order they were filled in. Level 15
// with everything new gives type, bonusGold, bridgeStrength, bunntail, purrpaw, plinkplink,
// bonusLevel; level 7 gives only the first three.
std::vector<std::string_view> UnlockedStuff::fieldNames() const {
  std::vector<std::string_view> names;
  if (type) names.push_back("type");
  if (bonusGold) names.push_back("bonusGold");
  if (bridgeStrength) names.push_back("bridgeStrength");
  if (bunntail) names.push_back("bunntail");
  if (purrpaw) names.push_back("purrpaw");
  if (plinkplink) names.push_back("plinkplink");
  if (jeebjeeb) names.push_back("jeebjeeb");
  if (jeebomb) names.push_back("jeebomb");
  if (itemChest) names.push_back("itemChest");
  if (bonusLevel) names.push_back("bonusLevel");
  if (item) names.push_back("item");
  return names;
}

namespace {

using U = Unlockables;

// With no current state the event is logged and dropped, not kept for later. Changes already made
// to the save record stand either way.
void sendOnState(const char* event, engine::EventData data) {
  if (!PlinkPlink::currentState) {
    engine::log("NO STATE TO HEAR ", event);
    return;
  }
  PlinkPlink::currentState->dispatchEvent(event, std::move(data));
}

// Without a reporter the achievement is only logged; nothing here tries again.
void reportAchievement(std::string_view achievement) {
  if (!PlinkPlink::achievementReporter) {
    engine::log("NO GAME SERVICE TO REPORT ", achievement);
    return;
  }
  PlinkPlink::achievementReporter->unlockAchievement(achievement);
}

// The level's new knights: each one newly added raises its kind's ammo and is shown.
void unlockKnights(SaveGame& save, UnlockedStuff& stuff, const Unlockable_Character& bunntail,
                   const Unlockable_Character& purrpaw) {
  // The ammo count rises only when the knight was absent, so reaching the level again neither adds
  // ammo nor shows the knight twice. The result points at the catalogue constant, not at the saved
  // entry.
  if (save.unlocked_bunntails.addIfAbsent(bunntail.charSubType(), bunntail)) {
    ++save.bunntails_ammo;
    stuff.bunntail = &bunntail;
  }
  if (save.unlocked_purrpaws.addIfAbsent(purrpaw.charSubType(), purrpaw)) {
    ++save.purrpaws_ammo;
    stuff.purrpaw = &purrpaw;
  }
}

// Returns whether the colour was newly added.
bool unlockColour(SaveGame& save, const Unlockable_Character& colour) {
  return save.unlocked_plinkplinks.addIfAbsent(colour.charSubType(), colour);
}

void unlockBonusLevel(SaveGame& save, UnlockedStuff& stuff, const Unlockable_Item& bonus) {
  save.unlocked_bonusLevels.addIfAbsent(bonus.itemSubType(), bonus);
  // Set even when the bonus level was already unlocked, unlike the knights above.
  stuff.bonusLevel = &bonus;
}

// A legendary sword: one more spare copy each time the level is reached.
void giveSword(SaveGame& save, UnlockedStuff& stuff, const Unlockable_Item& sword) {
  save.unlocked_items.addIfAbsent(sword.itemSubType(), sword);
  // The add has to come first: the entry is used without a null test. The quantity then grows on
  // each call, whether or not the sword was new.
  std::shared_ptr<Unlockable_Item> entry = save.unlocked_items.get(sword.itemSubType());
  entry->quantity(addSaturating(entry->quantity(), 1));
  stuff.item = &sword;
  auto acquired = std::make_shared<GameEvents::ItemAcquired>();
  // The catalogue constant lives for the whole run; the pointer owns nothing.
  acquired->itemObject = std::shared_ptr<const Unlockable_Item>(std::shared_ptr<void>(), &sword);
  // Hearers get the catalogue constant, so the raised quantity has to be read from the save
  // record.
  sendOnState(GameEvents::itemAcquired, engine::EventData::record(acquired));
}

// Fills a record with what a player owns at level 1. Entries already present are left alone, and
// unlike unlockKnights() this raises no ammo count.
void unlockStartingSet(SaveGame& save) {
  unlockColour(save, U::PLINKPLINK_RED);
  for (const Unlockable_Item* i :
       {&U::ITEM_SWORD_BASIC_BUNNTAIL, &U::ITEM_SWORD_BASIC_PURRPAW, &U::ITEM_SHIELD_BASIC_BUNNTAIL,
        &U::ITEM_SHIELD_BASIC_PURRPAW, &U::ITEM_POWERUP_DRAWBRIDGE20,
        &U::ITEM_POWERUP_RETURNBUNNTAILS, &U::ITEM_POWERUP_RETURNPURRPAWS,
        &U::ITEM_HANDICAP_CALLJEEBS, &U::ITEM_HANDICAP_CALLSTORM})
    save.unlocked_items.addIfAbsent(i->itemSubType(), *i);
  // This handicap alone is also put among the store's goods here. It is in kStoreItems too, and
  // addIfAbsent lets whichever call runs first win.
  save.unlockable_items.addIfAbsent(U::ITEM_HANDICAP_CALLSTORM.itemSubType(),
                                    U::ITEM_HANDICAP_CALLSTORM);
  for (const Unlockable_Character* k :
       {&U::BUNNTAIL_GUBBY, &U::BUNNTAIL_BEANS, &U::BUNNTAIL_ALMONDS, &U::BUNNTAIL_BELLA})
    save.unlocked_bunntails.addIfAbsent(k->charSubType(), *k);
  for (const Unlockable_Character* k :
       {&U::PURRPAW_QUILLON, &U::PURRPAW_CASHEW, &U::PURRPAW_ROSE, &U::PURRPAW_CARMELA})
    save.unlocked_purrpaws.addIfAbsent(k->charSubType(), *k);
}

// Steps 1 to 4 of a level from 2 to 50: intervals, achievement, unlocks, sword.
void unlockLevel(SaveGame& save, UnlockedStuff& stuff, int32_t lvl) {
  // Most levels take a step off the saved value, so running a level twice shortens the intervals
  // twice. Levels 40 and 50 set fixed values instead, which discards any drift. From 7 and 12 at
  // level 40, nine steps of 0.3 lead to about 4.3 and 9.3 at level 49, then 4 and 9 at level 50.
  if (lvl <= 39) {
    save.nextPlinkplink -= 0.3333333333333333;
    save.nextJeebjeeb -= 0.3333333333333333;
  } else if (lvl == 40) {
    save.nextPlinkplink = 7;
    save.nextJeebjeeb = 12;
  } else if (lvl <= 49) {
    save.nextPlinkplink -= 0.3;
    save.nextJeebjeeb -= 0.3;
  } else {
    save.nextPlinkplink = 4;
    save.nextJeebjeeb = 9;
  }

  if (lvl == 2) reportAchievement("ACHIEVEMENT_FIRSTTUTPASSED");
  if (lvl == 50) reportAchievement("ACHIEVEMENT_MAXLEVELREACHED");

  // Only multiples of five unlock something. Levels 5, 10 and 40 put their chest, jeebjeeb or
  // colour in the result even if it was already owned; the jeebomb and the other colours appear
  // only when newly added.
  switch (lvl) {
    case 5:
      save.unlocked_gameElements.addIfAbsent("itemChest", U::ITEMCHEST);
      stuff.itemChest = &U::ITEMCHEST;
      unlockKnights(save, stuff, U::BUNNTAIL_POOFS, U::PURRPAW_NEO);
      unlockBonusLevel(save, stuff, U::ITEM_BONUSLEVEL_DRAWBRIDGE);
      break;
    case 10:
      save.unlocked_gameElements.addIfAbsent("jeebjeeb", U::JEEBJEEB_BASIC);
      stuff.jeebjeeb = &U::JEEBJEEB_BASIC;
      unlockKnights(save, stuff, U::BUNNTAIL_ZOHBEL, U::PURRPAW_PEACAN);
      break;
    case 15:
      if (unlockColour(save, U::PLINKPLINK_PINK)) stuff.plinkplink = &U::PLINKPLINK_PINK;
      unlockBonusLevel(save, stuff, U::ITEM_BONUSLEVEL_JEEBJEEB);
      unlockKnights(save, stuff, U::BUNNTAIL_DAFUZZ, U::PURRPAW_JACK);
      break;
    case 20:
      if (save.unlocked_gameElements.addIfAbsent("jeebomb", U::JEEBOMB_BASIC))
        stuff.jeebomb = &U::JEEBOMB_BASIC;
      unlockKnights(save, stuff, U::BUNNTAIL_BUSBOC, U::PURRPAW_SOPHIA);
      break;
    case 25:
      if (unlockColour(save, U::PLINKPLINK_BLUE)) stuff.plinkplink = &U::PLINKPLINK_BLUE;
      unlockKnights(save, stuff, U::BUNNTAIL_MORGANNE, U::PURRPAW_PAULA);
      break;
    case 30:
      if (unlockColour(save, U::PLINKPLINK_YELLOW)) stuff.plinkplink = &U::PLINKPLINK_YELLOW;
      unlockKnights(save, stuff, U::BUNNTAIL_TELUSE, U::PURRPAW_PEWPEW);
      break;
    case 35:
      // This level and the ones after it bring no knights.
      if (unlockColour(save, U::PLINKPLINK_BLACK)) stuff.plinkplink = &U::PLINKPLINK_BLACK;
      break;
    case 40:
      // The return value is ignored on purpose of the result: green is shown whether or not it was
      // new.
      unlockColour(save, U::PLINKPLINK_GREEN);
      stuff.plinkplink = &U::PLINKPLINK_GREEN;
      break;
    case 45:
      giveSword(save, stuff, U::ITEM_SWORD_BUNNSTARD);
      break;
    case 50:
      giveSword(save, stuff, U::ITEM_SWORD_EXCALIPURR);
      break;
    default:
      break;
  }
}

// The store's goods, in the order they are added: purrpaw swords and shields, bunntail swords
// and shields, power-ups and handicaps; bunntail skins, then purrpaw skins.
// clang-format off
const Unlockable_Item* const kStoreItems[] = {
    &U::ITEM_SWORD_CATTCHING, &U::ITEM_SWORD_BASIC_PURRPAW, &U::ITEM_SWORD_CATANA,
    &U::ITEM_SWORD_EXCALIPURR, &U::ITEM_SWORD_MEOWSARR, &U::ITEM_SWORD_WHISKTAKER,
    &U::ITEM_SHIELD_BASIC_PURRPAW, &U::ITEM_SHIELD_CATALIST, &U::ITEM_SHIELD_POUNCER,
    &U::ITEM_SHIELD_PURRMAV, &U::ITEM_SHIELD_PURRPLEXER, &U::ITEM_SHIELD_WYROLLIN,
    &U::ITEM_SWORD_BASIC_BUNNTAIL, &U::ITEM_SWORD_BUNNSTARD, &U::ITEM_SWORD_FAUXFURR,
    &U::ITEM_SWORD_MASABUNNEH, &U::ITEM_SWORD_MUNNY, &U::ITEM_SWORD_MEEPSYRR,
    &U::ITEM_SHIELD_ABUNNDANCE, &U::ITEM_SHIELD_BASIC_BUNNTAIL, &U::ITEM_SHIELD_BUNNCKLER,
    &U::ITEM_SHIELD_HOPPELGANGER, &U::ITEM_SHIELD_HOPPER, &U::ITEM_SHIELD_WYBALLIN,
    &U::ITEM_POWERUP_DRAWBRIDGE20, &U::ITEM_POWERUP_DRAWBRIDGE100, &U::ITEM_POWERUP_GOLDENFEATHER10,
    &U::ITEM_POWERUP_RETURNBUNNTAILS, &U::ITEM_POWERUP_RETURNPURRPAWS, &U::ITEM_POWERUP_SAVEPLINK2,
    &U::ITEM_HANDICAP_CALLJEEBS, &U::ITEM_HANDICAP_CALLSTORM};
// clang-format on
const Unlockable_Skin* const kStoreSkins[] = {
    &U::SKIN_BUNNTAIL_ALMONDS, &U::SKIN_BUNNTAIL_BEANS,    &U::SKIN_BUNNTAIL_GUBBY,
    &U::SKIN_BUNNTAIL_POOFS,   &U::SKIN_BUNNTAIL_BELLA,    &U::SKIN_BUNNTAIL_AGALEF,
    &U::SKIN_BUNNTAIL_BRUNNY,  &U::SKIN_BUNNTAIL_BUSBOC,   &U::SKIN_BUNNTAIL_DAFUZZ,
    &U::SKIN_BUNNTAIL_ETERNA,  &U::SKIN_BUNNTAIL_MORGANNE, &U::SKIN_BUNNTAIL_RUCA,
    &U::SKIN_BUNNTAIL_TELUSE,  &U::SKIN_BUNNTAIL_ZOHBEL,   &U::SKIN_PURRPAW_CARMELA,
    &U::SKIN_PURRPAW_CASHEW,   &U::SKIN_PURRPAW_QUILLON,   &U::SKIN_PURRPAW_NEO,
    &U::SKIN_PURRPAW_ROSE,     &U::SKIN_PURRPAW_AGATHA,    &U::SKIN_PURRPAW_FEORA,
    &U::SKIN_PURRPAW_IERES,    &U::SKIN_PURRPAW_JACK,      &U::SKIN_PURRPAW_MEOWSER,
    &U::SKIN_PURRPAW_PAULA,    &U::SKIN_PURRPAW_PEACAN,    &U::SKIN_PURRPAW_PEWPEW,
    &U::SKIN_PURRPAW_SOPHIA};

}  // namespace

// The result has three forms: nullopt for level 1, an empty record when there is no save or the
// level lies outside 1 to 50, and a filled one otherwise. A second call for the same level pays
// the gold and moves the intervals again, while knights and colours stay single. The record is
// changed in memory only; save() is not called here.
std::optional<UnlockedStuff> Unlockables::unlockElement(int32_t currentLvl) {
  SaveGame* save = PlinkPlink::saveGame.get();
  if (!save) {
    engine::log("UNLOCK SKIPPED: no saved record for level ", currentLvl);
    // Keeps the same answer for level 1 as the normal path, so callers need no separate case for a
    // missing record.
    return currentLvl == 1 ? std::nullopt : std::optional<UnlockedStuff>(UnlockedStuff{});
  }
  if (currentLvl == 1) {
    unlockStartingSet(*save);
    return std::nullopt;
  }
  UnlockedStuff stuff;
  // Returns before anything is changed, so an out-of-range level pays no gold and sends no event.
  if (currentLvl < 2 || currentLvl > 50) return stuff;

  unlockLevel(*save, stuff, currentLvl);
  save->goldEarned = addSaturating(save->goldEarned, 20);
  // The 1 sent here matches the bridgeStrength reported below; change both together. The same
  // holds for the 20 gold.
  sendOnState(GameEvents::bridgeStrengthened, 1);
  // Level 10 gives "screen" and level 12 "alert", so the multiples of five, which have a case in
  // unlockLevel(), are the ones marked "screen".
  stuff.type = currentLvl % 5 == 0 ? "screen" : "alert";
  stuff.bonusGold = 20;
  stuff.bridgeStrength = 1;
  return stuff;
}

// Can run again on a filled record: goods already there keep their state and only absent ones are
// added, so a new catalogue entry reaches old saves too.
void Unlockables::initializeStoreContent() {
  SaveGame* save = PlinkPlink::saveGame.get();
  if (!save) {
    engine::log("STORE CONTENT SKIPPED: no saved record");
    return;
  }
  // Items are keyed by subtype and skins by name. Two goods sharing a key would leave only the
  // first in the table.
  for (const Unlockable_Item* i : kStoreItems)
    save->unlockable_items.addIfAbsent(i->itemSubType(), *i);
  for (const Unlockable_Skin* s : kStoreSkins)
    save->unlockable_skins.addIfAbsent(s->skinName(), *s);
  // Written once after both loops, even when nothing was added.
  save->save();
}
