/*
 * Builds an invisible area, a label and a tip the first time the sprite is put on the stage, then
 * swaps the tip's text and bobs the label on request. Until build() has run, label_ and tip_ are
 * null, so the public methods check them first. The bob is an endless tween on label_, which must
 * be removed before a new one starts and before the label is destroyed.
 */
#include "game/sprites/HUD_ProTips.h"

#include "engine/display/DisplayEvents.h"
#include "engine/display/Quad.h"
#include "engine/display/TextField.h"
#include "engine/framework/Engine.h"
#include "engine/render/StageSize.h"
#include "engine/tween/Tween.h"
#include "game/configs/Specs.h"
#include "game/configs/Utils.h"
#include "game/core/PlinkPlink.h"

namespace {

constexpr float W = engine::kStageWidth;

// The empty library is static because a reference to it is returned.
const engine::FontLibrary& fonts() {
  static const engine::FontLibrary none;
  return PlinkPlink::engine ? PlinkPlink::engine->fonts() : none;
}

std::string tipNumber(int n) {
  const std::optional<std::string_view> tip = Specs::PRO_TIP(n);
  return tip ? std::string(*tip) : std::string();
}

}  // namespace

HUD_ProTips::HUD_ProTips() {
  name = "proTips";
  touchable = false;
  addEventListener(engine::display_events::kAddedToStage, this, &HUD_ProTips::build);
}

HUD_ProTips::~HUD_ProTips() {
  // The bob never ends by itself, so it is removed here before the label it writes to is destroyed
  // with the children.
  if (PlinkPlink::engine && label_) PlinkPlink::engine->tweens().removeTweens(label_);
}

void HUD_ProTips::build() {
  // Unsubscribing first keeps a later return to the stage from building a second set of pieces.
  removeEventListener(engine::display_events::kAddedToStage, this, &HUD_ProTips::build);
  auto area = std::make_unique<engine::Quad>(W - 40, 100);
  area->name = "proTips_area";
  area->alpha = 0;
  area->x = -(W - 40) / 2;
  area->y = -100;
  addChild(std::move(area));

  auto label = std::make_unique<engine::TextField>(fonts(), 250, 105, "PRO TIP: ", "chaloops_bold",
                                                   60, 0xFFFFFF);
  label->name = "proTips_label";
  label->setHAlign(engine::HAlign::Right);
  label->setVAlign(engine::VAlign::Center);
  label->pivotX = 250;  // it grows and moves from its bottom-right corner
  label->pivotY = 105;
  label->x = -W / 2 + 350;
  label_ = addChild(std::move(label));

  auto tip = std::make_unique<engine::TextField>(fonts(), W - 470, 100, tipNumber(1),
                                                 "chaloops_regular", 25, 0xFFFFFF);
  tip->name = "proTips_tip";
  tip->setHAlign(engine::HAlign::Left);
  tip->setVAlign(engine::VAlign::Center);
  tip->pivotY = 100;
  tip->x = -W / 2 + 370;
  tip_ = addChild(std::move(tip));
  showTip(tipNumber(1));
}

void HUD_ProTips::showTip(const std::string& text) {
  constexpr float kSize = 25, kSmallest = 19;
  constexpr size_t kMostLines = 2;
  tip_->setText(text);
  // Tries 25, 24, 23 and so on until the text fits two lines. At 19 the loop stops whatever the
  // line count, so a very long tip can still take three. Each call starts again from 25, so a
  // short tip regains the full size after a long one.
  for (float size = kSize;; size -= 1) {
    tip_->setFontSize(size);
    if (tip_->layout().lineWidths.size() <= kMostLines || size <= kSmallest) break;
  }
}

void HUD_ProTips::showRandomTip() {
  const int n = Utils::randomNumber(1, Specs::PRO_TIP_COUNT);
  if (tip_) showTip(tipNumber(n));
  if (!label_ || !PlinkPlink::engine) return;
  engine::TweenManager& tweens = PlinkPlink::engine->tweens();
  tweens.removeTweens(label_);
  // Removing a tween leaves the label in mid-bob, so it is put back at rest; otherwise the new bob
  // would swing from that offset.
  label_->y = 0;
  label_->scaleY = 1;
  tweens.tween(label_, 300).to("y", -5).to("scaleY", 1.1).ease("easeOut").repeat(0).reverse();
}

void HUD_ProTips::stopRandomTipAnimation() {
  if (PlinkPlink::engine && label_) PlinkPlink::engine->tweens().removeTweens(label_);
}
