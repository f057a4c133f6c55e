#pragma once
// GameState: what every state of the game offers the state change (PlinkPlink::changeState):
// the public full-stage black quad `screen_fader` (not touchable, the state's last child when
// it has built its scene, faded from opaque to clear when the state starts) and `disposeShit`,
// which releases what the state built. disposeShit may be asked for more than once and
// releases everything exactly once; the fader is not released by it (it covers the state until
// the state itself goes).
//
// A state's initialize() calls GameState::initialize() first: it makes the state the one that
// gameplay events are sent on (PlinkPlink::currentState).
#include "engine/display/Quad.h"
#include "engine/framework/State.h"

class GameState : public engine::State {
 public:
  void initialize() override;
  void destroy() override;

  // Releases what the state built. The default has nothing to release.
  virtual void disposeShit() {}

  engine::Quad* screen_fader = nullptr;

 protected:
  // Makes screen_fader (opaque black) and adds it on top.
  void addScreenFader();
  // Fades screen_fader from alpha 1 to 0 over `ms`, starting after `delayMs`.
  void fadeIn(double ms, double delayMs = 0);
};
