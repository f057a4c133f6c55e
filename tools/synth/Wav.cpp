/*
 * Converts between float samples and 16-bit integers around the engine's WAV functions, using
 * 32767 as full scale in both directions.
 */
#include "Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/assets/Wav.h"

namespace synth {

bool writeWav(const std::string& path, const Audio& audio, std::string& error) {
  std::vector<int16_t> pcm(audio.samples.size());
  // Clamping precedes the cast because a larger value would not fit 16 bits; -1 becomes -32767.
  for (size_t i = 0; i < pcm.size(); ++i)
    pcm[i] = static_cast<int16_t>(
        std::lround(std::clamp(static_cast<double>(audio.samples[i]), -1.0, 1.0) * 32767.0));
  return engine::wav::writeFile(
      path, engine::wav::encode(kRate, audio.channels, pcm.data(), pcm.size()), error);
}

bool readWav(const std::string& path, Audio& audio, std::string& error) {
  engine::wav::Format f;
  std::vector<int16_t> pcm;
  if (!engine::wav::readFile(path, f, pcm, error)) {
    error = path + ": " + error;
    return false;
  }
  // Nothing is resampled or converted, so other formats are refused before `audio` is touched.
  if (f.sampleRate != kRate || f.bitsPerSample != 16 || f.isFloat ||
      (f.channels != 1 && f.channels != 2)) {
    error = path + " is not 16-bit PCM at 44.1 kHz";
    return false;
  }
  audio.channels = f.channels;
  audio.samples.resize(pcm.size());
  for (size_t i = 0; i < pcm.size(); ++i) audio.samples[i] = pcm[i] / 32767.0f;
  return true;
}

}  // namespace synth
