// The bonus-level icon's fill.
#include "game/sprites/HUD_BonusLevel_Icon.h"

#include "game/core/PlinkPlink.h"

namespace {
int32_t* savedFill(const std::string& type) {
  return PlinkPlink::saveGame ? PlinkPlink::saveGame->fillByName("currentFill_" + type) : nullptr;
}
}  // namespace

HUD_BonusLevel_Icon::HUD_BonusLevel_Icon(std::string bonusType, World1_InfiniteLevel* level)
    : type(std::move(bonusType)), level_(level) {
  name = "bonusLvl_icon_" + type;
  reference_quad = addReferenceQuad(*this, 70, 70, "reference_quad");
  if (const int32_t* saved = savedFill(type)) fill = *saved;
}

void HUD_BonusLevel_Icon::updateFill(double amount) {
  fill += int(fill_multiplier * amount);
  if (fill >= 100 && visible) {
    fill = 100;
    return;
  }
  if (int32_t* saved = savedFill(type)) *saved = fill;
}
