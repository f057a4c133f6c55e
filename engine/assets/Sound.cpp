#include "engine/assets/Sound.h"

#include <cstring>

namespace engine {

namespace {

uint32_t le32(const uint8_t* p) {
  return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24;
}
uint16_t le16(const uint8_t* p) {
  return uint16_t(p[0] | p[1] << 8);
}

}  // namespace

bool readWav(std::vector<uint8_t> bytes, SoundAsset& out, std::string& error) {
  const size_t size = bytes.size();
  const uint8_t* d = bytes.data();
  if (size < 12 || std::memcmp(d, "RIFF", 4) != 0 || std::memcmp(d + 8, "WAVE", 4) != 0) {
    error = "not a RIFF/WAVE file";
    return false;
  }
  bool haveFormat = false;
  uint16_t format = 0, channels = 0, bits = 0, blockAlign = 0;
  uint32_t rate = 0;
  size_t at = 12;
  while (at + 8 <= size) {
    const uint8_t* chunk = d + at;
    uint64_t length = le32(chunk + 4);
    if (at + 8 + length > size) {
      error = std::string("the \"") + std::string(reinterpret_cast<const char*>(chunk), 4) +
              "\" chunk runs past the end of the file (truncated?)";
      return false;
    }
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (length < 16) {
        error = "the format chunk is too short";
        return false;
      }
      format = le16(chunk + 8);
      channels = le16(chunk + 10);
      rate = le32(chunk + 12);
      blockAlign = le16(chunk + 20);
      bits = le16(chunk + 22);
      if (format == 0xFFFE && length >= 26) format = le16(chunk + 32);  // extensible
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat) {
        error = "the data chunk comes before the format chunk";
        return false;
      }
      bool pcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
      bool flt = format == 3 && bits == 32;
      if ((!pcm && !flt) || channels == 0 || rate == 0 || blockAlign != channels * bits / 8) {
        error = "unsupported sample format (format " + std::to_string(format) + ", " +
                std::to_string(bits) + " bits, " + std::to_string(channels) + " channels)";
        return false;
      }
      out.sampleRate = int(rate);
      out.channels = channels;
      out.bitsPerSample = bits;
      out.frames = size_t(length / blockAlign);
      out.lengthMs = double(out.frames) * 1000.0 / rate;
      out.bytes = std::move(bytes);
      return true;
    }
    at += 8 + length + (length & 1);  // chunks are padded to even sizes
  }
  error = haveFormat ? "no data chunk" : "no format chunk";
  return false;
}

}  // namespace engine
