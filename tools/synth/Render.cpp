/*
 * Builds a sound in double precision and converts it to float samples at the end. render() adds
 * each note from renderNote() into a mono track buffer, pans that into left and right, runs the
 * track's effects and sums the tracks, then runs the master chain. Peak and loudness are measured
 * on that finished mix, so the gain must be settled before a solo track replaces it. Both chains
 * go through runChain(), which gives every effect its own Processor holding filter and delay
 * state. Trimming and fading come last and are skipped for loops.
 */
#include "Render.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace synth {
namespace {

// The release starts from the level reached at the gate, not from the sustain level. With an
// attack of 0.002 s and a gate of 0.001 s it falls from 0.5, so a note cut short in its attack
// does not jump.
double envelopeAt(const Envelope& e, double t, double gate) {
  auto held = [&](double u) {
    if (u < e.attack) return u / e.attack;
    u -= e.attack;
    if (u < e.decay) {
      double k = 1.0 - u / e.decay;
      return e.sustain + (1.0 - e.sustain) * k * k;
    }
    return e.sustain;
  };
  if (t < gate) return held(t);
  double u = (t - gate) / e.release;
  if (u >= 1.0) return 0.0;
  double k = 1.0 - u;
  return held(gate) * k * k;
}

using Channel = std::vector<double>;

// Rounds to whole cycles per loop, with at least one: 0.3 Hz over 8 s is 2.4 cycles, becomes 2,
// and gives 0.25 Hz. Without a loop length the rate passes unchanged.
double loopRate(double rate, double loopSeconds) {
  if (rate <= 0 || loopSeconds <= 0) return rate;
  return std::max(1.0, std::round(rate * loopSeconds)) / loopSeconds;
}

// One effect of a chain with its running state; process() may be called again to continue.
class Processor {
 public:
  Processor(const FxSpec& spec, double loopSeconds)
      : s_(spec), rate_(loopRate(spec.lfoRate, loopSeconds)) {
    Svf::Mode mode = spec.kind == FxSpec::Kind::Highpass   ? Svf::Mode::High
                     : spec.kind == FxSpec::Kind::Bandpass ? Svf::Mode::Band
                                                           : Svf::Mode::Low;
    fl_.setMode(mode);
    fr_.setMode(mode);
    if (s_.kind == FxSpec::Kind::Echo) {
      // At least one sample, because process() indexes the line and takes a modulo by its size.
      size_t d = std::max<size_t>(1, static_cast<size_t>(std::round(s_.delay * kRate)));
      bl_.assign(d, 0.0);
      br_.assign(d, 0.0);
    }
    if (s_.kind == FxSpec::Kind::Chorus) {
      bl_.assign(static_cast<size_t>(0.06 * kRate), 0.0);
      br_.assign(bl_.size(), 0.0);
    }
  }

