/*
 * Tests the WAV code in both directions. Samples go through encode and decode, in memory and by
 * way of a file, and must come back unchanged with the same format and length. Files built byte by
 * byte then cover sample formats and damage, where decode has to give the expected 16-bit values
 * or refuse with a fitting reason. readSoundAsset is held to the same results for files on disk.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/assets/Sound.h"
#include "engine/assets/Wav.h"

namespace engine {
namespace {

// A WAV file in any sample format: `format` 1 (PCM) or 3 (float), `bits` per sample, and the
// data chunk's bytes as given.
std::vector<uint8_t> rawWav(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits,
                            const std::vector<uint8_t>& data) {
  // Fixed layout that the damage test relies on: format code at byte 20, block align at 32, "data"
  // tag at 36, samples from 44.
  std::vector<uint8_t> out;
  auto put32 = [&](uint32_t v) {
    // Lowest byte first, as RIFF wants: 0x1234 becomes 34 12 00 00.
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
  };
  auto put16 = [&](uint16_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
  };
  auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
  tag("RIFF");
  // The file size less the first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8 for the data
  // chunk's header make 36.
  put32(uint32_t(36 + data.size()));
  tag("WAVE");
  tag("fmt ");
  put32(16);
  put16(format);
  put16(channels);
  put32(rate);
  // Bytes per second: 24-bit mono at 8000 gives 24000, with a block align of 3 below.
  put32(rate * channels * bits / 8);
  put16(uint16_t(channels * bits / 8));
  put16(bits);
  tag("data");
  put32(uint32_t(data.size()));
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

// Copies the floats in the machine's byte order, which matches the file on little-endian machines.
std::vector<uint8_t> floats(std::initializer_list<float> v) {
  std::vector<uint8_t> b(v.size() * 4);
  std::memcpy(b.data(), std::data(v), b.size());
  return b;
}

// What we write we read back, extra chunks and all, with its format and length.
TEST(Wav, WhatIsWrittenReadsBack) {
  // Eight values on two channels make four frames; both 16-bit limits are among them.
  const std::vector<int16_t> samples = {0, 1, -1, 32767, -32768, 1234, -4321, 77};
  const auto bytes =
      wav::encode(22050, 2, samples.data(), samples.size(), {{"LIST", "INFO-a comment"}});
  wav::Format f;
  std::vector<int16_t> back;
  std::string error;
  ASSERT_TRUE(wav::decode(bytes.data(), bytes.size(), f, back, error)) << error;
  EXPECT_EQ(back, samples);
  EXPECT_EQ(f.channels, 2);
  EXPECT_EQ(f.sampleRate, 22050);
  EXPECT_EQ(f.frames, 4u);
  EXPECT_DOUBLE_EQ(f.lengthMs(), 4 * 1000.0 / 22050);
  // The odd-sized chunk is padded, so the data chunk that follows is found.
  EXPECT_EQ(f.dataOffset % 2, 0u);

  const std::string path = ::testing::TempDir() + "wav_round_trip.wav";
  ASSERT_TRUE(wav::writeFile(path, bytes, error)) << error;
  wav::Format ff;
  // back still holds the first result, so the read must replace its content and not append to it.
  ASSERT_TRUE(wav::readFile(path, ff, back, error)) << error;
  EXPECT_EQ(back, samples);
  SoundAsset asset;
  ASSERT_TRUE(readSoundAsset(path, asset, error)) << error;
  EXPECT_EQ(asset.format.dataOffset, f.dataOffset);
  EXPECT_DOUBLE_EQ(asset.lengthMs, f.lengthMs());
  std::filesystem::remove(path);
}

// Every sample format we read comes out as 16-bit, rounded and saturated.
TEST(Wav, SampleFormatsComeOutAs16Bit) {
  // Worked values: 8-bit is unsigned around 128, so 192 gives 64 * 256 = 16384 and 255 gives 127 *
  // 256 = 32512. Wider integers keep their top 16 bits: 0x400000 gives 0x4000. Floats scale by
  // 32767: 0.5 gives 16383.5, rounded to 16384, while 2.0 and -3.0 stop at the 16-bit limits.
  struct Case {
    const char* what;
    std::vector<uint8_t> file;
    std::vector<int16_t> want;
  } cases[] = {
      {"8-bit", rawWav(1, 1, 8000, 8, {0, 128, 192, 255}), {-32768, 0, 16384, 32512}},
      {"24-bit", rawWav(1, 1, 8000, 24, {0x00, 0x00, 0x40, 0xFF, 0xFF, 0xFF}), {16384, -1}},
      {"32-bit", rawWav(1, 1, 8000, 32, {0, 0, 0, 0x80, 0, 0, 0x34, 0x12}), {-32768, 0x1234}},
      {"float",
       rawWav(3, 2, 8000, 32, floats({0.5f, -1.0f, 2.0f, -3.0f})),
       {16384, -32767, 32767, -32768}},
  };
  for (const Case& c : cases) {
    wav::Format f;
    std::vector<int16_t> got;
    std::string error;
    ASSERT_TRUE(wav::decode(c.file.data(), c.file.size(), f, got, error)) << c.what << error;
    EXPECT_EQ(got, c.want) << c.what;
  }
}

TEST(Wav, DamagedFilesAreRefusedWithTheReason) {
  const auto good = rawWav(1, 1, 8000, 16, std::vector<uint8_t>(20, 0));
  auto truncated = good;
  // Six of the 20 data bytes go, while the header still states 20.
  truncated.resize(truncated.size() - 6);
  auto noData = good;
  // Ends the file right after the format chunk.
  noData.resize(36);
  auto adpcm = good;
  // Low byte of the format code, 1 before.
  adpcm[20] = 2;
  auto badAlign = good;
  // Block align: 16-bit mono needs 2, so 3 contradicts the other fields.
  badAlign[32] = 3;
  auto dataFirst = rawWav(1, 1, 8000, 16, {});
  // Overwrites the "fmt " tag, so a data chunk comes first.
  std::memcpy(dataFirst.data() + 12, "data", 4);
  struct Case {
    std::vector<uint8_t> bytes;
    const char* fragment;
  } cases[] = {
      {{}, "not a RIFF/WAVE file"},
      {truncated, "truncated"},
      {noData, "no data chunk"},
      {adpcm, "unsupported sample format"},
      {badAlign, "unsupported sample format"},
      {dataFirst, "before the format chunk"},
  };
  for (const Case& c : cases) {
    wav::Format f;
    std::vector<int16_t> got;
    std::string error;
    EXPECT_FALSE(wav::decode(c.bytes.data(), c.bytes.size(), f, got, error)) << c.fragment;
    EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
  }
  // Read from a file, the header alone shows the truncation.
  const std::string path = ::testing::TempDir() + "wav_truncated.wav";
  // The temporary stream closes with this statement, before the file is read.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(truncated.data()), std::streamsize(truncated.size()));
  SoundAsset asset;
  std::string error;
  EXPECT_FALSE(readSoundAsset(path, asset, error));
  EXPECT_NE(error.find("truncated"), std::string::npos) << error;
  EXPECT_FALSE(readSoundAsset(path + ".missing", asset, error));
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace engine
