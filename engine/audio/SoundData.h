#pragma once
// SoundData: a decoded sound in the mix format: 16-bit samples at kSampleRate, mono or
// interleaved stereo as the file has them (the mixer spreads mono to both sides), so a sound
// takes in memory what its 16-bit file takes on disk. SoundSource: the way the asset manager
// hands a sound over (its path, or a WAV file's bytes, with its length when known).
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
  std::vector<int16_t> samples;  // interleaved L, R when stereo
  int channels = 1;              // 1 or 2
  int64_t frames() const { return static_cast<int64_t>(samples.size() / size_t(channels)); }
};

struct SoundSource {
  std::string name;                                 // the asset's name, for log lines
  std::shared_ptr<const std::vector<uint8_t>> wav;  // the WAV file's bytes, or
  std::string path;                                 // a WAV file read when first needed
  double lengthMs = -1;                             // the length, when known (< 0: unknown)

  // A loaded sound of the asset manager (decoded from its file when first needed). A null
  // asset is a silent sound of no length.
  static SoundSource fromAsset(std::shared_ptr<const SoundAsset> asset, std::string_view name);
};

// Decodes a WAV file's bytes to the mix format (any rate is converted; more than two channels
// keep the first two).
std::shared_ptr<const SoundData> decodeWav(const uint8_t* bytes, size_t size,
                                           std::string_view name);
// Decodes the source (its bytes, else its file).
std::shared_ptr<const SoundData> decodeSource(const SoundSource& src);

}  // namespace engine
