#pragma once
// Panel_EquipCard: what the equip pickers' cards share (Panel_EquipSword, Panel_EquipShield,
// Panel_EquipSkin): a 300 x 300 card standing for one thing the player owns for the selected
// knight's kind, built the first time it joins the stage, when its picker is the navigator's
// active screen.
//
// Children, back to front: the touch area "panelBtn" (a #474747 square, transparent), the card
// picture, the highlighter `downHighlight`, then the kind's face with its status line
// `quantityText`. A greyed card (nothing to take, or already worn) takes no touches, shows the
// highlighter and its square opaque; the card itself stays fully opaque.
//
// A touch on the square shows the highlighter; while it moves, only as long as the picker's
// `scrollScreenMoved` is false. A tap (a touch that ends on the square) with the flag clear
// equips: the kind's record change, then the pop (sliding down, "complete" on the picker), the
// highlighter and "btn_equip"; a card equips at most once. A tap that ends a drag only hides the
// highlighter. Either way the flag is cleared.
#include <memory>
#include <string>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/TextField.h"
#include "engine/framework/Params.h"

class Screen_Equip_Picker;
namespace engine {
class StackScreenNavigator;
}

class Panel_EquipCard : public engine::Sprite {
 public:
  static constexpr float kSize = 300;
  static constexpr uint32_t kEquippedGreen = 0x00FF00;

  Panel_EquipCard();
  ~Panel_EquipCard() override;

  engine::Sprite* panelBtn = nullptr;
  engine::Image* downHighlight = nullptr;
  engine::TextField* quantityText = nullptr;
  bool greyed() const { return greyed_; }
  bool equipped() const { return done_; }

 protected:
  // The kind's face, top to bottom, ending with the status line (addStatus).
  virtual void addFace() = 0;
  virtual bool isGreyed() const = 0;
  // The record change of a tap (and, in play, what the knight is told).
  virtual void equip() = 0;

  engine::TextField* addText(const std::string& s, const char* font, float size, float y, float h);
  engine::Image* addIcon(const std::string& texture, float cy);
  void addStatus(const std::string& s, uint32_t rgb);
  // Three quarters of "neuzeit_black"'s own size: the status line's and the badge's.
  static float smallTextSize();

  std::shared_ptr<engine::Params> bag_;
  engine::StackScreenNavigator* nav_ = nullptr;

 private:
  void build();
  void onTouch(const engine::Event& e);
  void onTriggered();
  Screen_Equip_Picker* picker_ = nullptr;
  engine::LifeWatch pickerWatch_;
  bool greyed_ = false;
  bool done_ = false;
};
