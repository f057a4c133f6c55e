/*
 * Makes a short tone whose pitch and embedded comment come from a name, and recognises such a file
 * later by searching its first bytes for the mark.
 */
#include "tools/assetc/Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>

#include "engine/assets/Wav.h"

namespace assetc {

std::vector<char> placeholderWav(std::string_view name, int lengthMs) {
  const int rate = 22050;
  // The product is taken in 64 bits because 22050 times the length passes 32 bits beyond about 194
  // seconds. 300 ms gives 6615 samples.
  const uint32_t samples = uint32_t(uint64_t(rate) * uint32_t(std::max(lengthMs, 1)) / 1000);
  uint32_t hash = 2166136261u;
  for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
  const double freq = 330.0 + double(hash % 12) * 40.0;  // 330..770 Hz by name

  std::string comment(kPlaceholderMark);
  comment += ": ";
  comment += name;
  comment.push_back('\0');
  // RIFF chunks are aligned to two bytes, hence the second zero.
  if (comment.size() % 2) comment.push_back('\0');
  std::string info = "INFOICMT";
  for (int i = 0; i < 4; ++i) info.push_back(char((comment.size() >> (8 * i)) & 255));
  info += comment;

  std::vector<int16_t> pcm(samples);
  const double fade = rate * 0.02;
  for (uint32_t i = 0; i < samples; ++i) {
    double env = std::min({1.0, i / fade, (samples - i) / fade});
    double v = 0.2 * env * std::sin(2 * M_PI * freq * i / rate);
    pcm[i] = int16_t(std::lround(v * 32767));
  }
  const std::vector<uint8_t> bytes =
      engine::wav::encode(rate, 1, pcm.data(), pcm.size(), {{"LIST", info}});
  return std::vector<char>(bytes.begin(), bytes.end());
}

bool isPlaceholderWav(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // The mark must lie within these 160 bytes to be found. An unreadable file yields no bytes and
  // so returns false.
  char head[160] = {};
  in.read(head, sizeof head);
  std::string_view text(head, size_t(in.gcount()));
  return text.find(kPlaceholderMark) != std::string_view::npos;
}

}  // namespace assetc
