/*
 * Turns time and oscillator settings into sample values, one call per sample. Curve::at reads a
 * breakpoint curve, Noise supplies the random bits, Oscillator::step makes a wave and Svf::run
 * filters a signal. Oscillator and filter carry their state from call to call, so samples have to
 * be produced in order, and Svf::tune must come before the first run, because the coefficients
 * start at zero.
 */
#include "Dsp.h"

#include <algorithm>
#include <cmath>

namespace synth {

double Curve::at(double t) const {
  if (points.empty()) return 0.0;
  if (t <= points.front().first) return points.front().second;
  if (t >= points.back().first) return points.back().second;
  // Finds the first point later than t. The two returns above leave t strictly inside the curve,
  // so a point exists on both sides. Where two points share a time, the later one becomes lo and
  // the value jumps there.
  auto hi =
      std::upper_bound(points.begin(), points.end(), t,
                       [](double v, const std::pair<double, double>& p) { return v < p.first; });
  auto lo = hi - 1;
  double span = hi->first - lo->first;
  double f = span > 0 ? (t - lo->first) / span : 1.0;
  if (logScale && lo->second > 0 && hi->second > 0)
    return lo->second * std::pow(hi->second / lo->second, f);
  return lo->second + (hi->second - lo->second) * f;
}

uint32_t Noise::nextBits() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}

double Noise::uniform() {
  // Keeps the top 24 bits and divides by 2^24, so the largest result is just under 1.
  return (nextBits() >> 8) * (1.0 / 16777216.0);
}

void Svf::tune(double cutoff, double q) {
  // The upper limit, 19845 Hz, keeps the tangent below its pole at half the sample rate.
  cutoff = std::clamp(cutoff, 10.0, kRate * 0.45);
  double g = std::tan(kPi * cutoff / kRate);
  k_ = 1.0 / std::max(q, 0.05);
  a1_ = 1.0 / (1.0 + g * (g + k_));
  a2_ = g * a1_;
  a3_ = g * a2_;
}

double Svf::run(double x) {
  double v3 = x - ic2_;
  double v1 = a1_ * ic1_ + a2_ * v3;
  double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
  ic1_ = 2.0 * v1 - ic1_;
  ic2_ = 2.0 * v2 - ic2_;
  switch (mode_) {
    case Mode::Low:
      return v2;
    case Mode::Band:
      return v1;
    case Mode::High:
      return x - k_ * v1 - v2;
  }
  return v2;
}

namespace {
// Polynomial band-limited step: softens the jumps of square and saw waves so that high notes
// and sweeps do not alias into a harsh buzz.
double polyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}
}  // namespace

double Oscillator::step(double freq, double fmIndex) {
  // Below 0.5, the two correction windows of polyBlep cannot overlap.
  double dt = std::clamp(freq / kRate, 0.0, 0.49);
  double out = 0.0;
  switch (wave_) {
    case Wave::Sine:
      out = std::sin(2.0 * kPi * phase_);
      break;
    case Wave::Triangle:
      out = 1.0 - 4.0 * std::abs(phase_ - 0.5);
      break;
    case Wave::Saw:
      out = 2.0 * phase_ - 1.0 - polyBlep(phase_, dt);
      break;
    case Wave::Square: {
      // Shifts the phase so that the falling edge lands on 0: with duty 0.25, phase 0.25 gives
      // 1.0, which wraps to 0.
      double p2 = phase_ + (1.0 - duty);
      if (p2 >= 1.0) p2 -= 1.0;
      out = (phase_ < duty ? 1.0 : -1.0) + polyBlep(phase_, dt) - polyBlep(p2, dt);
      break;
    }
    case Wave::Fm: {
      double mod = std::sin(2.0 * kPi * modPhase_);
      out = std::sin(2.0 * kPi * phase_ + fmIndex * mod);
      modPhase_ += dt * fmRatio;
      modPhase_ -= std::floor(modPhase_);
      break;
    }
    case Wave::Noise:
      out = noise_.white();
      break;
    case Wave::Pink: {
      // Three one-pole stages approximate a -3 dB/octave slope.
      double w = noise_.white();
      pink_[0] = 0.99765 * pink_[0] + w * 0.0990460;
      pink_[1] = 0.96300 * pink_[1] + w * 0.2965164;
      pink_[2] = 0.57000 * pink_[2] + w * 1.0526913;
      out = (pink_[0] + pink_[1] + pink_[2] + w * 0.1848) * 0.25;
      break;
    }
    case Wave::Brown: {
      brown_ = (brown_ + 0.02 * noise_.white()) * 0.998;
      out = brown_ * 3.5;
      break;
    }
    case Wave::Crackle: {
      // Sparse pops of random size, each dying away within a millisecond or two.
      if (noise_.uniform() < crackleRate / kRate) pop_ = noise_.white() > 0 ? 1.0 : -1.0;
      out = pop_ * (0.4 + 0.6 * noise_.uniform());
      pop_ *= 0.93;
      break;
    }
  }
  phase_ += dt;
  phase_ -= std::floor(phase_);
  return out;
}

}  // namespace synth
