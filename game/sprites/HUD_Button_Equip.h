#pragma once
// HUD_Button_Equip: the in-play equip button of one knight kind ("equipBtn_bunntails",
// "equipBtn_purrpaws"), made with the level and the kind ("bunntails" or "purrpaws"). When it
// joins the stage it finds the level's direct child "equip_screenNavigator" and that
// navigator's root item "equipScreen", whose property bag (the equip bag) it appends won weapons
// to; the navigator must already be there (a missing one is a log line and the button does
// without). It hears "itemAcquired" on the level for the whole level.
//
// Pieces, back to front, centred on the origin: the shadow (its centre 10 px above the
// picture's bottom edge), the push button "equipBtn_" + type, and the new-stuff tag
// `copy_newStuff` standing on the button's top edge, hidden. A sword or shield won for this
// kind bounces the three (alert_newStuff) and appends its sub-type to the kind's just-added
// list of its slot, once per win. A touch that ends on the push button opens the level's equip
// screens on this kind's tab ("btn_positive_enter"); one that ends beside it opens nothing.
#include <memory>
#include <string>

#include "engine/display/Button.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/framework/Params.h"

class World1_InfiniteLevel;

class HUD_Button_Equip : public engine::Sprite {
 public:
  HUD_Button_Equip(World1_InfiniteLevel* level, std::string kind);

  // "itemAcquired": a sword or shield of this kind shows the tag and joins the equip bag.
  void onItemAcquired(const engine::Event& e);
  // Bounces the tag (three times; it stays up), the button and its shadow (once each).
  void alert_newStuff();
  // Hides the tag when `kind` is this button's type.
  void hideNewStuffText(const std::string& kind);

  const std::string type;
  // "bunntail" or "purrpaw".
  const std::string knightKind;
  engine::Image* copy_newStuff = nullptr;
  engine::Button* button = nullptr;
  engine::Image* shadow = nullptr;
  // The equip bag of the navigator's root item, found when the button joins the stage.
  std::shared_ptr<engine::Params> equipBag() const { return equipBag_; }

  const char* typeName() const override { return "HUD_Button_Equip"; }

 private:
  void onAddedToStage();
  void onTriggered();
  World1_InfiniteLevel* level_;
  std::shared_ptr<engine::Params> equipBag_;
  float tagRestY_ = 0, shadowRestY_ = 0;
};
