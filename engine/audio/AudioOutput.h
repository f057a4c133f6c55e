#pragma once
// AudioOutput: where the mixed sound goes. The sound manager mixes one frame's block on the
// game's thread and submits it; the device output hands it to the audio device. With no output
// (headless, or no device) nothing is mixed and sounds play silently on the same timing.
#include <cstddef>
#include <cstdint>
#include <memory>

namespace engine {

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // `frames` sample frames of interleaved 16-bit stereo at audio::kSampleRate.
  virtual void submit(const int16_t* stereo, size_t frames) = 0;
};

// The audio device, opened through SDL_mixer, which calls back on its own thread for data:
// the callback only copies blocks the game submitted (a short queue; silence when it runs dry).
class MixerDeviceOutput : public AudioOutput {
 public:
  // Opens the device; null (with a log line) when no device opens.
  static std::unique_ptr<MixerDeviceOutput> open();
  ~MixerDeviceOutput() override;
  void submit(const int16_t* stereo, size_t frames) override;

 private:
  MixerDeviceOutput() = default;
  struct Queue;
  static void feed(void* self, uint8_t* stream, int len);
  std::unique_ptr<Queue> q_;
};

}  // namespace engine
