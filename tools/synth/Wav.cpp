#include "Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace synth {
namespace {

void put16(std::vector<uint8_t>& b, uint16_t v) {
  b.push_back(static_cast<uint8_t>(v & 0xff));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
void put32(std::vector<uint8_t>& b, uint32_t v) {
  put16(b, static_cast<uint16_t>(v & 0xffff));
  put16(b, static_cast<uint16_t>(v >> 16));
}
uint32_t get32(const uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
}
uint16_t get16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

}  // namespace

bool writeWav(const std::string& path, const Audio& audio, std::string& error) {
  const uint32_t dataBytes = static_cast<uint32_t>(audio.samples.size() * 2);
  const uint16_t channels = static_cast<uint16_t>(audio.channels);
  std::vector<uint8_t> b;
  b.reserve(44 + dataBytes);
  for (char c : std::string("RIFF")) b.push_back(static_cast<uint8_t>(c));
  put32(b, 36 + dataBytes);
  for (char c : std::string("WAVEfmt ")) b.push_back(static_cast<uint8_t>(c));
  put32(b, 16);
  put16(b, 1);  // PCM
  put16(b, channels);
  put32(b, kRate);
  put32(b, kRate * channels * 2);
  put16(b, static_cast<uint16_t>(channels * 2));
  put16(b, 16);
  for (char c : std::string("data")) b.push_back(static_cast<uint8_t>(c));
  put32(b, dataBytes);
  for (float s : audio.samples) {
    long v = std::lround(std::clamp(static_cast<double>(s), -1.0, 1.0) * 32767.0);
    put16(b, static_cast<uint16_t>(static_cast<int16_t>(v)));
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    error = "cannot write " + path;
    return false;
  }
  out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  if (!out) {
    error = "short write to " + path;
    return false;
  }
  return true;
}

bool readWav(const std::string& path, Audio& audio, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open " + path;
    return false;
  }
  std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) || std::memcmp(b.data() + 8, "WAVE", 4)) {
    error = path + " is not a RIFF WAVE file";
    return false;
  }
  int channels = 0;
  bool fmtOk = false;
  for (size_t p = 12; p + 8 <= b.size();) {
    uint32_t size = get32(b.data() + p + 4);
    const uint8_t* body = b.data() + p + 8;
    if (p + 8 + size > b.size()) break;
    if (!std::memcmp(b.data() + p, "fmt ", 4) && size >= 16) {
      channels = get16(body + 2);
      fmtOk = get16(body) == 1 && get32(body + 4) == static_cast<uint32_t>(kRate) &&
              get16(body + 14) == 16 && (channels == 1 || channels == 2);
    } else if (!std::memcmp(b.data() + p, "data", 4)) {
      if (!fmtOk) break;
      audio.channels = channels;
      audio.samples.resize(size / 2);
      for (size_t i = 0; i < audio.samples.size(); ++i)
        audio.samples[i] = static_cast<int16_t>(get16(body + 2 * i)) / 32767.0f;
      return true;
    }
    p += 8 + size + (size & 1);
  }
  error = path + " is not 16-bit PCM at 44.1 kHz";
  return false;
}

}  // namespace synth
