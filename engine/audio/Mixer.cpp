/*
 * Adds each audible voice into a float buffer, then rounds and clips once, so loud voices can
 * cancel out before clipping. The buffer is a member only to reuse its memory; each call clears
 * it.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/SoundData.h"

namespace engine {

void panGains(double pan, float& left, float& right) {
  // A pan of 0.25 gives left 0.75 and right 1; the centre leaves both at 1.
  pan = std::clamp(pan, -1.0, 1.0);
  left = static_cast<float>(pan > 0 ? 1 - pan : 1);
  right = static_cast<float>(pan < 0 ? 1 + pan : 1);
}

void Mixer::mix(std::span<const MixVoice> voices, size_t frames, int16_t* out) {
  // The sum in sample units, clipped to the 16-bit range at the end.
  acc_.assign(frames * 2, 0.0f);
  for (const MixVoice& v : voices) {
    if (!v.data || (v.gainLeft == 0 && v.gainRight == 0)) continue;
    const int64_t len = v.data->frames();
    // An empty looping voice would otherwise divide by zero at the modulo below.
    if (len <= 0) continue;
    const int16_t* src = v.data->samples.data();
    const bool stereo = v.data->channels == 2;
    int64_t pos = v.position;
    if (v.loop) pos %= len;
    size_t done = 0;
    while (done < frames) {
      if (pos >= len) {
        if (!v.loop) break;
        pos = 0;
      }
      // Copies up to the sound's end or the block's: at 90 of 100 with 30 wanted, 10 frames, then
      // 20 from the start.
      const size_t n = static_cast<size_t>(std::min<int64_t>(len - pos, frames - done));
      float* a = acc_.data() + done * 2;
      if (stereo) {
        const int16_t* s = src + pos * 2;
        for (size_t i = 0; i < n; ++i) {
          a[2 * i] += float(s[2 * i]) * v.gainLeft;
          a[2 * i + 1] += float(s[2 * i + 1]) * v.gainRight;
        }
      } else {
        const int16_t* s = src + pos;
        for (size_t i = 0; i < n; ++i) {
          a[2 * i] += float(s[i]) * v.gainLeft;
          a[2 * i + 1] += float(s[i]) * v.gainRight;
        }
      }
      done += n;
      pos += static_cast<int64_t>(n);
    }
  }
  for (size_t i = 0; i < frames * 2; ++i)
    out[i] = static_cast<int16_t>(std::lrintf(std::clamp(acc_[i], -32767.0f, 32767.0f)));
}

}  // namespace engine
