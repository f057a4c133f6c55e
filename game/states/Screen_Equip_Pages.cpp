/*
 * Fills a tab page with one card per unlocked knight. The base page does the building through
 * buildRow and the addCards override, each subclass only chooses the record map, and drags are
 * passed on to the equip root found at initialization.
 */
#include "game/states/Screen_Equip_Pages.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/display/DisplayEvents.h"
#include "engine/display/Quad.h"
#include "engine/display/Touch.h"
#include "engine/framework/Engine.h"
#include "engine/ui/StackScreenNavigator.h"
#include "game/core/PlinkPlink.h"
#include "game/core/SaveGame.h"
#include "game/sprites/Panel_EquipCharacter.h"
#include "game/states/EquipFlow.h"
#include "game/states/Screen_Equip.h"
#include "game/states/StoreLookup.h"

Screen_Equip_Page::Screen_Equip_Page() = default;
Screen_Equip_Page::~Screen_Equip_Page() = default;

std::vector<std::shared_ptr<Unlockable_Character>> Screen_Equip_Page::ordered(
    const RecordMap<Unlockable_Character>& map) {
  std::vector<std::shared_ptr<Unlockable_Character>> out;
  // Null entries are dropped here, so the comparison below can read both names without a check.
  for (const auto& [key, knight] : map)
    if (knight) out.push_back(knight);
  // "Sir adam" comes before "Sir Bob" despite the small letter; knights with equal names keep the
  // map's order.
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
    return store_lookup::lessIgnoringCase(a->charName(), b->charName());
  });
  return out;
}

void Screen_Equip_Page::initialize() {
  engine::StackScreenNavigator* nav = equip_flow::navigator();
  // Only an equip root on top of the navigator is accepted; without one the cards are still built.
  root_ = nav ? dynamic_cast<Screen_Equip*>(nav->activeScreen()) : nullptr;
  if (root_)
    rootWatch_ = root_->lifetime().watch();
  else
    engine::log("equip page: no equip root on the current state");
  buildRow(engine::kStageWidth - 40, kHeight);
}

void Screen_Equip_Page::addCards() {
  // Without a save record the row simply stays empty.
  if (const RecordMap<Unlockable_Character>* map =
          PlinkPlink::saveGame ? knights(*PlinkPlink::saveGame) : nullptr)
    for (auto& knight : ordered(*map)) addCard(std::make_unique<Panel_EquipCharacter>(knight));
}

void Screen_Equip_Page::setRootMoved(bool moved) {
  // The page holds a bare pointer to the root, so the watch must confirm that the root still lives
  // before it is written to.
  if (root_ && rootWatch_.alive()) root_->scrollScreenMoved = moved;
}

const RecordMap<Unlockable_Character>* Screen_Equip_Bunntails::knights(const SaveGame& r) const {
  return &r.unlocked_bunntails;
}

const RecordMap<Unlockable_Character>* Screen_Equip_Purrpaws::knights(const SaveGame& r) const {
  return &r.unlocked_purrpaws;
}
