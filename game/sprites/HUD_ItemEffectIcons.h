#pragma once
// HUD_ItemEffectIcons: the row of the running effects' icons ("effectIcons") at the bottom left
// of the stage, after the label "in effect : ". Made once per level build and added to the level
// at the stage origin, so its coordinates are stage coordinates; it takes no touches. It hears
// "itemCollected" and "itemEffectFinished" on the level for the whole level.
//
// Run-wide list (class-wide; see GamePlayManager.h): items_inEffect, the sub-types of the
// power-ups and handicaps whose effect runs. A new row empties it; the row appends a sub-type at
// each collected power-up or handicap, and the item takes one occurrence off when its effect
// ends (Item.h).
//
// Icons: the i-th (from 0) is a holder centred at (280 + 50 i, H - 35) with the item's icon
// picture on its origin and the item's duration bar 5 px above the picture's top edge. The
// picture is the row's from the moment the item lets go of it; the bar stays the item's, and
// taking an icon off the row hands both back to whoever keeps them (the item) before the holder
// goes. The label shows exactly while an icon does, and bounces once when it turns visible.
#include <string>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/display/DisplayObjectContainer.h"

namespace engine {
class Quad;
class TextField;
}  // namespace engine
class HUD_ItemEffect_DurationBar;
class World1_InfiniteLevel;

class HUD_ItemEffectIcons : public engine::Sprite {
 public:
  static constexpr float kFirstIconX = 280;
  static constexpr float kIconStep = 50;
  static constexpr float kIconRise = 35;  // the icons' centre line above the bottom edge
  static constexpr float kLabelX = 125;
  static constexpr float kLabelRise = 40;  // the label's middle above the bottom edge

  explicit HUD_ItemEffectIcons(World1_InfiniteLevel* level);

  static inline std::vector<std::string> items_inEffect;

  // "itemCollected": a power-up's or handicap's sub-type joins items_inEffect and its icon
  // pops in at the end of the row; other item types are ignored.
  void onItemCollected(const engine::Event& e);
  // "itemEffectFinished": the first icon whose gauge is at 0.01 or less leaves the row (one at
  // most) and the icons behind it move up a slot; then the label follows the row.
  void checkItemsInEffect();
  // Every icon leaves the row; the label hides.
  void removeAllIcons();

  size_t iconCount() const { return icons_.size(); }
  // The holder of the i-th icon (null past the end).
  engine::Sprite* iconAt(size_t i) const { return i < icons_.size() ? icons_[i].holder : nullptr; }
  engine::TextField* label() const { return label_; }

 private:
  struct Icon {
    engine::Sprite* holder = nullptr;
    HUD_ItemEffect_DurationBar* bar = nullptr;
    engine::LifeWatch barWatch;
  };
  void build();
  void layout();
  void updateLabel();
  void takeOff(size_t i);

  World1_InfiniteLevel* level_;
  std::vector<Icon> icons_;
  engine::Quad* reference_ = nullptr;
  engine::TextField* label_ = nullptr;
  float labelRestY_ = 0;
  float labelRestScaleY_ = 1;
};
