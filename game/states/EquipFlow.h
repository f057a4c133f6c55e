#pragma once
// What the equip screens and cards share: where they find their navigator and the equip bag
// (the property bag of the navigator's item "equipScreen"), the bag's selected knight and its
// lists of weapons just won in play, the knight maps of the record, and the weapon swap.
//
// The selected knight is the record's own shared entry (never a copy), so a swap, a skin or a
// rename made through it is the record's change. "No knight" is either an empty value or the
// preset empty record; both match no knight.
#include <memory>
#include <string>
#include <vector>

#include "engine/framework/Params.h"
#include "game/elements/Unlockable_Character.h"
#include "game/elements/Unlockable_Item.h"

namespace engine {
class StackScreenNavigator;
}
class SaveGame;
class World1_InfiniteLevel;
class Knight_Basic;

namespace equip_flow {

constexpr const char* kBag = "equipScreen";
constexpr const char* kSelected = "selectedCharacter";

engine::StackScreenNavigator* navigator();
// The equip bag of the navigator found (null without one).
std::shared_ptr<engine::Params> bag();
// The level when the current state is the run's level, else null.
World1_InfiniteLevel* level();

std::shared_ptr<Unlockable_Character> selected(const engine::Params* bag);
void select(engine::Params* bag, std::shared_ptr<Unlockable_Character> knight);

// "justAdded_" + kind + "_swords" / "_shields" (kind "bunntail" or "purrpaw").
std::string justAddedName(const std::string& kind, bool sword);
// The bag's list (null when the bag has none under that name).
std::shared_ptr<std::vector<std::string>> justAdded(const engine::Params* bag,
                                                    const std::string& kind, bool sword);
bool holds(const std::vector<std::string>* list, const std::string& subType);
// Takes every occurrence of `subType` off the list.
void takeOff(std::vector<std::string>* list, const std::string& subType);

// The record's entry of the knight (by its kind's map and its sub-type), or null.
std::shared_ptr<Unlockable_Character> entryOf(SaveGame& record, const Unlockable_Character& knight);

// The swap of a weapon: the knight's entry R gives its weapon O of that slot back to the spare
// pool (`unlocked_items`[O] + 1) and takes `taken` (its quantity - 1); R's slot names `taken`;
// a save is queued. An O missing from `unlocked_items` (a damaged record) is made from the
// store's copy with quantity 0 before the 1 is added, with a log line; with no store copy
// either it is logged and nothing is given back. Answers the weapon given back (or null).
std::shared_ptr<Unlockable_Item> swapWeapon(SaveGame& record, Unlockable_Character& entry,
                                            Unlockable_Item& taken, bool sword);

// In play: the knights of the kind's row made in this run (every one, in creation order).
std::vector<Knight_Basic*> knightsOf(World1_InfiniteLevel& level, const std::string& kind);
// The first of them carrying the knight of `charSubType`, or null.
Knight_Basic* knightOf(World1_InfiniteLevel& level, const std::string& kind,
                       const std::string& charSubType);

}  // namespace equip_flow
