#pragma once
// Panel_EquipCharacter: a knight's card on an equip root's page, made with the record's own
// entry of the knight (not a copy). It shows the knight's name and picture (its `iconName`),
// its sword and shield with their names, and divides itself into three invisible hit areas:
// "skinBtn" (the upper part), "swordBtn" and "shieldBtn" (the two halves of the lower part).
//
// A tap on a hit area (a touch that ends on it) while the root's `scrollScreenMoved` is false
// selects the knight in the equip bag and makes the root push "equipSkin", "equipSword" or
// "equipShield" with {scrollScreenCurrentTab, scrollScreenPosition}, sliding up; the card then
// opens nothing more. A tap that ends a drag only hides the highlights; either way the flag is
// cleared. The card of the knight selected last blinks its hit areas once when built.
#include <memory>
#include <string>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/display/TextField.h"
#include "engine/framework/Params.h"
#include "game/elements/Unlockable_Character.h"

class Screen_Equip;
namespace engine {
class StackScreenNavigator;
}

class Panel_EquipCharacter : public engine::Sprite {
 public:
  explicit Panel_EquipCharacter(std::shared_ptr<Unlockable_Character> knight);
  ~Panel_EquipCharacter() override;

  const std::shared_ptr<Unlockable_Character>& knight() const { return knight_; }

  engine::Sprite* skinBtn = nullptr;
  engine::Sprite* swordBtn = nullptr;
  engine::Sprite* shieldBtn = nullptr;
  engine::Image* skinHighlight = nullptr;
  engine::Image* swordHighlight = nullptr;
  engine::Image* shieldHighlight = nullptr;
  engine::TextField* nameText = nullptr;
  bool opened() const { return opened_; }

  const char* typeName() const override { return "Panel_EquipCharacter"; }

 private:
  void build();
  engine::Sprite* addHitArea(const char* name, float x, float y, float w, float h);
  void addWeapon(const std::string& subType, float iconX, float textLeft, const char* prefix);
  void onButtonTouch(const engine::Event& e);
  void onButtonTriggered(engine::Sprite* area);
  engine::Image* highlightOf(const engine::Sprite* area) const;
  bool rootMoved() const;

  std::shared_ptr<Unlockable_Character> knight_;
  engine::StackScreenNavigator* nav_ = nullptr;
  std::shared_ptr<engine::Params> bag_;
  Screen_Equip* root_ = nullptr;
  engine::LifeWatch rootWatch_;
  float width_ = 300, height_ = 410;
  bool opened_ = false;
};
