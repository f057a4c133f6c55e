#pragma once
// FrameSystem: something the engine advances once a frame at frame step 4 (tweens, particle
// systems), also while the game is held (the playing flag clear). Register with
// Engine::addFrameSystem; the engine observes, it does not own.
namespace engine {

class FrameSystem {
 public:
  virtual ~FrameSystem() = default;
  // One frame's time has passed: dtMs = 1000 / 60.
  virtual void advance(double dtMs) = 0;
};

}  // namespace engine
