#pragma once
// ToggleButton: a button that stays selected or not. It shows its default skin while not
// selected and its selected skin while selected; while pressed it shrinks to 0.9 about its
// centre. A touch that began on it and ends inside it toggles it, then sends "triggered" and
// "change" (in that order). Setting isSelected by program sends "change" only.
#include <memory>

#include "engine/display/DisplayObjectContainer.h"

namespace engine {

class ToggleButton : public DisplayObjectContainer {
 public:
  ToggleButton(std::unique_ptr<DisplayObject> defaultSkin,
               std::unique_ptr<DisplayObject> selectedSkin);

  bool isSelected() const { return selected_; }
  void setSelected(bool on);
  // Whether a tap toggles it (a tab bar's tabs do not untoggle themselves).
  bool isToggle = true;
  float scaleWhenDown = 0.9f;

  DisplayObject* defaultSkin() const { return default_; }
  DisplayObject* selectedSkin() const { return selectedSkin_; }

  DisplayObject* hitTest(Point local) override;
  const char* typeName() const override { return "ToggleButton"; }
  void describe(nlohmann::json& out) const override;

 private:
  void onTouch(const Event& e);
  void showSkin();
  void press(bool down);
  DisplayObject* default_ = nullptr;
  DisplayObject* selectedSkin_ = nullptr;
  bool selected_ = false;
  bool pressed_ = false;
  float baseScaleX_ = 1, baseScaleY_ = 1;
};

}  // namespace engine
