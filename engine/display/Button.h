#pragma once
// Button: a picture that can be tapped. It sends "triggered" (actor: the button; bubbles) when a
// touch that began on it ends inside its bounds on the stage. While pressed it shows its down
// picture, or its up picture scaled by scaleWhenDown about its centre when it has none.
// A disabled button still takes touches (they do not fall through) but never triggers, and
// shows at alphaWhenDisabled. The button itself is the target of its touches.
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"

namespace engine {

class Button : public DisplayObjectContainer {
 public:
  explicit Button(TextureRegion upState, TextureRegion downState = {});

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool pressed() const { return pressed_; }
  void setUpState(TextureRegion t);
  void setDownState(TextureRegion t);

  float scaleWhenDown = 0.9f;
  float alphaWhenDisabled = 0.5f;

  DisplayObject* hitTest(Point local) override;
  const char* typeName() const override { return "Button"; }
  void describe(nlohmann::json& out) const override;

 protected:
  // Whether a touch that began on the button and ends at a point inside (or outside) its
  // bounds triggers it; the pressed look follows the same answer while the finger moves.
  virtual bool triggersAt(bool inside) const { return inside; }

 private:
  void onTouch(const Event& e);
  void showPressed(bool down);
  TextureRegion up_, down_;
  Image* image_ = nullptr;
  bool enabled_ = true;
  bool pressed_ = false;
};

}  // namespace engine
