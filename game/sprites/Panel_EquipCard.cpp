/*
 * Builds an equipment card once it is on the stage and turns a tap on it into equipping and
 * closing the picker. build finds the navigator and the picker, then layers the touch area, card
 * art, highlight and face. onTouch shows the press and passes a release inside the card to
 * onTriggered, which uses the picker's scrollScreenMoved flag to tell a tap from a scroll. The
 * picker is watched, since the card keeps only a plain pointer to it.
 */
#include "game/sprites/Panel_EquipCard.h"

#include "engine/core/Log.h"
#include "engine/display/DisplayEvents.h"
#include "engine/display/Touch.h"
#include "engine/framework/Engine.h"
#include "engine/render/BitmapFont.h"
#include "engine/ui/ScrollContainer.h"
#include "engine/ui/StackScreenNavigator.h"
#include "game/states/EquipArt.h"
#include "game/states/EquipFlow.h"
#include "game/states/Screen_Equip_Picker.h"

namespace {

constexpr float S = Panel_EquipCard::kSize;

}  // namespace

Panel_EquipCard::Panel_EquipCard() {
  addEventListener(engine::display_events::kAddedToStage, this, &Panel_EquipCard::build);
}

Panel_EquipCard::~Panel_EquipCard() = default;

void Panel_EquipCard::build() {
  removeEventListener(engine::display_events::kAddedToStage, this, &Panel_EquipCard::build);
  if (!PlinkPlink::engine) return;
  nav_ = equip_flow::navigator();
  bag_ = equip_flow::bag();
  picker_ = nav_ ? dynamic_cast<Screen_Equip_Picker*>(nav_->activeScreen()) : nullptr;
  if (picker_)
    pickerWatch_ = picker_->lifetime().watch();
  else
    engine::log("equip card: no picker on the current state; the card takes no taps");

  // The grey plate doubles as the touch area: it stays at alpha 0 on a usable card and is shown on
  // a greyed one.
  auto area = std::make_unique<engine::Sprite>();
  area->name = "panelBtn";
  area->addChild(std::make_unique<engine::Quad>(S, S, 0x474747));
  area->alpha = 0;
  panelBtn = addChild(std::move(area));
  engine::Image* card = addChild(equip_art::picture("elements_equip_panel_item", "panel_card"));
  // Scales the art to the card's width; the check avoids dividing by zero when the picture has no
  // width.
  if (card->width() > 0) card->setScale(S / card->width());
  auto highlight = equip_art::picture("elements_equip_downHighlighter", "downHighlight");
  highlight->x = (S - highlight->width()) / 2;
  highlight->y = (S - highlight->height()) / 2;
  downHighlight = addChild(std::move(highlight));
  // Added after the highlight, so the face is drawn over it.
  addFace();

  greyed_ = isGreyed();
  touchable = !greyed_;
  downHighlight->visible = greyed_;
  panelBtn->alpha = greyed_ ? 1.f : 0.f;
  panelBtn->addEventListener(engine::display_events::kTouch, this, &Panel_EquipCard::onTouch);
}

engine::TextField* Panel_EquipCard::addText(const std::string& s, const char* font, float size,
                                            float y, float h) {
  auto t = equip_art::text(S, h, s, font, size);
  t->setHAlign(engine::HAlign::Center);
  t->setVAlign(engine::VAlign::Center);
  t->y = y;
  return addChild(std::move(t));
}

// `cy` is the icon's centre, not its top: an icon 40 high with cy 60 gets y 40.
engine::Image* Panel_EquipCard::addIcon(const std::string& tex, float cy) {
  engine::Image* img = addChild(equip_art::picture(tex, "panel_icon"));
  img->x = (S - img->width()) / 2;
  img->y = cy - img->height() / 2;
  return img;
}

float Panel_EquipCard::smallTextSize() {
  const engine::BitmapFont* font =
      PlinkPlink::engine ? PlinkPlink::engine->fonts().find("neuzeit_black") : nullptr;
  // Three quarters of the font's own size, or of 32 when the font is not found, which gives 24.
  return 0.75f * (font && font->size() > 0 ? font->size() : 32.f);
}

void Panel_EquipCard::addStatus(const std::string& s, uint32_t rgb) {
  const float size = smallTextSize();
  // The box ends 10 px above the card's bottom edge at any text size: at size 24 it is 28.8 high
  // and starts at S - 38.8.
  quantityText = addText(s, "neuzeit_black", size, S - 10 - size * 1.2f, size * 1.2f);
  quantityText->name = "quantityText";
  quantityText->color = engine::Color::fromRgb(rgb);
}

void Panel_EquipCard::onTouch(const engine::Event& e) {
  auto te = e.data.record<engine::TouchEvent>();
  const engine::Touch* t = te ? te->getTouch(panelBtn) : nullptr;
  if (!t || done_) return;
  // While the picker is scrolling, the highlight goes off, as the release will not equip.
  const bool moved = picker_ && pickerWatch_.alive() && picker_->scrollScreenMoved;
  if (t->phase == engine::TouchPhase::Began) downHighlight->visible = true;
  if (t->phase == engine::TouchPhase::Moved) downHighlight->visible = !moved;
  if (t->phase == engine::TouchPhase::Ended &&
      panelBtn->getBounds(nullptr).contains({t->globalX, t->globalY}))
    onTriggered();
}

void Panel_EquipCard::onTriggered() {
  if (!picker_ || !pickerWatch_.alive()) return;
  Screen_Equip_Picker* picker = picker_;
  if (!picker->scrollScreenMoved) {
    equip();
    // Set before the event, so that a pop made in answer to it already slides down. The card and
    // the picker are both used after the dispatch, so listeners must not destroy them during it.
    if (nav_) nav_->popTransition = engine::Transition::SlideDown;
    picker->dispatchEvent(engine::ui_events::kComplete);
    downHighlight->visible = true;
    store_art::playSound("btn_equip");
    // Further touches are ignored from here, so a second tap while the screen closes cannot equip
    // again.
    done_ = true;
  } else {
    downHighlight->visible = false;
  }
  // Reset after either outcome, so that the scroll just finished does not swallow the next tap.
  picker->scrollScreenMoved = false;
}
