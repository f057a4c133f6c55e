/*
 * Turns WAV data, from memory or from a file, into 16-bit samples at the mix rate. Both decoders
 * obtain a format and raw samples, then hand them to one shared conversion that drops extra
 * channels first and resamples after. On failure they log and return an empty SoundData rather
 * than null, so callers need no null check.
 */
#include "engine/audio/SoundData.h"

#include <cmath>

#include "engine/assets/Sound.h"
#include "engine/core/Log.h"

namespace engine {

namespace audio {
int64_t samplesForMs(double ms) {
  // Rounding matters: 1000/60 ms must give 735 samples even if the product lands a hair below 735,
  // where truncation would give 734.
  return static_cast<int64_t>(std::llround(ms * kSampleRate / 1000.0));
}
double msForSamples(int64_t samples) {
  return static_cast<double>(samples) * 1000.0 / kSampleRate;
}
}  // namespace audio

SoundSource SoundSource::fromAsset(std::shared_ptr<const SoundAsset> asset, std::string_view name) {
  SoundSource s;
  s.name = std::string(name);
  if (!asset) {
    // Zero counts as a known length, so Sound::lengthSamples() need not decode; the default of -1
    // would make it.
    s.lengthMs = 0;
    return s;
  }
  s.path = asset->path;
  s.lengthMs = asset->lengthMs;
  return s;
}

namespace {

// The file's samples in the mix format: at most two channels, at the mix rate (linear
// interpolation, which is all the few sounds not made at that rate need).
std::shared_ptr<const SoundData> toMixFormat(const wav::Format& f, std::vector<int16_t> samples) {
  auto out = std::make_shared<SoundData>();
  const int keep = f.channels >= 2 ? 2 : 1;
  if (f.channels > 2) {
    const size_t frames = samples.size() / size_t(f.channels);
    // Compacts in place from front to back. The write index never passes the read index, so
    // nothing is overwritten before it is read: with 6 channels, frame 1 moves from 6 and 7 to 2
    // and 3.
    for (size_t i = 0; i < frames; ++i)
      for (int c = 0; c < 2; ++c) samples[i * 2 + c] = samples[i * size_t(f.channels) + c];
    samples.resize(frames * 2);
  }
  out->channels = keep;
  if (f.sampleRate == audio::kSampleRate) {
    out->samples = std::move(samples);
    return out;
  }
  const int64_t inFrames = int64_t(samples.size()) / keep;
  const int64_t outFrames = inFrames * audio::kSampleRate / f.sampleRate;
  out->samples.resize(size_t(outFrames) * size_t(keep));
  const double step = double(f.sampleRate) / audio::kSampleRate;
  for (int64_t i = 0; i < outFrames; ++i) {
    const double at = double(i) * step;
    // Both neighbours are clamped to the last frame, so the tail repeats it instead of reading
    // past the end. At 22050 Hz the step is 0.5, and output frame 3 lies at 1.5, halfway between
    // input frames 1 and 2.
    const int64_t i0 = std::min<int64_t>(int64_t(at), inFrames - 1);
    const int64_t i1 = std::min<int64_t>(i0 + 1, inFrames - 1);
    const double t = at - double(i0);
    for (int c = 0; c < keep; ++c) {
      const double a = samples[size_t(i0 * keep + c)], b = samples[size_t(i1 * keep + c)];
      out->samples[size_t(i * keep + c)] = int16_t(std::lround(a + (b - a) * t));
    }
  }
  return out;
}

}  // namespace

std::shared_ptr<const SoundData> decodeWav(const uint8_t* bytes, size_t size,
                                           std::string_view name) {
  if (!bytes || size == 0) {
    log("audio: sound '", name, "' has no data; it plays silently");
    return std::make_shared<SoundData>();
  }
  wav::Format f;
  std::vector<int16_t> samples;
  std::string error;
  if (!wav::decode(bytes, size, f, samples, error)) {
    log("audio: sound '", name, "' is not a readable WAV (", error, "); it plays silently");
    return std::make_shared<SoundData>();
  }
  return toMixFormat(f, std::move(samples));
}

std::shared_ptr<const SoundData> decodeSource(const SoundSource& src) {
  // Bytes in memory win over the path. With neither, the null call below reaches decodeWav's
  // no-data branch for its log line and silence.
  if (src.wav) return decodeWav(src.wav->data(), src.wav->size(), src.name);
  if (src.path.empty()) return decodeWav(nullptr, 0, src.name);
  wav::Format f;
  std::vector<int16_t> samples;
  std::string error;
  if (!wav::readFile(src.path, f, samples, error)) {
    log("audio: sound '", src.name, "' file '", src.path, "' cannot be read (", error,
        "); it plays silently");
    return std::make_shared<SoundData>();
  }
  return toMixFormat(f, std::move(samples));
}

}  // namespace engine
