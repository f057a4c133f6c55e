#include "game/sprites/HUD_ItemEffectIcons.h"

#include "game/core/GameEvents.h"
#include "game/levels/World1_InfiniteLevel.h"

HUD_ItemEffectIcons::HUD_ItemEffectIcons(World1_InfiniteLevel* level) : level_(level) {
  name = "effectIcons";
  if (!level_) return;
  level_->addEventListener(GameEvents::itemCollected, this, &HUD_ItemEffectIcons::onItemCollected);
  level_->addEventListener(GameEvents::itemEffectFinished, this,
                           &HUD_ItemEffectIcons::checkItemsInEffect);
}
