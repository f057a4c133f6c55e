#include "engine/audio/AudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/audio/SoundData.h"
#include "engine/core/Log.h"

namespace engine {

// A ring of 16-bit stereo frames shared with the device's thread under one mutex.
struct MixerDeviceOutput::Queue {
  SDL_mutex* lock = nullptr;
  std::vector<int16_t> ring;  // capacity frames x 2
  size_t head = 0;            // first queued frame
  size_t size = 0;            // queued frames
  bool priming = true;        // waiting for enough data before playing (after a run-dry)
  size_t capacity() const { return ring.size() / 2; }
};

namespace {
constexpr int kDeviceChunk = 1024;
// About 8 game frames of sound can wait; older data is dropped when the game runs ahead.
constexpr size_t kQueueFrames = audio::kFrameSamples * 8;
// Playback starts (and restarts after running dry) once this much is queued.
constexpr size_t kPrimeFrames = kDeviceChunk + audio::kFrameSamples * 2;
}  // namespace

std::unique_ptr<MixerDeviceOutput> MixerDeviceOutput::open() {
  if (!(SDL_WasInit(SDL_INIT_AUDIO) & SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log("audio: no audio device (", SDL_GetError(), "); sounds play silently");
    return nullptr;
  }
  if (Mix_OpenAudioDevice(audio::kSampleRate, AUDIO_S16SYS, audio::kChannels, kDeviceChunk, nullptr,
                          0) != 0) {
    log("audio: no audio device (", Mix_GetError(), "); sounds play silently");
    return nullptr;
  }
  std::unique_ptr<MixerDeviceOutput> out(new MixerDeviceOutput());
  out->q_ = std::make_unique<Queue>();
  out->q_->lock = SDL_CreateMutex();
  out->q_->ring.assign(kQueueFrames * 2, 0);
  Mix_HookMusic(&MixerDeviceOutput::feed, out.get());
  return out;
}

MixerDeviceOutput::~MixerDeviceOutput() {
  Mix_HookMusic(nullptr, nullptr);
  Mix_CloseAudio();
  if (q_ && q_->lock) SDL_DestroyMutex(q_->lock);
}

void MixerDeviceOutput::submit(const int16_t* stereo, size_t frames) {
  Queue& q = *q_;
  SDL_LockMutex(q.lock);
  const size_t cap = q.capacity();
  for (size_t i = 0; i < frames; ++i) {
    if (q.size == cap) {  // full: drop the oldest frame
      q.head = (q.head + 1) % cap;
      --q.size;
    }
    const size_t at = (q.head + q.size) % cap;
    q.ring[2 * at] = stereo[2 * i];
    q.ring[2 * at + 1] = stereo[2 * i + 1];
    ++q.size;
  }
  SDL_UnlockMutex(q.lock);
}

void MixerDeviceOutput::feed(void* self, uint8_t* stream, int len) {
  Queue& q = *static_cast<MixerDeviceOutput*>(self)->q_;
  auto* out = reinterpret_cast<int16_t*>(stream);
  const size_t want = static_cast<size_t>(len) / (sizeof(int16_t) * 2);
  std::memset(stream, 0, static_cast<size_t>(len));
  SDL_LockMutex(q.lock);
  if (q.priming && q.size >= std::min(kPrimeFrames, q.capacity())) q.priming = false;
  if (!q.priming) {
    const size_t cap = q.capacity();
    const size_t n = std::min(want, q.size);
    for (size_t i = 0; i < n; ++i) {
      const size_t at = (q.head + i) % cap;
      out[2 * i] = q.ring[2 * at];
      out[2 * i + 1] = q.ring[2 * at + 1];
    }
    q.head = (q.head + n) % cap;
    q.size -= n;
    if (n < want) q.priming = true;
  }
  SDL_UnlockMutex(q.lock);
}

}  // namespace engine
