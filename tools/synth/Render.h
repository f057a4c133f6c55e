#pragma once
// Render: turns a parsed recipe into samples. Notes are rendered one by one through their
// voice and mixed into their track; each track pans and runs its effect chain; the master
// chain runs on the mix; the result is normalised (effects to one common peak, so that no
// effect of the set is much louder than another) and, for one-shots, trimmed of its silent
// tail and faded at both ends so that it starts and stops without a click.
//
// A looping recipe is rendered on a circle: a note that rings past the loop's end continues
// at its start, and every effect runs over the loop twice (keeping the second pass), so the
// last sample leads into the first exactly as any sample leads into the next. Effect LFOs are
// rounded to a whole number of cycles per loop for the same reason.
#include <cstdint>
#include <string>
#include <vector>

#include "Recipe.h"

namespace synth {

struct Audio {
  int channels = 1;
  std::vector<float> samples;  // interleaved, in [-1, 1]
  size_t frames() const { return channels ? samples.size() / channels : 0; }
};

// Common peak of every effect (-3 dBFS) and of every tune (-1.4 dBFS).
constexpr double kEffectPeak = 0.708;
constexpr double kMusicPeak = 0.85;
// Loudest 50 ms an effect may have (RMS), so dense noise does not outshout a clean tone.
constexpr double kEffectLoudness = 0.26;

// One note through one voice, from its onset to the end of its release (mono).
std::vector<double> renderNote(const VoiceSpec& voice, const NoteEvent& note, uint32_t seed);

// `solo` names one track to output alone, at the level it has in the full mix (and without
// the master chain); empty renders the whole recipe.
Audio render(const Recipe& recipe, const std::string& solo = "");

}  // namespace synth
