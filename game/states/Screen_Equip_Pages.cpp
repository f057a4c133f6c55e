#include "game/states/Screen_Equip_Pages.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/display/DisplayEvents.h"
#include "engine/display/Quad.h"
#include "engine/display/Touch.h"
#include "engine/framework/Engine.h"
#include "engine/ui/StackScreenNavigator.h"
#include "game/core/PlinkPlink.h"
#include "game/core/SaveGame.h"
#include "game/sprites/Panel_EquipCharacter.h"
#include "game/states/EquipFlow.h"
#include "game/states/Screen_Equip.h"
#include "game/states/StoreLookup.h"

Screen_Equip_Page::Screen_Equip_Page()
    : engine::ScrollScreen(PlinkPlink::engine ? &PlinkPlink::engine->tweens() : nullptr) {}

Screen_Equip_Page::~Screen_Equip_Page() = default;

void Screen_Equip_Page::setTab_scrollPosition(float p) {
  if (!built_) {
    pending_ = p;
    return;
  }
  if (p == tab_scrollPosition()) return;
  scroller().setScrollPosition(p);
  invalidate();
}

void Screen_Equip_Page::setProperty(std::string_view n, const engine::ParamValue& v) {
  engine::ScrollScreen::setProperty(n, v);
  if (n == kScrollPosition) setTab_scrollPosition(float(v.number(0)));
}

std::vector<std::shared_ptr<Unlockable_Character>> Screen_Equip_Page::ordered(
    const RecordMap<Unlockable_Character>& map) {
  std::vector<std::shared_ptr<Unlockable_Character>> out;
  for (const auto& [key, knight] : map)
    if (knight) out.push_back(knight);
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
    return store_lookup::lessIgnoringCase(a->charName(), b->charName());
  });
  return out;
}

void Screen_Equip_Page::initialize() {
  const float w = engine::kStageWidth - 40;
  auto bg = std::make_unique<engine::Quad>(w, kHeight, 0x000000);
  bg->alpha = 0;
  setBackgroundSkin(std::move(bg));
  setSize(w, kHeight);
  engine::StackScreenNavigator* nav = equip_flow::navigator();
  root_ = nav ? dynamic_cast<Screen_Equip*>(nav->activeScreen()) : nullptr;
  if (root_)
    rootWatch_ = root_->lifetime().watch();
  else
    engine::log("equip page: no equip root on the current state");

  engine::Layout& l = scroller().content().layout;
  l = engine::Layout::horizontal(25);
  l.paddingLeft = l.paddingRight = 20;
  l.vAlign = engine::VAlign::Center;
  if (const RecordMap<Unlockable_Character>* map =
          PlinkPlink::saveGame ? knights(*PlinkPlink::saveGame) : nullptr)
    for (auto& knight : ordered(*map))
      scroller().content().addChild(std::make_unique<Panel_EquipCharacter>(knight));

  built_ = true;
  draw();
  if (pending_ != 0) scroller().setScrollPosition(pending_);
  scroller().addEventListener(engine::ui_events::kScrollStart, this,
                              &Screen_Equip_Page::onScrollStart);
  scroller().addEventListener(engine::ui_events::kScrollComplete, this,
                              &Screen_Equip_Page::onScrollComplete);
}

void Screen_Equip_Page::onScrollStart() {
  addEventListener(engine::display_events::kTouch, this, &Screen_Equip_Page::onNextTouch);
}

void Screen_Equip_Page::onNextTouch(const engine::Event& e) {
  removeEventListener(engine::display_events::kTouch, this, &Screen_Equip_Page::onNextTouch);
  auto te = e.data.record<engine::TouchEvent>();
  if (root_ && rootWatch_.alive() && te && te->getTouch(this, engine::TouchPhase::Moved))
    root_->scrollScreenMoved = true;
}

void Screen_Equip_Page::onScrollComplete() {
  if (root_ && rootWatch_.alive()) root_->scrollScreenMoved = false;
}

const RecordMap<Unlockable_Character>* Screen_Equip_Bunntails::knights(const SaveGame& r) const {
  return &r.unlocked_bunntails;
}

const RecordMap<Unlockable_Character>* Screen_Equip_Purrpaws::knights(const SaveGame& r) const {
  return &r.unlocked_purrpaws;
}
