/*
 * Picks, orders and adds the store cards for the three tabs. The base page finds the store root
 * and starts the row build, which calls back through addCards into each page's addRecordCards.
 * Those take their list from the static entries functions, which share the grouped helper. Scroll
 * hooks from the base class are passed on to the root.
 */
#include "game/states/Screen_Store_Pages.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/display/DisplayEvents.h"
#include "engine/display/Touch.h"
#include "engine/framework/Engine.h"
#include "game/configs/Specs.h"
#include "game/core/PlinkPlink.h"
#include "game/sprites/Panel_StoreArsenals.h"
#include "game/sprites/Panel_StoreItems.h"
#include "game/sprites/Panel_StoreSkins.h"
#include "game/states/Screen_Store.h"
#include "game/states/StoreLookup.h"

namespace {

constexpr float W = engine::kStageWidth, H = engine::kStageHeight;

using store_lookup::lessIgnoringCase;

// The entries of `list` for which `inGroup(entry, g)` holds, group by group (0 .. groups-1),
// each group sorted by `key`.
template <class T, class InGroup, class Key>
std::vector<std::shared_ptr<T>> grouped(const RecordMap<T>& list, int groups, InGroup inGroup,
                                        Key key) {
  // Walks the whole list once per group. The groups must exclude each other, since an entry that
  // fits two would appear twice; null entries are skipped.
  std::vector<std::shared_ptr<T>> out;
  for (int g = 0; g < groups; ++g) {
    std::vector<std::shared_ptr<T>> group;
    for (const auto& [k, entry] : list)
      if (entry && inGroup(*entry, g)) group.push_back(entry);
    // A stable sort keeps entries whose names differ only in case in the list's order.
    std::stable_sort(group.begin(), group.end(), [&](const auto& a, const auto& b) {
      return lessIgnoringCase(key(*a), key(*b));
    });
    out.insert(out.end(), group.begin(), group.end());
  }
  return out;
}

}  // namespace

Screen_Store_Page::Screen_Store_Page() = default;
Screen_Store_Page::~Screen_Store_Page() = default;

// root_ is looked up, not owned, and may stay null; the page then still shows its cards and the
// scroll hooks do nothing. The width matches the store's clipped tab area.
void Screen_Store_Page::initialize() {
  root_ = store_lookup::storeRoot();
  if (!root_) engine::log("store page: no store root on the current state");
  buildRow(W - 40, float(H * Specs::FLOOR_LINE_RATIO));
}

// Without a record the row is built empty.
void Screen_Store_Page::addCards() {
  if (PlinkPlink::saveGame) addRecordCards(*PlinkPlink::saveGame);
}

void Screen_Store_Page::onDragStart() {
  if (root_) root_->hideConfirmPurchase();
}

void Screen_Store_Page::setRootMoved(bool moved) {
  if (root_) root_->scrollScreenMoved = moved;
}

// --- The three pages ---

std::vector<std::shared_ptr<Unlockable_Skin>> Screen_Store_Skins::entries(const SaveGame& r) {
  return grouped(
      r.unlockable_skins, 2,
      [](const Unlockable_Skin& s, int g) {
        return s.charType() == (g == 0 ? "bunntail" : "purrpaw");
      },
      [](const Unlockable_Skin& s) -> const std::string& { return s.skinName(); });
}

// Each card gets a shared pointer to the record's own entry, not a copy.
void Screen_Store_Skins::addRecordCards(const SaveGame& r) {
  for (auto& s : entries(r)) addCard(std::make_unique<Panel_StoreSkins>(s));
}

std::vector<std::shared_ptr<Unlockable_Item>> Screen_Store_Arsenal::entries(const SaveGame& r) {
  return grouped(
      r.unlockable_items, 4,
      [](const Unlockable_Item& it, int g) {
        // The remainder picks the kind and the half picks the wielder: g = 1 gives bunntail
        // shields, g = 2 purrpaw swords.
        return it.itemType() == (g % 2 == 0 ? "sword" : "shield") &&
               it.wielderType() == (g < 2 ? "bunntail" : "purrpaw");
      },
      [](const Unlockable_Item& it) -> const std::string& { return it.itemName(); });
}

void Screen_Store_Arsenal::addRecordCards(const SaveGame& r) {
  for (auto& it : entries(r)) addCard(std::make_unique<Panel_StoreArsenals>(it));
}

// A single group, so power-ups are sorted together whoever wields them.
std::vector<std::shared_ptr<Unlockable_Item>> Screen_Store_Items::entries(const SaveGame& r) {
  return grouped(
      r.unlockable_items, 1,
      [](const Unlockable_Item& it, int) { return it.itemType() == "powerup"; },
      [](const Unlockable_Item& it) -> const std::string& { return it.itemName(); });
}

void Screen_Store_Items::addRecordCards(const SaveGame& r) {
  for (auto& it : entries(r)) addCard(std::make_unique<Panel_StoreItems>(it));
}
