#pragma once
// Dsp: the building blocks of the sound synthesiser. Breakpoint curves, a seeded noise source,
// a state-variable filter that stays stable while its cutoff moves, and band-limited
// oscillators. Everything runs at kRate samples a second in double precision and is fully
// deterministic: the same recipe always gives the same samples.
#include <cstdint>
#include <utility>
#include <vector>

namespace synth {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

// A value over time given by (time, value) breakpoints, held flat before the first and after
// the last. `logScale` interpolates geometrically (for frequencies and cutoffs).
struct Curve {
  std::vector<std::pair<double, double>> points;
  bool logScale = false;

  static Curve constant(double v, bool logScale = false) { return Curve{{{0.0, v}}, logScale}; }
  bool empty() const { return points.empty(); }
  double at(double t) const;
};

// xorshift32: our own seeded noise, never the standard library's engines.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
  uint32_t nextBits();
  double uniform();  // [0, 1)
  double white() { return uniform() * 2.0 - 1.0; }

 private:
  uint32_t state_;
};

// Topology-preserving state-variable filter: one structure gives low, band and high pass.
class Svf {
 public:
  enum class Mode { Low, Band, High };
  explicit Svf(Mode mode = Mode::Low) : mode_(mode) {}
  void setMode(Mode m) { mode_ = m; }
  // cutoff in Hz (clamped below Nyquist), q > 0 (0.707 is flat).
  void tune(double cutoff, double q);
  double run(double x);
  void reset() { ic1_ = ic2_ = 0.0; }

 private:
  Mode mode_;
  double a1_ = 0, a2_ = 0, a3_ = 0, k_ = 1.414;
  double ic1_ = 0, ic2_ = 0;
};

enum class Wave { Sine, Square, Saw, Triangle, Noise, Pink, Brown, Crackle, Fm };

// One oscillator voice part. `step(freq)` advances by one sample and returns the next value
// in [-1, 1] (noise kinds ignore freq).
class Oscillator {
 public:
  Oscillator(Wave wave, uint32_t seed) : wave_(wave), noise_(seed) {}
  double duty = 0.5;        // square
  double fmRatio = 2.0;     // fm: modulator frequency / carrier frequency
  double crackleRate = 40;  // crackle: pops a second
  double step(double freq, double fmIndex);

 private:
  Wave wave_;
  Noise noise_;
  double phase_ = 0.0, modPhase_ = 0.0;
  double pink_[3] = {0, 0, 0};
  double brown_ = 0.0, pop_ = 0.0;
};

}  // namespace synth
