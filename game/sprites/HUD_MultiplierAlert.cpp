/*
 * Keeps five pictures and one text, and on each use swaps a randomly picked picture into the view.
 * A picture is owned by the view while it shows and by its slot in offView_ otherwise, with
 * pictures_ pointing at it in both places. The direction has to be set before onRecycle(), which
 * chooses the copy, puts both parts at their start and hands them to appear() with their resting
 * heights.
 */
#include "game/sprites/HUD_MultiplierAlert.h"

#include "engine/display/Image.h"
#include "engine/display/TextField.h"
#include "engine/framework/Engine.h"
#include "game/configs/Utils.h"
#include "game/core/PlinkPlink.h"
#include "game/sprites/HUD_TopBoard.h"

namespace {
constexpr const char* kFont = "neuzeit_black_alert";
}

HUD_MultiplierAlert::HUD_MultiplierAlert() : HUD_PopUp(0) {
  for (size_t i = 0; i < kCopies.size(); ++i) {
    std::unique_ptr<engine::Image> p = picture(kCopies[i]);
    pictures_[i] = p.get();
    offView_[i] = std::move(p);
  }
  static const engine::FontLibrary noFonts;
  const engine::FontLibrary& fonts = PlinkPlink::engine ? PlinkPlink::engine->fonts() : noFonts;
  auto text = std::make_unique<engine::TextField>(fonts, kTextWidth, kTextHeight, "", kFont,
                                                  nativeSize(kFont), 0xFFFFFF);
  text->name = "multiplier_copy_text";
  text->touchable = false;
  text->y = kTextY;
  amountText_ = view_->addChild(std::move(text));
}

HUD_MultiplierAlert::~HUD_MultiplierAlert() = default;

std::string HUD_MultiplierAlert::copyText(int tier, bool sClass) {
  return sClass ? "S CLASS" : "GOLD x" + std::to_string(tier);
}

void HUD_MultiplierAlert::chooseCopy() {
  // The old picture returns to its slot before the draw, because the same index may come up again
  // and its slot must then be full. On the first use shown_ is -1 and there is nothing to return.
  if (shown_ >= 0) offView_[size_t(shown_)] = view_->detachChild(pictures_[size_t(shown_)]);
  shown_ = Utils::randomNumber(0, double(kCopies.size() - 1));
  engine::Image* shown = pictures_[size_t(shown_)];
  amountText_->setText(copyText(HUD_TopBoard::multiplier_tier, HUD_TopBoard::multiplier_sClass));
  const bool right = direction == "right";
  // A pivot at the full width puts the right edge on the anchor: the 150 px text then covers -150
  // to 0 around its x.
  shown->pivotX = right ? 0 : shown->localBounds().width;
  amountText_->pivotX = right ? 0 : kTextWidth;
  amountText_->setHAlign(right ? engine::HAlign::Left : engine::HAlign::Right);
  view_->addChild(std::move(offView_[size_t(shown_)]));
  // The picture was added after the text and would cover it.
  view_->bringToFront(amountText_);
}

void HUD_MultiplierAlert::onRecycle() {
  chooseCopy();
  const float startX = direction == "right" ? -kEntry : kEntry;
  engine::Image* shown = shownPicture();
  for (engine::DisplayObject* part : {static_cast<engine::DisplayObject*>(shown),
                                      static_cast<engine::DisplayObject*>(amountText_)}) {
    part->x = startX;
    part->scaleX = kStartWidth;
    part->alpha = 0;
  }
  shown->y = 0;
  amountText_->y = kTextY;
  appear({{shown, 0.f}, {amountText_, kTextY}});
}
