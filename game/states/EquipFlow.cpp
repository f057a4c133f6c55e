/*
 * Connects the equip screens to the three places their data lives: the navigator's bag, the save
 * record and the running level. The lookups answer null or an empty list when a link is absent, so
 * callers test the result instead of the whole chain. swapWeapon is the one function here that
 * changes the record and saves it; select and takeOff change only what the screens share.
 */
#include "game/states/EquipFlow.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/ui/StackScreenNavigator.h"
#include "game/core/PlinkPlink.h"
#include "game/core/SaveGame.h"
#include "game/elements/Bunntail_Basic.h"
#include "game/elements/Purrpaw_Basic.h"
#include "game/levels/World1_InfiniteLevel.h"
#include "game/sprites/Row_Bunntails.h"
#include "game/sprites/Row_Purrpaws.h"
#include "game/states/StoreLookup.h"

namespace equip_flow {

engine::StackScreenNavigator* navigator() {
  return store_lookup::navigator();
}

std::shared_ptr<engine::Params> bag() {
  engine::StackScreenNavigator* nav = navigator();
  return nav ? nav->screenProperties(kBag) : nullptr;
}

World1_InfiniteLevel* level() {
  // The cast gives null both when no state is current and when the current one is of another type.
  return dynamic_cast<World1_InfiniteLevel*>(PlinkPlink::currentState);
}

std::shared_ptr<Unlockable_Character> selected(const engine::Params* bag) {
  return bag ? bag->record<Unlockable_Character>(kSelected) : nullptr;
}

void select(engine::Params* bag, std::shared_ptr<Unlockable_Character> knight) {
  if (!bag) return;
  // A null knight overwrites the key with an empty value, so an earlier selection does not linger
  // in the bag.
  bag->set(kSelected,
           knight ? engine::ParamValue::record(std::move(knight)) : engine::ParamValue{});
}

std::string justAddedName(const std::string& kind, bool sword) {
  return "justAdded_" + kind + (sword ? "_swords" : "_shields");
}

std::shared_ptr<std::vector<std::string>> justAdded(const engine::Params* bag,
                                                    const std::string& kind, bool sword) {
  return bag ? bag->record<std::vector<std::string>>(justAddedName(kind, sword)) : nullptr;
}

bool holds(const std::vector<std::string>* list, const std::string& subType) {
  return list && std::find(list->begin(), list->end(), subType) != list->end();
}

void takeOff(std::vector<std::string>* list, const std::string& subType) {
  if (list) std::erase(*list, subType);
}

std::shared_ptr<Unlockable_Character> entryOf(SaveGame& record,
                                              const Unlockable_Character& knight) {
  // The map's name is built from the knight's type: "bunntail" gives "unlocked_bunntails". An
  // unknown name gives no map and so no entry.
  RecordMap<Unlockable_Character>* map =
      record.knightMapByName("unlocked_" + knight.charType() + "s");
  return map ? map->get(knight.charSubType()) : nullptr;
}

std::shared_ptr<Unlockable_Item> swapWeapon(SaveGame& record, Unlockable_Character& entry,
                                            Unlockable_Item& taken, bool sword) {
  // Read before the slot is overwritten below, since it names the weapon that goes back.
  const std::string old = sword ? entry.equippedSword() : entry.equippedShield();
  std::shared_ptr<Unlockable_Item> back = record.unlocked_items.get(old);
  if (!back) {
    if (std::shared_ptr<Unlockable_Item> store = record.unlockable_items.get(old)) {
      // A separate copy, so setting its quantity to 0 leaves the store's own entry as it was.
      Unlockable_Item copy = *store;
      copy.quantity(0);
      record.unlocked_items.addIfAbsent(old, copy);
      // Fetched again because the count must go up on the record's entry, not on the local copy.
      back = record.unlocked_items.get(old);
      engine::log("equip: the record did not hold \"", old, "\", which ", entry.charSubType(),
                  " gives back; made from the store's copy with no spare copy");
    } else {
      engine::log("equip: \"", old, "\", which ", entry.charSubType(),
                  " gives back, is neither owned nor in the store; nothing given back");
    }
  }
  // With 2 spares of the old weapon and 1 of the new, the counts become 3 and 0. If both are the
  // same entry, the two steps cancel out, because each reads the quantity afresh.
  if (back) back->quantity(back->quantity() + 1);
  // The quantity is not tested here, so the caller must bring a weapon with at least one spare.
  taken.quantity(taken.quantity() - 1);
  if (sword)
    entry.equippedSword(taken.itemSubType());
  else
    entry.equippedShield(taken.itemSubType());
  // Saved last, so that the saved record holds both counts and the slot together.
  record.save();
  return back;
}

std::vector<Knight_Basic*> knightsOf(World1_InfiniteLevel& level, const std::string& kind) {
  // The list holds plain pointers to knights that the row keeps. An unknown kind or an absent row
  // leaves it empty.
  std::vector<Knight_Basic*> out;
  if (kind == "bunntail") {
    if (Row_Bunntails* row = level.bunntailsRow())
      for (Bunntail_Basic* k : row->bunntails_array_ALL) out.push_back(k);
  } else if (kind == "purrpaw") {
    if (Row_Purrpaws* row = level.purrpawsRow())
      for (Purrpaw_Basic* k : row->purrpaws_array_ALL) out.push_back(k);
  }
  return out;
}

Knight_Basic* knightOf(World1_InfiniteLevel& level, const std::string& kind,
                       const std::string& charSubType) {
  // Knights that are null or carry no type yet are passed over.
  for (Knight_Basic* k : knightsOf(level, kind))
    if (k && k->type() && k->type()->charSubType() == charSubType) return k;
  return nullptr;
}

}  // namespace equip_flow