  // Works in place and expects both channels to have equal length. Time restarts at zero on each
  // call while filters and delay lines carry on, so a second lap joins smoothly only if the LFO
  // completes whole cycles per lap.
  void process(Channel& l, Channel& r) {
    const size_t n = l.size();
    for (size_t i = 0; i < n; ++i) {
      double t = static_cast<double>(i) / kRate;
      double lfo = std::sin(2.0 * kPi * rate_ * t);
      switch (s_.kind) {
        case FxSpec::Kind::Lowpass:
        case FxSpec::Kind::Highpass:
        case FxSpec::Kind::Bandpass:
          // Retuned every 16 samples to save work; sample 0 is included, so the filter is tuned
          // before its first run. An LFO depth of 1 sweeps the cutoff between half and double its
          // curve value.
          if (i % 16 == 0) {
            double c = s_.cutoff.at(t) * std::pow(2.0, s_.lfoDepth * lfo);
            fl_.tune(c, s_.q);
            fr_.tune(c, s_.q);
          }
          l[i] = fl_.run(l[i]);
          r[i] = fr_.run(r[i]);
          break;
        case FxSpec::Kind::Echo: {
          // Read before the slot is overwritten: it holds what was written one full line length
          // ago, which is the delay.
          double dl = bl_[pos_], dr = br_[pos_];
          if (s_.pingpong) {
            // The input enters only the left line, and each line feeds the other. A click of 1
            // with feedback 0.5 returns left at 1, then right at 0.5, then left at 0.25.
            bl_[pos_] = 0.5 * (l[i] + r[i]) + s_.feedback * dr;
            br_[pos_] = s_.feedback * dl;
          } else {
            bl_[pos_] = l[i] + s_.feedback * dl;
            br_[pos_] = r[i] + s_.feedback * dr;
          }
          pos_ = (pos_ + 1) % bl_.size();
          l[i] += s_.mix * dl;
          r[i] += s_.mix * dr;
          break;
        }
        case FxSpec::Kind::Chorus: {
          size_t size = bl_.size();
          bl_[pos_] = l[i];
          br_[pos_] = r[i];
          double depth = s_.lfoDepth * 0.001 * kRate, base = 0.018 * kRate;
          double cosine = std::cos(2.0 * kPi * rate_ * t);
          auto tap = [&](const Channel& b, double delay) {
            // Adding the size keeps the position positive when the delay reaches back past the
            // buffer's start. The fraction blends two neighbours: slot 100 with a delay of 10.25
            // reads 89.75, a quarter of sample 89 and three quarters of 90.
            double p = static_cast<double>(pos_) - delay + static_cast<double>(size);
            size_t a = static_cast<size_t>(p) % size;
            double f = p - std::floor(p);
            return b[a] * (1.0 - f) + b[(a + 1) % size] * f;
          };
          // The delay swings from 18 ms to 18 ms plus the depth. Left follows the sine and right
          // the cosine, a quarter cycle apart, which widens the sound.
          double wl = tap(bl_, base + depth * (1.0 + lfo) * 0.5);
          double wr = tap(br_, base + depth * (1.0 + cosine) * 0.5);
          pos_ = (pos_ + 1) % size;
          l[i] = l[i] * (1.0 - 0.5 * s_.mix) + s_.mix * wl;
          r[i] = r[i] * (1.0 - 0.5 * s_.mix) + s_.mix * wr;
          break;
        }
        case FxSpec::Kind::Tremolo: {
          // Starts at full level and dips to 1 minus the depth at half a cycle.
          double g = 1.0 - s_.lfoDepth * (0.5 - 0.5 * std::cos(2.0 * kPi * rate_ * t));
          l[i] *= g;
          r[i] *= g;
          break;
        }
        case FxSpec::Kind::Drive: {
          // Dividing by this keeps an input of 1 at 1, whatever the amount.
          double norm = std::tanh(s_.amount);
          l[i] = std::tanh(s_.amount * l[i]) / norm;
          r[i] = std::tanh(s_.amount * r[i]) / norm;
          break;
        }
        case FxSpec::Kind::Gain:
          l[i] *= s_.amount;
          r[i] *= s_.amount;
          break;
      }
    }
  }

 private:
  FxSpec s_;
  double rate_;
  Svf fl_, fr_;
  Channel bl_, br_;
  // Slot shared by both delay lines, which therefore must stay equally long.
  size_t pos_ = 0;
};

// Each effect finishes both laps before the next one starts, so the next already receives a signal
// that joins at the loop point.
void runChain(const std::vector<FxSpec>& chain, Channel& l, Channel& r, bool loop,
              double loopSeconds) {
  for (const FxSpec& fx : chain) {
    Processor p(fx, loop ? loopSeconds : 0.0);
    if (loop) {
      Channel wl = l, wr = r;  // a first lap leaves the state the loop's end hands to its start
      p.process(wl, wr);
    }
    p.process(l, r);
  }
}

// Slides a 50 ms window in 10 ms steps over the mono sum. The divisor is always the full window,
// so a sound shorter than 50 ms counts as quieter than its own RMS.
double maxWindowRms(const Channel& l, const Channel& r) {
  const size_t win = kRate / 20, hop = kRate / 100;
  double best = 0;
  for (size_t start = 0; start < l.size(); start += hop) {
    size_t end = std::min(l.size(), start + win);
    double sum = 0;
    for (size_t i = start; i < end; ++i) {
      double m = 0.5 * (l[i] + r[i]);
      sum += m * m;
    }
    best = std::max(best, std::sqrt(sum / static_cast<double>(win)));
    if (end == l.size()) break;
  }
  return best;
}

}  // namespace

