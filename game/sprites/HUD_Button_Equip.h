#pragma once
// HUD_Button_Equip: the in-play equip button of one knight kind ("equipBtn_bunntails",
// "equipBtn_purrpaws"), made with the level and the kind. When it joins the stage it finds the
// level's direct child "equip_screenNavigator" and that navigator's root item "equipScreen",
// whose property bag (the equip bag) it appends won weapons to; the navigator must already be
// there (a missing one is a log line and the button does without). It hears "itemAcquired" on
// the level for the whole level. Its picture, its touch and its new-stuff tag's bounce are the
// button's own rules.
#include <memory>
#include <string>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/framework/Params.h"

class World1_InfiniteLevel;

class HUD_Button_Equip : public engine::Sprite {
 public:
  HUD_Button_Equip(World1_InfiniteLevel* level, std::string kind);

  // "itemAcquired": a sword or shield of this kind shows the tag and joins the equip bag.
  void onItemAcquired(const engine::Event& e) {}
  // Bounces the tag, the button and its shadow.
  void alert_newStuff() {}

  const std::string type;
  engine::Sprite* copy_newStuff = nullptr;
  // The equip bag of the navigator's root item, found when the button joins the stage.
  std::shared_ptr<engine::Params> equipBag() const { return equipBag_; }

  const char* typeName() const override { return "HUD_Button_Equip"; }

 private:
  void onAddedToStage();
  World1_InfiniteLevel* level_;
  std::shared_ptr<engine::Params> equipBag_;
};
