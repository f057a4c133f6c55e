#pragma once
// Plinkplink_Basic_InState: the creature's view in the arena: its transparent 30 x 30 touch and
// hit square `reference_shape` centred on the creature, the alerts shown over it, and (later) its
// skeleton display. While a tutorial runs it hears "tutorial_finished" once to take its tutorial
// alert down. Art, alerts and the teleport effect are the view's own rules.
#include <string>

#include "engine/display/DisplayObjectContainer.h"
#include "game/sprites/ReferenceQuad.h"

class Plinkplink_Basic_InState : public engine::Sprite {
 public:
  Plinkplink_Basic_InState() {
    name = "plinkplink_sprite";
    touchable = false;
    reference_shape = addReferenceQuad(*this, 30, 30, "reference_shape");
  }

  // Shows an alert over the creature: "wrongWay" with "left" or "right".
  void animateAlert(const std::string& kind, const std::string& direction) {}
  // "tutorial_finished": takes the tutorial alert down and stops hearing the event.
  void takeDownTutorialAlert() {}

  engine::Quad* reference_shape = nullptr;
  const char* typeName() const override { return "Plinkplink_Basic_InState"; }
};
