#pragma once
// SoundAsset: a loaded sound of the bundle, for the audio service to play: the WAV file's
// bytes as they are on disk (SDL_mixer reads them from memory), the format read from its
// header, and its length, by which the headless host times it.
//
// readWav() checks a RIFF/WAVE file: a "fmt " chunk of integer PCM (8, 16, 24 or 32 bits) or
// 32-bit float, and a "data" chunk that lies wholly inside the file. A truncated or otherwise
// damaged file is refused with the reason.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct SoundAsset {
  std::string name;
  std::string path;            // the file it came from
  std::vector<uint8_t> bytes;  // the whole WAV file
  int sampleRate = 0;
  int channels = 0;
  int bitsPerSample = 0;
  size_t frames = 0;    // sample frames in the data chunk
  double lengthMs = 0;  // frames * 1000 / sampleRate
};

// Parses `bytes` as a WAV file into `out` (which keeps the bytes). Returns false and sets
// `error` when the file is not a playable WAV.
bool readWav(std::vector<uint8_t> bytes, SoundAsset& out, std::string& error);

}  // namespace engine
