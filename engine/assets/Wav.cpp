/*
 * One chunk walker serves both ways of reading: parseFormat() feeds it from memory and
 * readFormat() from a stream, through a fetch callback that reports bytes it cannot deliver. The
 * walk fills a Format with the offset and whole-frame size of the samples, which decode() and
 * readFile() need before they touch sample data. convert() then brings the values to 16 bits. In
 * the other direction encode() builds a file image in memory, and writeFile() stores such bytes
 * unchanged.
 */
#include "engine/assets/Wav.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

namespace engine::wav {
namespace {

uint32_t le32(const uint8_t* p) {
  return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24;
}
uint16_t le16(const uint8_t* p) {
  return uint16_t(p[0] | p[1] << 8);
}
void put(std::vector<uint8_t>& b, const void* p, size_t n) {
  auto c = static_cast<const uint8_t*>(p);
  b.insert(b.end(), c, c + n);
}
void put32(std::vector<uint8_t>& b, uint32_t v) {
  const uint8_t c[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
  put(b, c, 4);
}
void put16(std::vector<uint8_t>& b, uint16_t v) {
  const uint8_t c[2] = {uint8_t(v), uint8_t(v >> 8)};
  put(b, c, 2);
}

// The "fmt " chunk's body into `out`; false with `error` when it is no format we play.
bool readFmt(const uint8_t* body, uint64_t length, Format& out, std::string& error) {
  if (length < 16) {
    error = "the format chunk is too short";
    return false;
  }
  uint16_t format = le16(body);
  const uint16_t channels = le16(body + 2);
  const uint32_t rate = le32(body + 4);
  const uint16_t blockAlign = le16(body + 12);
  const uint16_t bits = le16(body + 14);
  // An extensible header keeps the real format code in the first two bytes of its sub-format
  // field, at offset 24, hence the 26 bytes needed.
  if (format == 0xFFFE && length >= 26) format = le16(body + 24);  // extensible
  const bool pcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
  const bool flt = format == 3 && bits == 32;
  // With at least one channel and 8 bits, an accepted format has a frame size of at least one
  // byte, so walk() can divide by it.
  if ((!pcm && !flt) || channels == 0 || rate == 0 || blockAlign != channels * bits / 8) {
    error = "unsupported sample format (format " + std::to_string(format) + ", " +
            std::to_string(bits) + " bits, " + std::to_string(channels) + " channels)";
    return false;
  }
  out.sampleRate = int(rate);
  out.channels = channels;
  out.bitsPerSample = bits;
  out.isFloat = flt;
  return true;
}

// Walks the chunks. `fetch(at, n, dst)` copies n bytes of the file at offset `at` into dst and
// returns false when it cannot.
template <class Fetch>
bool walk(uint64_t fileSize, Fetch&& fetch, Format& out, std::string& error) {
  // The format branch below tells a failed fetch from a refusal by readFmt() by whether the error
  // is still empty, so old text must go first.
  error.clear();
  uint8_t riff[12];
  if (fileSize < 12 || !fetch(0, 12, riff) || std::memcmp(riff, "RIFF", 4) != 0 ||
      std::memcmp(riff + 8, "WAVE", 4) != 0) {
    error = "not a RIFF/WAVE file";
    return false;
  }
  bool haveFormat = false;
  uint64_t at = 12;
  // Fewer than 8 bytes left over at the end hold no chunk header and are ignored.
  while (at + 8 <= fileSize) {
    uint8_t head[8];
    if (!fetch(at, 8, head)) break;
    const uint64_t length = le32(head + 4);
    // The sum is 64-bit, so a length close to 4 GiB cannot wrap round and pass the check.
    if (at + 8 + length > fileSize) {
      error = std::string("the \"") + std::string(reinterpret_cast<const char*>(head), 4) +
              "\" chunk runs past the end of the file (truncated?)";
      return false;
    }
    if (std::memcmp(head, "fmt ", 4) == 0) {
      uint8_t body[40] = {};
      // A longer format chunk is cut to the buffer, while readFmt() still gets the full length; it
      // reads no further than byte 26.
      const size_t n = size_t(std::min<uint64_t>(length, sizeof body));
      if (!fetch(at + 8, n, body) || !readFmt(body, length, out, error)) {
        if (error.empty()) error = "unreadable format chunk";
        return false;
      }
      haveFormat = true;
    } else if (std::memcmp(head, "data", 4) == 0) {
      if (!haveFormat) {
        error = "the data chunk comes before the format chunk";
        return false;
      }
      // A partial last frame is left out: for 16-bit stereo (4 bytes a frame) a length of 10 gives
      // 8 data bytes and 2 frames.
      const unsigned blockAlign = unsigned(out.channels * out.bitsPerSample / 8);
      out.dataOffset = at + 8;
      out.dataBytes = length / blockAlign * blockAlign;
      out.frames = size_t(length / blockAlign);
      return true;
    }
    // The stored length leaves out the pad byte, so a 5-byte chunk moves on by 14; without it the
    // next header would be read one byte early.
    at += 8 + length + (length & 1);  // chunks are padded to even sizes
  }
  error = haveFormat ? "no data chunk" : "no format chunk";
  return false;
}

int16_t saturate(double v) {
  return int16_t(std::clamp(std::lround(v), -32768L, 32767L));
}

// `format.frames` frames of samples at `data` in the file's format, as 16-bit.
void convert(const uint8_t* data, const Format& format, std::vector<int16_t>& samples) {
  const size_t n = format.frames * size_t(format.channels);
  samples.resize(n);
  int16_t* out = samples.data();
  switch (format.bitsPerSample) {
    case 8:
      // 8-bit WAV samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and
      // 255 becomes 32512.
      for (size_t i = 0; i < n; ++i) out[i] = int16_t((int(data[i]) - 128) << 8);
      break;
    case 16:
      for (size_t i = 0; i < n; ++i) out[i] = int16_t(le16(data + 2 * i));
      break;
    case 24:
      // Skips the lowest of the three bytes and keeps the upper two, which carry the sign.
      for (size_t i = 0; i < n; ++i) out[i] = int16_t(le16(data + 3 * i + 1));
      break;
    case 32:
      for (size_t i = 0; i < n; ++i) {
        const uint32_t bits = le32(data + 4 * i);
        if (format.isFloat) {
          float f;
          std::memcpy(&f, &bits, 4);
          // Full scale 1.0 gives 32767, and 1.5 (49150.5) is held there too; NaN and infinity
          // become silence, as they have no usable integer value.
          out[i] = std::isfinite(f) ? saturate(double(f) * 32767.0) : 0;
        } else {
          out[i] = int16_t(bits >> 16);
        }
      }
      break;
  }
}

}  // namespace

// Chunk lengths are checked against the whole file's size but bytes come from `head` alone, so the
// data chunk may reach beyond `head` as long as its header lies inside.
bool parseFormat(const uint8_t* head, size_t headSize, uint64_t fileSize, Format& out,
                 std::string& error) {
  auto fetch = [&](uint64_t at, size_t n, uint8_t* dst) {
    if (at + n > headSize) return false;
    std::memcpy(dst, head + at, n);
    return true;
  };
  return walk(fileSize, fetch, out, error);
}

bool readFormat(const std::string& path, Format& out, std::string& error) {
  // Opened at the end so that tellg() gives the size; each fetch then seeks to its own offset.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) {
    error = "unreadable";
    return false;
  }
  const uint64_t size = uint64_t(in.tellg());
  auto fetch = [&](uint64_t at, size_t n, uint8_t* dst) {
    in.seekg(std::streamoff(at));
    in.read(reinterpret_cast<char*>(dst), std::streamsize(n));
    return bool(in);
  };
  return walk(size, fetch, out, error);
}

bool decode(const uint8_t* bytes, size_t size, Format& format, std::vector<int16_t>& samples,
            std::string& error) {
  if (!parseFormat(bytes, size, size, format, error)) return false;
  // The walk has already checked that the data chunk fits in `size`, so convert() needs no bounds
  // of its own.
  convert(bytes + format.dataOffset, format, samples);
  return true;
}

bool readFile(const std::string& path, Format& format, std::vector<int16_t>& samples,
              std::string& error) {
  if (!readFormat(path, format, error)) return false;
  std::ifstream in(path, std::ios::binary);
  in.seekg(std::streamoff(format.dataOffset));
  if (format.bitsPerSample == 16) {
    // Read straight into the samples (the file is little-endian, as are the machines we run on).
    samples.resize(format.frames * size_t(format.channels));
    in.read(reinterpret_cast<char*>(samples.data()), std::streamsize(samples.size() * 2));
  } else {
    std::vector<uint8_t> data(format.dataBytes);
    in.read(reinterpret_cast<char*>(data.data()), std::streamsize(data.size()));
    if (in) convert(data.data(), format, samples);
  }
  // Covers both branches: a short read leaves the stream failed, and the samples are emptied so
  // that no partly filled buffer gets out.
  if (!in) {
    error = "the samples could not be read";
    samples.clear();
    return false;
  }
  return true;
}

std::vector<uint8_t> encode(int sampleRate, int channels, const int16_t* samples, size_t count,
                            const std::vector<Chunk>& extra) {
  // `count` is in single values, not frames, so stereo passes two for each frame.
  size_t extraBytes = 0;
  for (const Chunk& c : extra) extraBytes += 8 + c.body.size() + (c.body.size() & 1);
  const uint32_t dataBytes = uint32_t(count * 2);
  std::vector<uint8_t> b;
  b.reserve(44 + extraBytes + dataBytes);
  put(b, "RIFF", 4);
  // The RIFF size excludes its own 8-byte header: 100 values without extra chunks give 236 in a
  // 244-byte file.
  put32(b, uint32_t(4 + (8 + 16) + extraBytes + 8 + dataBytes));
  put(b, "WAVEfmt ", 8);
  put32(b, 16);
  put16(b, 1);  // PCM
  put16(b, uint16_t(channels));
  put32(b, uint32_t(sampleRate));
  put32(b, uint32_t(sampleRate * channels * 2));
  put16(b, uint16_t(channels * 2));
  put16(b, 16);
  for (const Chunk& c : extra) {
    // The added spaces fill up a short id and keep the read at four bytes.
    put(b, (c.id + "    ").data(), 4);
    put32(b, uint32_t(c.body.size()));
    put(b, c.body.data(), c.body.size());
    if (c.body.size() & 1) b.push_back(0);
  }
  put(b, "data", 4);
  put32(b, dataBytes);
  for (size_t i = 0; i < count; ++i) put16(b, uint16_t(samples[i]));
  return b;
}

bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    error = "cannot write " + path;
    return false;
  }
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  if (!out) {
    error = "short write to " + path;
    return false;
  }
  return true;
}

}  // namespace engine::wav
