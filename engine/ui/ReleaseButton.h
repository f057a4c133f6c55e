#pragma once
// ReleaseButton: a picture button for screens where a press must never be lost to a finger that
// slid off: it sends "triggered" (actor: the button; bubbles) when a touch that began on it
// ends, wherever on the stage it ends, and keeps its pressed look until then. Everything else
// (pictures, disabling, hit area) is the plain Button's.
#include "engine/display/Button.h"

namespace engine {

class ReleaseButton : public Button {
 public:
  using Button::Button;
  const char* typeName() const override { return "ReleaseButton"; }

 protected:
  bool triggersAt(bool) const override { return true; }
};

}  // namespace engine
