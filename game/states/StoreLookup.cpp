/*
 * Finds the store's host by child name on the current state. Nothing is cached: storeRoot() asks
 * navigator() on each call, so the answer follows a state change.
 */
#include "game/states/StoreLookup.h"

#include <algorithm>
#include <cctype>

#include "engine/ui/StackScreenNavigator.h"
#include "game/core/PlinkPlink.h"
#include "game/levels/World1_InfiniteLevel.h"
#include "game/states/Screen_Store.h"

namespace store_lookup {

engine::StackScreenNavigator* navigator() {
  auto* state = dynamic_cast<engine::State*>(PlinkPlink::currentState);
  if (!state) return nullptr;
  for (const char* n : {"equip_screenNavigator", "store_screenNavigator"})
    if (auto* nav = dynamic_cast<engine::StackScreenNavigator*>(state->getChildByName(n)))
      return nav;
  return nullptr;
}

Screen_Store* storeRoot() {
  engine::StackScreenNavigator* nav = navigator();
  return nav ? dynamic_cast<Screen_Store*>(nav->activeScreen()) : nullptr;
}

bool inPlay() {
  return dynamic_cast<World1_InfiniteLevel*>(PlinkPlink::currentState) != nullptr;
}

bool lessIgnoringCase(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    // The cast matters because tolower is undefined for negative values other than EOF, which a
    // plain char can hold. Here "apple" sorts before "Bear".
    return std::tolower(static_cast<unsigned char>(x)) <
           std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace store_lookup
