#pragma once
// SoundAsset: a sound of the bundle as the asset manager loads it: its file, the format read
// from the file's header and its length, by which the headless host times it. The samples stay
// on disk until the audio service decodes them (SoundSource), so a run with no audio device
// never holds them.
//
// readSoundAsset() checks the file's RIFF/WAVE header (wav::readFormat): a truncated or
// otherwise damaged file is refused with the reason.
#include <cstdint>
#include <string>

#include "engine/assets/Wav.h"

namespace engine {

struct SoundAsset {
  std::string name;
  std::string path;  // the file it came from
  wav::Format format;
  double lengthMs = 0;  // frames * 1000 / sample rate
};

// Reads the header of the WAV file at `path` into `out`. Returns false and sets `error` when
// the file is not a playable WAV.
bool readSoundAsset(const std::string& path, SoundAsset& out, std::string& error);

}  // namespace engine
