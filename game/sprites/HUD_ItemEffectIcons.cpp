/*
 * Keeps the row of icons for running effects, with icons_ as the one record of their order, from
 * which positions and the label's visibility are derived. A collected item appends a holder, and a
 * finished effect removes one at most by looking for an empty gauge. Both paths then bring the
 * label into line. The class-wide items_inEffect list is cleared and appended to here, but
 * removing an icon does not shorten it.
 */
#include "game/sprites/HUD_ItemEffectIcons.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/display/Quad.h"
#include "engine/display/TextField.h"
#include "engine/framework/Engine.h"
#include "engine/render/StageSize.h"
#include "game/core/GameEvents.h"
#include "game/core/PlinkPlink.h"
#include "game/levels/World1_InfiniteLevel.h"
#include "game/sprites/HUD_ItemEffect_DurationBar.h"

namespace {
constexpr float H = engine::kStageHeight;
constexpr double kPopMs = 300;
constexpr double kBounceMs = 150;
constexpr float kLabelWidth = 130, kLabelHeight = 55;
}  // namespace

HUD_ItemEffectIcons::HUD_ItemEffectIcons(World1_InfiniteLevel* level) : level_(level) {
  // The list is static and outlives any single row, so entries of an earlier row would otherwise
  // carry over.
  items_inEffect.clear();
  name = "effectIcons";
  touchable = false;
  build();
  if (!level_) return;
  level_->addEventListener(GameEvents::itemCollected, this, &HUD_ItemEffectIcons::onItemCollected);
  level_->addEventListener(GameEvents::itemEffectFinished, this,
                           &HUD_ItemEffectIcons::checkItemsInEffect);
}

void HUD_ItemEffectIcons::build() {
  auto area = std::make_unique<engine::Quad>(625, 100, 0x000000);
  area->name = "effectIcons_reference";
  area->alpha = 0;
  area->x = 100;
  area->y = H - 100;
  area->touchable = false;
  reference_ = addChild(std::move(area));

  static const engine::FontLibrary noFonts;
  const engine::FontLibrary& fonts = PlinkPlink::engine ? PlinkPlink::engine->fonts() : noFonts;
  auto text = std::make_unique<engine::TextField>(fonts, kLabelWidth, kLabelHeight,
                                                  "in effect : ", "chaloops_bold", 25, 0xFFFFFF);
  text->setHAlign(engine::HAlign::Left);
  text->name = "effectIcons_label";
  text->touchable = false;
  // Pivot on the left middle, so the bounce grows the label about its rest line.
  text->pivotY = kLabelHeight / 2;
  text->x = kLabelX;
  // The resting height and scale are stored because the bounce changes both, and a bounce cut
  // short must be undone before the next.
  text->y = labelRestY_ = H - kLabelRise;
  labelRestScaleY_ = text->scaleY;
  text->visible = false;
  label_ = addChild(std::move(text));
}

void HUD_ItemEffectIcons::onItemCollected(const engine::Event& e) {
  auto item = e.data.record<GameEvents::ItemCollected>();
  if (!item || (item->itemType != "powerup" && item->itemType != "handicap")) return;
  // Duplicates are kept on purpose of the count: two items of one sub-type give two entries, so
  // when one is taken off the other still stands.
  items_inEffect.push_back(item->itemSubType);

  auto made = std::make_unique<engine::Sprite>();
  made->name = "effectIcon_" + item->itemSubType;
  made->touchable = false;
  engine::Sprite* holder = addChild(std::move(made));
  float pictureHeight = 0;
  if (item->icon) {
    if (item->icon->parent())
      holder->addChild(item->icon);
    else
      engine::log("effect icons: the icon of \"", item->itemSubType, "\" has no holder; not shown");
    // A picture that was not taken over counts as height 0, which puts the bar at y -5. One 40 px
    // high puts it at y -25.
    pictureHeight = item->icon->parent() == holder ? item->icon->height() : 0;
  }
  Icon icon;
  icon.holder = holder;
  if (auto* bar = dynamic_cast<HUD_ItemEffect_DurationBar*>(item->durationBar);
      bar && bar->parent()) {
    holder->addChild(bar);
    bar->x = 0;
    bar->y = -(pictureHeight / 2) - 5;
    icon.bar = bar;
    // The item owns the bar and may destroy it while the icon is still in the row; the watch
    // reveals that.
    icon.barWatch = bar->lifetime().watch();
  }
  icons_.push_back(icon);
  // The holder starts at scale 0 for the pop-in. Without an engine nothing would grow it, so it
  // gets full size at once.
  holder->scaleX = holder->scaleY = 0;
  if (engine::Engine* eng = PlinkPlink::engine)
    eng->tweens().tween(holder, kPopMs).to("scale", 1).ease("easeOutBack");
  else
    holder->scaleX = holder->scaleY = 1;
  layout();
}

void HUD_ItemEffectIcons::checkItemsInEffect() {
  for (size_t i = 0; i < icons_.size(); ++i) {
    const Icon& icon = icons_[i];
    // The order matters: the watch is asked before the bar is dereferenced. The parent test skips
    // a bar that has since been moved to another holder, whose gauge says nothing about this icon.
    const bool barHere =
        icon.bar && icon.barWatch.alive() && icon.bar->parent() == icon.holder && icon.bar->gauge();
    // Erasing shifts the later entries, so the loop ends here. If the middle of three icons
    // leaves, the third moves from x 380 to 330.
    if (barHere && icon.bar->gauge()->scaleX <= 0.01f) {
      takeOff(i);
      layout();
      return;
    }
  }
  updateLabel();
}

void HUD_ItemEffectIcons::removeAllIcons() {
  while (!icons_.empty()) takeOff(icons_.size() - 1);
  updateLabel();
}

void HUD_ItemEffectIcons::takeOff(size_t i) {
  // The pointer is copied out first, because the entry it comes from is erased next.
  engine::Sprite* holder = icons_[i].holder;
  icons_.erase(icons_.begin() + std::ptrdiff_t(i));
  // The pop-in may still be running, and its tween must not outlast the holder.
  if (engine::Engine* e = PlinkPlink::engine) e->tweens().removeTweens(holder);
  // The bar (and a picture the item still holds) go back to the item, the rest with the holder.
  holder->removeChildren();
  removeChild(holder);
}

void HUD_ItemEffectIcons::layout() {
  for (size_t i = 0; i < icons_.size(); ++i) {
    engine::Sprite* holder = icons_[i].holder;
    holder->x = kFirstIconX + kIconStep * float(i);
    holder->y = H - kIconRise;
    // Moving each holder to the top in turn draws later icons over earlier ones, and all of them
    // over the label.
    setChildIndex(holder, numChildren() - 1);
  }
  updateLabel();
}

void HUD_ItemEffectIcons::updateLabel() {
  if (!label_) return;
  const bool show = !icons_.empty();
  // The bounce belongs to the change from hidden to visible, so a second icon joining the row does
  // not set it off.
  const bool turnedVisible = show && !label_->visible;
  label_->visible = show;
  if (!turnedVisible) return;
  engine::Engine* e = PlinkPlink::engine;
  if (!e) return;
  e->tweens().removeTweens(label_);
  label_->y = labelRestY_;
  label_->scaleY = labelRestScaleY_;
  // Two passes of 150 ms lift the label 15 px and bring it back in 0.3 s.
  e->tweens()
      .tween(label_, kBounceMs)
      .to("y", labelRestY_ - 15)
      .to("scaleY", labelRestScaleY_ * 1.2)
      .ease("easeOut")
      .repeat(2)
      .reverse();
}
