/*
 * Shows a countdown number that can be set before its text field exists. The latest value is kept
 * as a string, which build uses for the first text and later updates pass straight to the field.
 */
#include "game/sprites/HUD_BonusLevel_Timer.h"

#include "engine/display/DisplayEvents.h"
#include "engine/display/TextField.h"
#include "engine/framework/Engine.h"
#include "engine/render/StageSize.h"
#include "game/core/PlinkPlink.h"
#include "game/sprites/HUD_PopUp.h"

namespace {
// The empty library is static, so the returned reference stays valid when there is no engine.
const engine::FontLibrary& fonts() {
  static const engine::FontLibrary none;
  return PlinkPlink::engine ? PlinkPlink::engine->fonts() : none;
}
}  // namespace

HUD_BonusLevel_Timer::HUD_BonusLevel_Timer() {
  name = "bonusLevelTimer";
  touchable = false;
  addEventListener(engine::display_events::kAddedToStage, this, &HUD_BonusLevel_Timer::build);
}

void HUD_BonusLevel_Timer::build() {
  removeEventListener(engine::display_events::kAddedToStage, this, &HUD_BonusLevel_Timer::build);
  auto text = std::make_unique<engine::TextField>(fonts(), 500, 110, shown_, "chaloops_bold",
                                                  HUD_PopUp::nativeSize("chaloops_bold"), 0x476378);
  text->name = "bonusLevelTimer_number";
  text->touchable = false;
  text->setHAlign(engine::HAlign::Center);
  text->setVAlign(engine::VAlign::Center);
  // Half of the 500 x 110 box, so x and y place its centre.
  text->pivotX = 250;
  text->pivotY = 55;
  text->x = engine::kStageWidth / 2;
  text->y = 125;
  number = addChild(std::move(text));
}

// Stored first, so a time given before build isn't lost.
void HUD_BonusLevel_Timer::updateTimeDisplayed(int time) {
  shown_ = std::to_string(time);
  if (number) number->setText(shown_);
}
