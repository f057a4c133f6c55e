#pragma once
// HUD_ItemEffectIcons: the row of the running items' icons ("effectIcons"). Made with the level,
// it hears "itemCollected" and "itemEffectFinished" on the level for the whole level. Icons and
// duration bars are the row's own rules.
//
// Run-wide list (class-wide; see GamePlayManager.h): items_inEffect, the sub-types of the items
// whose effect runs.
#include <string>
#include <vector>

#include "engine/display/DisplayObjectContainer.h"

class World1_InfiniteLevel;

class HUD_ItemEffectIcons : public engine::Sprite {
 public:
  explicit HUD_ItemEffectIcons(World1_InfiniteLevel* level);

  static inline std::vector<std::string> items_inEffect;

  // "itemCollected": adds the item's icon and duration bar.
  void onItemCollected(const engine::Event& e) {}
  // "itemEffectFinished": takes a finished icon away.
  void checkItemsInEffect() {}
  void removeAllIcons() {}

 private:
  World1_InfiniteLevel* level_;
};
