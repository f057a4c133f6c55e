#pragma once
// HUD_UnlockedStuff_Panel: a 150 x 200 card showing one catalogue record, an item or a character
// (a knight, a creature colour, the enemy), for the level-up screen's card row and the bonus
// results' strip. It is built the first time it joins the stage: an invisible 150 x 200 quad
// that gives it its size, the record's picture centred at (75, 65) and its name in the bottom
// 70 px ("chaloops_medium" at its baked size, smaller only when one word would not fit the width;
// white, centred, top-aligned, word-wrapped, lines 15 px closer than the font's own spacing). It
// takes no touches.
//
// The picture: a power-up's or handicap's falling picture (`imageName`), any other item's icon,
// a character's icon (`iconName`); looked for among the loaded textures, then in the skeleton
// atlas. A card whose picture is found in neither shows its name alone (one log line).
#include <memory>
#include <string>

#include "engine/core/Value.h"
#include "engine/display/DisplayObjectContainer.h"

class Unlockable_Character;
class Unlockable_Item;

namespace engine {
class Image;
class TextField;
}  // namespace engine

class HUD_UnlockedStuff_Panel : public engine::Sprite {
 public:
  static constexpr float kWidth = 150, kHeight = 200;

  // `unlockedStuff` holds an item or a character record; anything else makes a blank card
  // (logged).
  explicit HUD_UnlockedStuff_Panel(const engine::Value& unlockedStuff);

  // The name and picture a record shows (empty when the value holds neither kind of record).
  static std::string nameShown(const engine::Value& record);
  static std::string pictureName(const engine::Value& record);

  engine::Image* picture = nullptr;
  engine::TextField* nameText = nullptr;
  const char* typeName() const override { return "HUD_UnlockedStuff_Panel"; }

 private:
  void build();
  engine::Value record_;
};
