/*
 * Builds a picture with a line of text over it once, in the constructor, and later changes nothing
 * but the text. The setter writes the stored string and the text field together, so the getter
 * tells what the line shows.
 */
#include "game/sprites/HUD_LevelUp_Ribbon_Normal.h"

#include "engine/display/Image.h"
#include "engine/display/TextField.h"
#include "engine/framework/Engine.h"
#include "game/core/PlinkPlink.h"
#include "game/sprites/HUD_PopUp.h"
#include "game/sprites/OverlayPictures.h"

namespace {
// The empty library is static because a reference to it is returned, and it lets a ribbon be made
// while there is no engine.
const engine::FontLibrary& fonts() {
  static const engine::FontLibrary none;
  return PlinkPlink::engine ? PlinkPlink::engine->fonts() : none;
}
}  // namespace

HUD_LevelUp_Ribbon_Normal::HUD_LevelUp_Ribbon_Normal() {
  name = "levelUp_ribbon";
  touchable = false;
  auto picture = centredPicture("elements_levelUp_ribbon_normal", "ribbon");
  const float w = picture->width();
  ribbon = addChild(std::move(picture));

  auto text =
      std::make_unique<engine::TextField>(fonts(), w, 30, message_, "neuzeit_black",
                                          0.75f * HUD_PopUp::nativeSize("neuzeit_black"), 0xFFFFFF);
  text->name = "levelUp_ribbon_line";
  text->touchable = false;
  text->setHAlign(engine::HAlign::Center);
  text->setVAlign(engine::VAlign::Center);
  // The pivot is the middle of the w x 30 box, so x and y place the line by its centre.
  text->pivotX = w / 2;
  text->pivotY = 15;
  text->y = 3;
  line = addChild(std::move(text));
}

void HUD_LevelUp_Ribbon_Normal::message(std::string text) {
  message_ = std::move(text);
  line->setText(message_);
}
