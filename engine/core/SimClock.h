#pragma once
// SimClock: the engine's clock. A frame counter at 60 frames a second; the time in ms is always
// computed from the count (frame x 1000 / 60), never accumulated, so it is exact on replay.
#include <cstdint>

namespace engine {

class SimClock {
 public:
  static constexpr int kFramesPerSecond = 60;

  uint64_t frame() const { return frame_; }
  double timeMs() const { return msAtFrame(frame_); }
  // The length of one frame in ms (1000 / 60).
  static constexpr double frameMs() { return 1000.0 / kFramesPerSecond; }
  static constexpr double msAtFrame(uint64_t frame) {
    return static_cast<double>(frame) * 1000.0 / kFramesPerSecond;
  }

  void advance() { ++frame_; }
  void reset() { frame_ = 0; }

 private:
  uint64_t frame_ = 0;
};

}  // namespace engine