std::vector<double> renderNote(const VoiceSpec& v, const NoteEvent& note, uint32_t seed) {
  // With no sustain the note is a strike: it rings through its whole decay however short its
  // gate, as a bell or a drum does.
  double gate = std::max(note.dur, 0.001);
  // With attack 0.002, decay 0.1 and a duration of 0.05, the gate becomes 0.102 s.
  if (v.env.sustain <= 0) gate = std::max(gate, v.env.attack + v.env.decay);
  const size_t n = static_cast<size_t>((gate + v.env.release) * kRate) + 2;
  std::vector<Oscillator> oscs;
  for (size_t k = 0; k < v.oscs.size(); ++k) {
    // Each oscillator gets its own seed derived from the note's, so layered noise differs yet
    // repeats exactly on every build.
    oscs.emplace_back(v.oscs[k].wave, seed * 747796405u + static_cast<uint32_t>(k) * 2891336453u);
    oscs.back().duty = v.oscs[k].duty;
    oscs.back().fmRatio = v.oscs[k].fmRatio;
    oscs.back().crackleRate = v.oscs[k].crackleRate;
  }
  Svf filter(v.filter.mode);
  std::vector<double> out(n, 0.0);
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / kRate;
    double semis = v.pitch.at(t);
    if (v.vibratoDepth > 0) {
      double ramp = std::clamp((t - v.vibratoDelay) / 0.15, 0.0, 1.0);
      semis += v.vibratoDepth * ramp * std::sin(2.0 * kPi * v.vibratoRate * t);
    }
    double bend = std::pow(2.0, semis / 12.0);
    double f = note.freq * bend;
    double s = 0;
    for (size_t k = 0; k < oscs.size(); ++k) {
      const OscSpec& o = v.oscs[k];
      // A fixed frequency ignores the note and the semitone offset but still follows the pitch
      // curve and vibrato through the bend.
      double of = o.fixedFreq > 0 ? o.fixedFreq * bend : f * std::pow(2.0, o.semis / 12.0);
      s += o.gain * oscs[k].step(of, o.fmIndex.at(t));
    }
    if (v.filter.on) {
      // The key-tracked cutoff uses the bent pitch, so it moves with vibrato: a curve value of 4
      // at 440 Hz gives 1760 Hz.
      if (i % 8 == 0)
        filter.tune(v.filter.cutoff.at(t) * (v.filter.keyTrack ? f : 1.0), v.filter.q);
      s = filter.run(s);
    }
    if (v.drive > 0) s = std::tanh(v.drive * s) / std::tanh(v.drive);
    double level = envelopeAt(v.env, t, gate);
    if (v.tremoloDepth > 0)
      level *= 1.0 - v.tremoloDepth * (0.5 - 0.5 * std::cos(2.0 * kPi * v.tremoloRate * t));
    out[i] = s * level;
  }
  return out;
}

