#pragma once
// State: one screen of the game (title, play, ...). It is the root of its display list (a
// container, hence also an EventDispatcher for the game's own events), with a stage background
// colour. The engine makes one state current at a time (Engine::makeCurrent): initialize() runs
// at the start of the next frame; the replaced state hears destroy() and is destroyed at the
// end of that frame.
//
// Per frame (see Engine.h for the whole order): update() is frame step 3 and postUpdate() is
// step 6; both run only while the engine's playing flag is set. An override of update() calls
// State::update first, which runs the framework's per-frame work of the state's scene: pools,
// game objects, the physics step with its contact callbacks and the main skeleton clock (see
// StateObjects.h). The engine advances the scene's particle clock at step 4 and, while the
// game is held, its overlay clock at step 5; a state does neither itself.
#include <cstdint>
#include <memory>

#include "engine/display/DisplayObjectContainer.h"

namespace engine {

class Engine;
class StateObjects;

class State : public DisplayObjectContainer {
 public:
  State();
  ~State() override;

  // Builds the state; runs once, when the engine makes it current.
  virtual void initialize() {}
  // Frame step 3, while playing. timeDelta is the frame's length in seconds (1/60). The
  // state's own part: its pools take back their killed objects, its game objects update, its
  // physics world steps and its main skeleton clock advances (see StateObjects.h).
  virtual void update(double timeDelta);
  // Frame step 6, while playing (after tweens and frame events).
  virtual void postUpdate(double timeDelta) {}
  // The engine replaced this state; it is destroyed at the end of the frame.
  virtual void destroy() {}

  // The stage colour behind this state's display list (0xRRGGBB).
  uint32_t backgroundColor = 0x000000;

  // The state's scene: game objects, pools, display groups 0 to 9, physics world and clocks
  // (made on first use; the group layers sit below every display object added to the state
  // directly).
  StateObjects& objects();
  bool hasObjects() const { return objects_ != nullptr; }

  // The engine running the state (null until it is made current).
  Engine* engine() const { return engine_; }

  const char* typeName() const override { return "State"; }
  // Like the stage it is: a touch on the stage that hits none of its objects goes to the state.
  DisplayObject* hitTest(Point local) override;

 private:
  friend class Engine;
  // Frame step 4 (always) and step 5 while held: the scene's particle and overlay clocks.
  void advanceParticles(double ms);
  void advanceOverlays(double ms);
  Engine* engine_ = nullptr;
  std::unique_ptr<StateObjects> objects_;
};

}  // namespace engine
