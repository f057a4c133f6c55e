#pragma once
// Recipe: a sound described as data (one JSON file in assets/src/sounds/, named after the
// sound's asset). A recipe is a set of tracks; each track plays notes on one voice (an
// instrument made of oscillators, an envelope, a pitch curve, a filter) and runs its own
// effect chain; the tracks are mixed, the master chain runs, and the result is normalised.
// Effects and music share the format: an effect is a recipe with a length in seconds, a tune
// a recipe with a tempo and a number of bars. The format is documented in docs/sounds.md.
//
// parseRecipe() checks everything it reads and throws RecipeError naming the offending field,
// so a broken recipe stops the build with a message instead of writing a wrong sound.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "Dsp.h"

namespace synth {

struct RecipeError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct OscSpec {
  Wave wave = Wave::Sine;
  double gain = 1.0;
  double semis = 0.0;    // offset from the note, in semitones
  double fixedFreq = 0;  // > 0: ignores the note's pitch
  double duty = 0.5;
  double fmRatio = 2.0;
  Curve fmIndex = Curve::constant(0.0);
  double crackleRate = 40.0;
};

// Attack, decay and release in seconds; sustain as a share of the peak. A note without
// sustain rings through its decay even when its gate is shorter.
struct Envelope {
  double attack = 0.002, decay = 0.1, sustain = 1.0, release = 0.05;
};

struct FilterSpec {
  bool on = false;
  Svf::Mode mode = Svf::Mode::Low;
  Curve cutoff;  // Hz over the note's time, or multiples of its pitch when keyTrack
  bool keyTrack = false;
  double q = 0.707;
};

struct VoiceSpec {
  std::vector<OscSpec> oscs;
  Envelope env;
  Curve pitch = Curve::constant(0.0);  // semitones over the note's time
  double vibratoRate = 0, vibratoDepth = 0, vibratoDelay = 0;
  double tremoloRate = 0, tremoloDepth = 0;
  FilterSpec filter;
  double drive = 0;       // > 0: tanh saturation
  double baseFreq = 440;  // the pitch of "x" notes and of tracks without notes
  double legato = 0.9;    // share of a note's step that its gate lasts
};

struct NoteEvent {
  double time = 0, dur = 0, freq = 440, vel = 1;
};

struct FxSpec {
  enum class Kind { Lowpass, Highpass, Bandpass, Echo, Chorus, Tremolo, Drive, Gain };
  Kind kind = Kind::Gain;
  Curve cutoff;  // filters: Hz over the sound's time
  double q = 0.707;
  double lfoRate = 0, lfoDepth = 0;  // filters: octaves; tremolo: depth 0..1; chorus: ms
  double delay = 0.25, feedback = 0.3, mix = 0.3;
  bool pingpong = false;
  double amount = 1.0;  // drive and gain
};

struct TrackSpec {
  std::string name;
  VoiceSpec voice;
  std::vector<NoteEvent> events;
  double gain = 1.0, pan = 0.0;
  std::vector<FxSpec> fx;
  uint32_t seed = 1;  // noise of this track's notes
};

struct Recipe {
  std::string name;
  bool music = false;
  bool loop = false;
  bool stereo = false;
  double length = 0;  // seconds of the loop, or of the one-shot before its trimmed tail
  double tail = 0;    // one-shots: room for notes to ring out after `length`
  std::vector<TrackSpec> tracks;
  std::vector<FxSpec> master;
};

// Parses recipe text; `name` is the asset name (the file's stem), used for messages and seeds.
Recipe parseRecipe(const std::string& name, const std::string& jsonText);

// A note name such as "C4", "F#5" or "Bb3" as a frequency (A4 = 440 Hz). Throws on bad text.
double noteFrequency(const std::string& note);

}  // namespace synth
