#include "tools/assetc/Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace assetc {

namespace {

void put32(std::vector<char>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 255));
}
void put16(std::vector<char>& out, uint16_t v) {
  out.push_back(char(v & 255));
  out.push_back(char(v >> 8));
}
void putTag(std::vector<char>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(tag[i]);
}

}  // namespace

std::vector<char> placeholderWav(std::string_view name, int lengthMs) {
  const uint32_t rate = 22050;
  const uint32_t samples = uint32_t(uint64_t(rate) * uint32_t(std::max(lengthMs, 1)) / 1000);
  uint32_t hash = 2166136261u;
  for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
  const double freq = 330.0 + double(hash % 12) * 40.0;  // 330..770 Hz by name

  std::string comment(kPlaceholderMark);
  comment += ": ";
  comment += name;
  comment.push_back('\0');
  if (comment.size() % 2) comment.push_back('\0');
  const uint32_t infoSize = 4 + 8 + uint32_t(comment.size());

  std::vector<char> out;
  putTag(out, "RIFF");
  put32(out, 4 + (8 + 16) + (8 + infoSize) + (8 + samples * 2));
  putTag(out, "WAVE");
  putTag(out, "fmt ");
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, 1);  // mono
  put32(out, rate);
  put32(out, rate * 2);
  put16(out, 2);
  put16(out, 16);
  putTag(out, "LIST");
  put32(out, infoSize);
  putTag(out, "INFO");
  putTag(out, "ICMT");
  put32(out, uint32_t(comment.size()));
  out.insert(out.end(), comment.begin(), comment.end());
  putTag(out, "data");
  put32(out, samples * 2);
  const double fade = rate * 0.02;
  for (uint32_t i = 0; i < samples; ++i) {
    double env = std::min({1.0, i / fade, (samples - i) / fade});
    double v = 0.2 * env * std::sin(2 * M_PI * freq * i / rate);
    put16(out, uint16_t(int16_t(std::lround(v * 32767))));
  }
  return out;
}

bool isPlaceholderWav(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char head[160] = {};
  in.read(head, sizeof head);
  std::string_view text(head, size_t(in.gcount()));
  return text.find(kPlaceholderMark) != std::string_view::npos;
}

}  // namespace assetc
