/*
 * Fills a SoundAsset from the WAV header alone; setting its name is left to callers.
 */
#include "engine/assets/Sound.h"

namespace engine {

bool readSoundAsset(const std::string& path, SoundAsset& out, std::string& error) {
  if (!wav::readFormat(path, out.format, error)) return false;
  out.path = path;
  out.lengthMs = out.format.lengthMs();
  return true;
}

}  // namespace engine
