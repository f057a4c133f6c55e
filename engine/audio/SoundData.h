#pragma once
// SoundData: a decoded sound in the mix format (interleaved float stereo at kSampleRate), and
// SoundSource, the way the asset manager hands a sound over (the WAV file's bytes, or its path,
// with its length when known).
//
// A WAV that does not decode is a log line naming it and an empty (silent, zero-length) sound,
// never a crash.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct SoundAsset;

namespace audio {
constexpr int kSampleRate = 44100;
constexpr int kChannels = 2;
// Samples per channel in one 60 Hz frame: 44100 / 60, exact.
constexpr int kFrameSamples = kSampleRate / 60;
// Sample frames for a duration in ms, rounded to the nearest.
int64_t samplesForMs(double ms);
double msForSamples(int64_t samples);
}  // namespace audio

struct SoundData {
  std::vector<float> samples;  // interleaved L, R
  int64_t frames() const { return static_cast<int64_t>(samples.size() / audio::kChannels); }
};

struct SoundSource {
  std::string name;                                 // the asset's name, for log lines
  std::shared_ptr<const std::vector<uint8_t>> wav;  // the WAV file's bytes, or
  std::string path;                                 // a WAV file read when first needed
  double lengthMs = -1;                             // the length, when known (< 0: unknown)

  // A loaded sound of the asset manager (its bytes are shared, not copied). A null asset is a
  // silent sound of no length.
  static SoundSource fromAsset(std::shared_ptr<const SoundAsset> asset, std::string_view name);
};

// Decodes a WAV file's bytes to the mix format.
std::shared_ptr<const SoundData> decodeWav(const uint8_t* bytes, size_t size,
                                           std::string_view name);
// Decodes the source (its bytes, else its file).
std::shared_ptr<const SoundData> decodeSource(const SoundSource& src);

}  // namespace engine
