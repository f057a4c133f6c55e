#include "game/sprites/HUD_XP.h"

#include <algorithm>

#include "engine/display/TextField.h"
#include "engine/framework/Engine.h"
#include "game/core/PlinkPlink.h"

namespace {

constexpr const char* kFont = "neuzeit_black";
constexpr float kTextHeight = 30;
constexpr float kXpWidth = 30;
constexpr float kAmountWidth = 50;
constexpr float kAmountX = 30;  // the amount stands this far right of "XP "
constexpr float kGap = 6;       // or this far past the end of "XP", where that is further

std::unique_ptr<engine::TextField> text(float width, const char* words, float size,
                                        const char* name) {
  static const engine::FontLibrary noFonts;
  const engine::FontLibrary& fonts = PlinkPlink::engine ? PlinkPlink::engine->fonts() : noFonts;
  auto t = std::make_unique<engine::TextField>(fonts, width, kTextHeight, words, kFont, size,
                                               HUD_XP::kColour);
  t->setHAlign(engine::HAlign::Left);
  // One line each: "XP" is wider than its 30 px box, and a wrapped box would break the word
  // between its letters and stack "X" over "P".
  t->setWordWrap(false);
  t->touchable = false;
  t->name = name;
  return t;
}

}  // namespace

HUD_XP::HUD_XP() : HUD_PopUp(2) {
  auto holder = std::make_unique<engine::Sprite>();
  holder->name = "hud_xp_holder";
  holder->touchable = false;
  // Centred on the label's position (the pivot's x is set once the texts are measured).
  holder->pivotY = kTextHeight / 2;
  holder_ = view_->addChild(std::move(holder));
  const float size = nativeSize(kFont);
  xpText_ = holder_->addChild(text(kXpWidth, "XP ", size * 3 / 4, "hud_xp_label"));
  amountText_ = holder_->addChild(text(kAmountWidth, "+ ", size, "hud_xp_amount"));
  // The baked font draws "XP" wider than its 30 px box: the amount moves past it rather than
  // over it, and the holder stays centred on both.
  const engine::Rect xp = xpText_->textBounds();
  amountText_->x = std::max(kAmountX, xp.x + xp.width + kGap);
  holder_->pivotX = (amountText_->x + kAmountWidth) / 2;
}

engine::Point HUD_XP::startOffset(const std::string& direction) {
  if (direction == "up") return {0, -kSlide};
  if (direction == "right") return {-kSlide, 0};
  if (direction == "left") return {kSlide, 0};
  return {};
}

void HUD_XP::onRecycle() {
  amountText_->setText("+ " + std::to_string(amount));
  const engine::Point from = startOffset(direction);
  holder_->x = from.x;
  holder_->y = from.y;
  holder_->alpha = 0;
  appear({{holder_, 0.f}});
}
