#include "engine/audio/SoundData.h"

#include <SDL.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/assets/Sound.h"
#include "engine/core/Log.h"

namespace engine {

namespace audio {
int64_t samplesForMs(double ms) {
  return static_cast<int64_t>(std::llround(ms * kSampleRate / 1000.0));
}
double msForSamples(int64_t samples) {
  return static_cast<double>(samples) * 1000.0 / kSampleRate;
}
}  // namespace audio

SoundSource SoundSource::fromAsset(std::shared_ptr<const SoundAsset> asset, std::string_view name) {
  SoundSource s;
  s.name = std::string(name);
  if (!asset) {
    s.lengthMs = 0;
    return s;
  }
  s.path = asset->path;
  s.lengthMs = asset->lengthMs;
  s.wav = std::shared_ptr<const std::vector<uint8_t>>(asset, &asset->bytes);
  return s;
}

std::shared_ptr<const SoundData> decodeWav(const uint8_t* bytes, size_t size,
                                           std::string_view name) {
  auto out = std::make_shared<SoundData>();
  if (!bytes || size == 0) {
    log("audio: sound '", name, "' has no data; it plays silently");
    return out;
  }
  SDL_AudioSpec spec;
  Uint8* buf = nullptr;
  Uint32 len = 0;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(size));
  if (!rw || !SDL_LoadWAV_RW(rw, 1, &spec, &buf, &len)) {
    log("audio: sound '", name, "' is not a readable WAV (", SDL_GetError(),
        "); it plays silently");
    return out;
  }
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, audio::kChannels,
                        audio::kSampleRate) < 0) {
    log("audio: sound '", name, "' has a format that cannot be converted (", SDL_GetError(),
        "); it plays silently");
    SDL_FreeWAV(buf);
    return out;
  }
  std::vector<Uint8> work(static_cast<size_t>(len) * static_cast<size_t>(cvt.len_mult));
  std::memcpy(work.data(), buf, len);
  SDL_FreeWAV(buf);
  cvt.buf = work.data();
  cvt.len = static_cast<int>(len);
  if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
    log("audio: sound '", name, "' failed to convert (", SDL_GetError(), "); it plays silently");
    return out;
  }
  const size_t bytesOut = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : len;
  out->samples.resize(bytesOut / sizeof(float) / audio::kChannels * audio::kChannels);
  std::memcpy(out->samples.data(), work.data(), out->samples.size() * sizeof(float));
  return out;
}

std::shared_ptr<const SoundData> decodeSource(const SoundSource& src) {
  if (src.wav) return decodeWav(src.wav->data(), src.wav->size(), src.name);
  if (src.path.empty()) return decodeWav(nullptr, 0, src.name);
  std::ifstream f(src.path, std::ios::binary);
  if (!f) {
    log("audio: sound '", src.name, "' file '", src.path, "' cannot be read; it plays silently");
    return std::make_shared<SoundData>();
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  return decodeWav(bytes.data(), bytes.size(), src.name);
}

}  // namespace engine