Audio render(const Recipe& r, const std::string& solo) {
  const double seconds = r.length + r.tail;
  const size_t n = std::max<size_t>(1, static_cast<size_t>(std::llround(seconds * kRate)));
  Channel ml(n, 0.0), mr(n, 0.0), sl, sr;
  for (const TrackSpec& track : r.tracks) {
    Channel mono(n, 0.0);
    // Counts up per note, so repeated notes do not share identical noise.
    uint32_t noteSeed = track.seed;
    for (const NoteEvent& e : track.events) {
      std::vector<double> s = renderNote(track.voice, e, noteSeed++);
      long long start = std::llround(e.time * kRate);
      for (size_t i = 0; i < s.size(); ++i) {
        long long at = start + static_cast<long long>(i);
        if (r.loop) {
          // A note longer than the loop wraps as often as needed and adds onto itself. The
          // remainder of a negative position is negative, hence the correction.
          at %= static_cast<long long>(n);
          if (at < 0) at += static_cast<long long>(n);
        } else if (at < 0 || at >= static_cast<long long>(n)) {
          continue;
        }
        mono[static_cast<size_t>(at)] += s[i] * e.vel;
      }
    }
    double pan = r.stereo ? track.pan : 0.0;
    // Equal-power panning scaled so that the centre leaves both sides at 1; hard left gives about
    // 1.414 and 0.
    double angle = (pan + 1.0) * kPi / 4.0;
    double gl = std::cos(angle) * std::sqrt(2.0) * track.gain;
    double gr = std::sin(angle) * std::sqrt(2.0) * track.gain;
    Channel l(n), rr(n);
    for (size_t i = 0; i < n; ++i) {
      l[i] = mono[i] * gl;
      rr[i] = mono[i] * gr;
    }
    runChain(track.fx, l, rr, r.loop, r.length);
    if (track.name == solo) sl = l, sr = rr;
    for (size_t i = 0; i < n; ++i) {
      ml[i] += l[i];
      mr[i] += rr[i];
    }
  }
  runChain(r.master, ml, mr, r.loop, r.length);
  // Folded before measuring, so peak and loudness describe the mono signal that is written.
  if (!r.stereo) {
    for (size_t i = 0; i < n; ++i) ml[i] = mr[i] = 0.5 * (ml[i] + mr[i]);
  }

  double peak = 0;
  for (size_t i = 0; i < n; ++i) peak = std::max({peak, std::abs(ml[i]), std::abs(mr[i])});
  Audio out;
  out.channels = r.stereo ? 2 : 1;
  // A silent mix returns here at full length, before the division by the peak.
  if (peak <= 0) {
    out.samples.assign(n * out.channels, 0.0f);
    return out;
  }
  double gain = (r.music ? kMusicPeak : kEffectPeak) / peak;
  // The lower gain wins: a peak of 0.5 would allow 1.416, but a loudest window of 0.3 limits it to
  // about 0.867.
  if (!r.music) gain = std::min(gain, kEffectLoudness / maxWindowRms(ml, mr));

  if (!solo.empty()) {
    // One track at the level it has in the finished mix, for balancing a tune by ear or meter.
    if (sl.empty()) throw RecipeError(r.name + ": no track named \"" + solo + "\"");
    ml = sl;
    mr = sr;
    if (!r.stereo)
      for (size_t i = 0; i < n; ++i) ml[i] = mr[i] = 0.5 * (ml[i] + mr[i]);
  }
  size_t first = 0, last = n;
  if (!r.loop) {
    // Trim what lies below -60 dB of the peak at both ends, then fade 1 ms in and 10 ms out.
    double floor = peak * 0.001;
    auto loud = [&](size_t i) { return std::abs(ml[i]) > floor || std::abs(mr[i]) > floor; };
    while (first < n && !loud(first)) ++first;
    while (last > first && !loud(last - 1)) --last;
    // Gives back up to 10 ms of the quiet tail, so the fade-out falls mainly on samples below the
    // threshold.
    last = std::min(n, last + static_cast<size_t>(0.01 * kRate));
    size_t fadeIn = std::min<size_t>(kRate / 1000, last - first);
    size_t fadeOut = std::min<size_t>(kRate / 100, last - first);
    for (size_t k = 0; k < fadeIn; ++k) {
      double g = 0.5 - 0.5 * std::cos(kPi * static_cast<double>(k) / static_cast<double>(fadeIn));
      ml[first + k] *= g;
      mr[first + k] *= g;
    }
    for (size_t k = 0; k < fadeOut; ++k) {
      double g = 0.5 - 0.5 * std::cos(kPi * static_cast<double>(k) / static_cast<double>(fadeOut));
      ml[last - 1 - k] *= g;
      mr[last - 1 - k] *= g;
    }
  }
  out.samples.reserve((last - first) * out.channels);
  for (size_t i = first; i < last; ++i) {
    out.samples.push_back(static_cast<float>(ml[i] * gain));
    if (r.stereo) out.samples.push_back(static_cast<float>(mr[i] * gain));
  }
  return out;
}

}  // namespace synth
