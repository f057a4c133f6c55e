/*
 * Turns one catalogue record into a picture with a name under it. The constructor only keeps the
 * record and waits for the stage; build then asks pictureName and nameShown what to show, both of
 * which pick their answer by the record's type, and nameSize how large the name may be. `picture`
 * and `nameText` are null until then, and `picture` stays null if no texture is found, so callers
 * must test it.
 */
#include "game/sprites/HUD_UnlockedStuff_Panel.h"

#include <algorithm>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/display/DisplayEvents.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/TextField.h"
#include "engine/framework/Engine.h"
#include "game/core/PlinkPlink.h"
#include "game/elements/Unlockable_Character.h"
#include "game/elements/Unlockable_Item.h"
#include "game/sprites/HUD_PopUp.h"
#include "game/sprites/OverlayPictures.h"

namespace {

// The name's box starts where the picture's area ends, and 130 + 70 fills the card's height of
// 200. Change the two together with kHeight.
constexpr float kNameTop = 130, kNameHeight = 70;

// The static empty library gives the returned reference something lasting to refer to when there
// is no engine.
const engine::FontLibrary& fonts() {
  static const engine::FontLibrary none;
  return PlinkPlink::engine ? PlinkPlink::engine->fonts() : none;
}

// The font's baked size, or smaller when a single word of `name` would not fit the card's width
// there: names wrap between words, never inside one.
float nameSize(const std::string& name) {
  const float native = HUD_PopUp::nativeSize("chaloops_medium");
  const engine::BitmapFont* font = fonts().find("chaloops_medium");
  if (!font) return native;
  engine::TextFormat one;
  one.fontSize = native;
  // Wrapping is off and the box is huge, so each word is measured at its natural width on a single
  // line.
  one.wordWrap = false;
  float widest = 0;
  std::string word;
  std::istringstream words(name);
  // Splits on any run of whitespace. An empty name yields no words, so `widest` stays 0 and the
  // native size is returned.
  while (words >> word) {
    const engine::TextLayout l = engine::layoutText(*font, word, 1e6f, 1e6f, one);
    for (float w : l.lineWidths) widest = std::max(widest, w);
  }
  const float room = HUD_UnlockedStuff_Panel::kWidth - 4;
  // Scales by the widest word. With a room of 150 - 4 = 146 px, a native size of 40 and a widest
  // word of 182.5 px, the result is 40 x 146 / 182.5 = 32.
  return widest > room ? native * room / widest : native;
}

}  // namespace

HUD_UnlockedStuff_Panel::HUD_UnlockedStuff_Panel(const engine::Value& unlockedStuff)
    : record_(unlockedStuff) {
  name = "unlockedStuff_panel";
  touchable = false;
  addEventListener(engine::display_events::kAddedToStage, this, &HUD_UnlockedStuff_Panel::build);
}

std::string HUD_UnlockedStuff_Panel::nameShown(const engine::Value& record) {
  if (auto c = record.record<Unlockable_Character>()) return c->charName();
  if (auto i = record.record<Unlockable_Item>()) return i->itemName();
  return {};
}

std::string HUD_UnlockedStuff_Panel::pictureName(const engine::Value& record) {
  if (auto i = record.record<Unlockable_Item>()) {
    // What falls in the arena is what the player knows a power-up or handicap by.
    if ((i->itemType() == "powerup" || i->itemType() == "handicap") && i->imageName())
      return *i->imageName();
    // Also reached by a power-up or handicap that has no falling picture.
    return i->iconName();
  }
  if (auto c = record.record<Unlockable_Character>()) return c->iconName();
  return {};
}

void HUD_UnlockedStuff_Panel::build() {
  // Removed first so that a card which leaves the stage and joins it again does not get a second
  // set of children.
  removeEventListener(engine::display_events::kAddedToStage, this, &HUD_UnlockedStuff_Panel::build);
  auto background = std::make_unique<engine::Quad>(kWidth, kHeight, 0x333333);
  background->name = "unlockedStuff_background";
  background->alpha = 0;
  addChild(std::move(background));

  const std::string texture = pictureName(record_);
  if (texture.empty()) {
    engine::log(
        "unlocked stuff card: the record is neither an item nor a character; the card "
        "stays blank");
  } else if (overlayTexture(texture)) {
    auto img = centredPicture(texture, "unlocked stuff card");
    img->x = kWidth / 2;
    img->y = kNameTop / 2;
    picture = addChild(std::move(img));
  } else {
    engine::log("unlocked stuff card: no texture \"", texture, "\"; the card shows the name alone");
  }

  const std::string shown = nameShown(record_);
  // The size also drives the line spacing below: at 32 for a native 40, the lines close up by 15 x
  // 32 / 40 = 12 px instead of 15.
  const float size = nameSize(shown);
  auto text = std::make_unique<engine::TextField>(fonts(), kWidth, kNameHeight, shown,
                                                  "chaloops_medium", size, 0xFFFFFF);
  text->name = "unlockedStuff_name";
  text->touchable = false;
  text->setHAlign(engine::HAlign::Center);
  text->setVAlign(engine::VAlign::Top);
  // 15 px closer at the native size; a name set smaller closes up in proportion, else its lines
  // would run into each other ("Drawbridge" over "Bonus Level").
  text->setLeading(-15 * size / HUD_PopUp::nativeSize("chaloops_medium", size));
  text->setWordWrap(true);
  text->y = kNameTop;
  nameText = addChild(std::move(text));
}
