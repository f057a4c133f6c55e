#pragma once
// Wav: the one reader and writer of RIFF/WAVE files, for the engine (sounds of the bundle) and
// the tools (the synthesiser's sounds, placeholder tones). It depends on the standard library
// alone, so the tools build it without the rest of the engine.
//
// Reading takes integer PCM of 8, 16, 24 or 32 bits and 32-bit float, any channel count and
// rate (WAVE_FORMAT_EXTENSIBLE too), and hands samples over as 16-bit (rounded, saturated).
// Chunks are walked with the file's size in hand: a chunk running past the end (a truncated
// file), a missing or unknown format, or a data chunk before the format is refused with the
// reason. Writing makes 16-bit PCM with any extra chunks placed between "fmt " and "data".
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::wav {

struct Format {
  int sampleRate = 0;
  int channels = 0;
  int bitsPerSample = 0;
  bool isFloat = false;
  uint64_t dataOffset = 0;  // where the data chunk's samples start in the file
  uint64_t dataBytes = 0;
  size_t frames = 0;  // sample frames in the data chunk
  double lengthMs() const { return sampleRate ? double(frames) * 1000.0 / sampleRate : 0; }
};

// The format from a file's first bytes: `head` holds the file's start (at least up to the data
// chunk's header), `fileSize` the whole file's size. False, with `error`, when it is no
// playable WAV.
bool parseFormat(const uint8_t* head, size_t headSize, uint64_t fileSize, Format& out,
                 std::string& error);
// The format of the file at `path`, reading only its chunk headers.
bool readFormat(const std::string& path, Format& out, std::string& error);

// The samples of a whole file in memory, interleaved, as 16-bit.
bool decode(const uint8_t* bytes, size_t size, Format& format, std::vector<int16_t>& samples,
            std::string& error);
// The same from a file.
bool readFile(const std::string& path, Format& format, std::vector<int16_t>& samples,
              std::string& error);

// An extra chunk to write: a four-letter id and its body (padded to an even size on writing).
struct Chunk {
  std::string id;
  std::string body;
};
// A 16-bit PCM file of `samples` (interleaved `channels`).
std::vector<uint8_t> encode(int sampleRate, int channels, const int16_t* samples, size_t count,
                            const std::vector<Chunk>& extra = {});
bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error);

}  // namespace engine::wav
