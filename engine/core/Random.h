#pragma once
// Random: the game's one seeded random source (xoshiro256**, seeded through splitmix64).
// Every draw in the game comes from here, so a run replays exactly from its seed. Draws map to
// numbers with our own arithmetic, never with std::uniform_*_distribution, so the stream is
// the same on every standard library.
#include <cstdint>

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { reseed(seed); }
  void reseed(uint64_t seed);

  // The next raw 64-bit draw.
  uint64_t nextU64();
  // A uniform fraction in [0, 1) with 53 bits of precision.
  double next();

 private:
  uint64_t s_[4];
};

}  // namespace engine
