#include "game/states/StoreLookup.h"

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

}  // namespace store_lookup
