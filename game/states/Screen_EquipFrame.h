#pragma once
// Screen_EquipFrame: what the equip flow's screens share, the root (Screen_Equip) and the
// pickers (Screen_Equip_Picker): the row offset a screen opens at (`scrollScreenPosition`, also
// set as the property of that name), the drag flag its cards read, whether the flow runs in
// play, its sign, and the two swinging arrows (EquipArt.h), which stop when the screen leaves
// the stage.
#include <string>
#include <string_view>

#include "engine/display/Image.h"
#include "engine/ui/Screen.h"

class Screen_EquipFrame : public engine::Screen {
 public:
  double scrollScreenPosition = 0;
  // A drag of the screen's row is under way: the cards ignore the tap that ends it and clear
  // the flag after each tap.
  bool scrollScreenMoved = false;

  engine::Image* sign = nullptr;
  engine::Image* arrowLeft = nullptr;
  engine::Image* arrowRight = nullptr;

  void setProperty(std::string_view name, const engine::ParamValue& value) override;

 protected:
  // Adds the arrows, named prefix + "_arrowLeft" and "_arrowRight", swinging until the screen
  // leaves the stage.
  void addArrows(const std::string& prefix);

  bool inPlay_ = false;

 private:
  void stopArrows();
};
