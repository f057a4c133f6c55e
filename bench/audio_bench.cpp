// The sound manager's per-frame cost with 32 sounds playing through the mix stage (one 60 Hz
// frame's block of 735 stereo samples mixed, clipped and submitted, then every instance moved
// on), and the same with no output (headless timing only).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "engine/assets/Wav.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/SoundManager.h"
#include "engine/core/SimClock.h"

namespace {

struct NullOutput : engine::AudioOutput {
  int64_t sum = 0;
  void submit(const int16_t* stereo, size_t frames) override { sum += stereo[frames - 1]; }
};

void addTones(engine::SoundManager& sm, bool decoded) {
  for (int i = 0; i < 32; ++i) {
    engine::SoundSource src;
    src.name = "tone" + std::to_string(i);
    src.lengthMs = 5000;
    if (decoded) {
      // A 5 s WAV of a tone, 16-bit mono 22050 Hz, so decoding converts its rate.
      const int rate = 22050, n = rate * 5;
      std::vector<int16_t> pcm(n);
      for (int k = 0; k < n; ++k)
        pcm[size_t(k)] = static_cast<int16_t>(8000 * std::sin(k * 0.05 * (i + 1)));
      auto b = std::make_shared<std::vector<uint8_t>>(engine::wav::encode(rate, 1, pcm.data(), n));
      src.wav = b;
    }
    engine::SoundOptions o;
    o.loops = true;
    o.preload = true;
    sm.addSound(src.name, src, o);
  }
  for (int i = 0; i < 32; ++i) sm.playSound("tone" + std::to_string(i), 1.2, (i % 5 - 2) * 0.5);
}

void BM_Mix32SoundsPerFrame(benchmark::State& state) {
  NullOutput out;
  engine::SoundManager sm(&out);
  addTones(sm, true);
  for (auto _ : state) sm.advance(engine::SimClock::frameMs());
  benchmark::DoNotOptimize(out.sum);
}
BENCHMARK(BM_Mix32SoundsPerFrame)->Unit(benchmark::kMicrosecond);

void BM_Timed32SoundsPerFrameSilent(benchmark::State& state) {
  engine::SoundManager sm;
  addTones(sm, false);
  for (auto _ : state) sm.advance(engine::SimClock::frameMs());
}
BENCHMARK(BM_Timed32SoundsPerFrameSilent)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
