#include "game/sprites/HUD_Button_Equip.h"

#include "engine/core/Log.h"
#include "engine/display/DisplayEvents.h"
#include "engine/ui/StackScreenNavigator.h"
#include "game/core/GameEvents.h"
#include "game/levels/World1_InfiniteLevel.h"

HUD_Button_Equip::HUD_Button_Equip(World1_InfiniteLevel* level, std::string kind)
    : type(std::move(kind)), level_(level) {
  name = "equipBtn_" + type;
  auto tag = std::make_unique<engine::Sprite>();
  tag->name = "copy_newStuff";
  tag->visible = false;
  tag->touchable = false;
  copy_newStuff = addChild(std::move(tag));
  addEventListener(engine::display_events::kAddedToStage, this, &HUD_Button_Equip::onAddedToStage);
  if (level_)
    level_->addEventListener(GameEvents::itemAcquired, this, &HUD_Button_Equip::onItemAcquired);
}

void HUD_Button_Equip::onAddedToStage() {
  removeEventListener(engine::display_events::kAddedToStage, this,
                      &HUD_Button_Equip::onAddedToStage);
  auto* nav = level_ ? dynamic_cast<engine::StackScreenNavigator*>(
                           level_->getChildByName("equip_screenNavigator"))
                     : nullptr;
  if (!nav) {
    engine::log(name,
                ": no \"equip_screenNavigator\" on the level; the button adds no won weapons");
    return;
  }
  equipBag_ = nav->screenProperties("equipScreen");
  if (!equipBag_) engine::log(name, ": the equip navigator has no \"equipScreen\"");
}
