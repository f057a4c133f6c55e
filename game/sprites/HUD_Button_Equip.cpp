/*
 * Puts together one knight kind's equip button and keeps it in step with what the level awards.
 * The constructor stacks the pieces and records their resting heights, which alert_newStuff
 * restores before each new bounce. Joining the stage supplies the equip bag; from then on an
 * acquired item passes through the wielder and slot tests, starts the bounce and lands in a list
 * of that bag. A tap runs the other way, from the push button to the level.
 */
#include "game/sprites/HUD_Button_Equip.h"

#include "engine/core/Log.h"
#include "engine/display/DisplayEvents.h"
#include "engine/framework/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/StackScreenNavigator.h"
#include "game/core/GameEvents.h"
#include "game/elements/Unlockable_Item.h"
#include "game/levels/World1_InfiniteLevel.h"
#include "game/states/EquipFlow.h"
#include "game/states/StoreArt.h"

// The class declares type before knightKind, so type is already built when knightKind is derived
// from it; swapping the declarations would compare an unbuilt string. Any kind other than
// "bunntails" gives "purrpaw".
HUD_Button_Equip::HUD_Button_Equip(World1_InfiniteLevel* level, std::string kind)
    : type(std::move(kind)),
      knightKind(type == "bunntails" ? "bunntail" : "purrpaw"),
      level_(level) {
  name = "equipBtn_" + type;
  auto shade = std::make_unique<engine::Image>(store_art::texture("elements_equip_btn_shadow"));
  shade->name = "equipBtn_shadow";
  shade->touchable = false;
  shade->pivotX = shade->width() / 2;
  shade->pivotY = shade->height() / 2;
  shadow = addChild(std::move(shade));
  auto push = std::make_unique<engine::Button>(
      store_art::texture(type == "bunntails" ? "elements_equip_btn_equipBunntails"
                                             : "elements_equip_btn_equipPurrpaws"));
  push->name = name;
  push->pivotX = push->width() / 2;
  push->pivotY = push->height() / 2;
  button = addChild(std::move(push));
  // The button is pivoted on its centre, so a picture 120 px high has its bottom edge at y 60 and
  // the shadow rests at y 50.
  shadowRestY_ = button->height() / 2 - 10;
  shadow->y = shadowRestY_;
  auto tag = std::make_unique<engine::Image>(store_art::texture("elements_equip_copy_newStuff"));
  tag->name = "copy_newStuff";
  tag->touchable = false;
  tag->pivotX = tag->width() / 2;
  // The pivot is on the tag's bottom edge, so the vertical stretch of the bounce grows it upward,
  // away from the button.
  tag->pivotY = tag->height();
  tagRestY_ = -button->height() / 2;
  tag->y = tagRestY_;
  tag->visible = false;
  copy_newStuff = addChild(std::move(tag));
  button->addEventListener(engine::display_events::kTriggered, this,
                           &HUD_Button_Equip::onTriggered);
  addEventListener(engine::display_events::kAddedToStage, this, &HUD_Button_Equip::onAddedToStage);
  if (level_)
    level_->addEventListener(GameEvents::itemAcquired, this, &HUD_Button_Equip::onItemAcquired);
}

void HUD_Button_Equip::onAddedToStage() {
  // The bag is looked up once; joining the stage again does not repeat the search.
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

void HUD_Button_Equip::onItemAcquired(const engine::Event& e) {
  auto acquired = e.data.record<GameEvents::ItemAcquired>();
  const Unlockable_Item* item = acquired ? acquired->itemObject.get() : nullptr;
  // Items name their wielder in the singular, so the test uses knightKind and not the plural type.
  if (!item || item->wielderType() != knightKind) return;
  const bool sword = item->itemType() == "sword";
  if (!sword && item->itemType() != "shield") return;
  // The bounce does not depend on the bag: it runs first, and the append is skipped when no list
  // comes back.
  alert_newStuff();
  if (auto list = equip_flow::justAdded(equipBag_.get(), knightKind, sword))
    list->push_back(item->itemSubType());
}

void HUD_Button_Equip::alert_newStuff() {
  engine::TweenManager* tweens = PlinkPlink::engine ? &PlinkPlink::engine->tweens() : nullptr;
  if (!tweens) return;
  for (engine::DisplayObject* d :
       {static_cast<engine::DisplayObject*>(copy_newStuff),
        static_cast<engine::DisplayObject*>(button), static_cast<engine::DisplayObject*>(shadow)}) {
    // A win can arrive in the middle of a bounce. The old tweens go first, so that they cannot
    // write over the values reset here and below.
    tweens->removeTweens(d);
    d->scaleX = d->scaleY = 1;
  }
  using D = engine::DisplayObject;
  D* tag = copy_newStuff;
  D* push = button;
  D* shade = shadow;
  tag->visible = false;
  tag->y = tagRestY_;
  tag->visible = true;
  // Every second pass runs backwards, so six passes of 250 ms make three bounces in 1.5 s, and the
  // even count ends at rest. The button and shadow use two passes, 0.5 s.
  tweens->tween(tag, 250)
      .to(tag, &D::y, tagRestY_ - 20)
      .to(tag, &D::scaleY, 1.2)
      .ease("easeOut")
      .reverse()
      .repeat(6);
  push->y = 0;
  tweens->tween(push, 250)
      .to(push, &D::y, -20)
      .to(push, &D::scaleY, 1.2)
      .ease("easeOut")
      .reverse()
      .repeat(2);
  shade->alpha = 1;
  shade->y = shadowRestY_;
  tweens->tween(shade, 250)
      .to(shade, &D::scaleX, 0.9)
      .to(shade, &D::scaleY, 0.9)
      .to(shade, &D::alpha, 0.7)
      .ease("easeOut")
      .reverse()
      .repeat(2);
}

void HUD_Button_Equip::hideNewStuffText(const std::string& kind) {
  // This changes visibility alone; a bounce still running carries on unseen, and the next alert
  // resets it.
  if (kind == type) copy_newStuff->visible = false;
}

void HUD_Button_Equip::onTriggered() {
  store_art::playSound("btn_positive_enter");
  if (level_) level_->showEquipScreen(type);
}
