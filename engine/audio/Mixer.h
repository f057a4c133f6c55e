#pragma once
// Mixer: our own mix stage. Sums the playing voices, each with its own left and right gain (up
// to the 1.5 the game allows, which the device mixer's volume cannot reach), and clips the sum
// to the 16-bit range. No state between calls: the caller owns the voices' positions.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

struct SoundData;

struct MixVoice {
  const SoundData* data = nullptr;
  int64_t position = 0;  // sample frame where this block starts
  bool loop = false;
  float gainLeft = 1;
  float gainRight = 1;
};

class Mixer {
 public:
  // Mixes `frames` sample frames of every voice into `out` (interleaved stereo, 2 x frames
  // values), clipping at full scale. A voice that is not looping stops at its end.
  void mix(std::span<const MixVoice> voices, size_t frames, int16_t* out);

 private:
  std::vector<float> acc_;
};

// Left and right gains for a pan in [-1, 1]: the far side fades linearly, the near side stays.
void panGains(double pan, float& left, float& right);

}  // namespace engine
