#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/SoundData.h"

namespace engine {

void panGains(double pan, float& left, float& right) {
  pan = std::clamp(pan, -1.0, 1.0);
  left = static_cast<float>(pan > 0 ? 1 - pan : 1);
  right = static_cast<float>(pan < 0 ? 1 + pan : 1);
}

void Mixer::mix(std::span<const MixVoice> voices, size_t frames, int16_t* out) {
  acc_.assign(frames * 2, 0.0f);
  for (const MixVoice& v : voices) {
    if (!v.data || (v.gainLeft == 0 && v.gainRight == 0)) continue;
    const int64_t len = v.data->frames();
    if (len <= 0) continue;
    const float* src = v.data->samples.data();
    int64_t pos = v.position;
    if (v.loop) pos %= len;
    size_t done = 0;
    while (done < frames) {
      if (pos >= len) {
        if (!v.loop) break;
        pos = 0;
      }
      const size_t n = static_cast<size_t>(std::min<int64_t>(len - pos, frames - done));
      const float* s = src + pos * 2;
      float* a = acc_.data() + done * 2;
      for (size_t i = 0; i < n; ++i) {
        a[2 * i] += s[2 * i] * v.gainLeft;
        a[2 * i + 1] += s[2 * i + 1] * v.gainRight;
      }
      done += n;
      pos += static_cast<int64_t>(n);
    }
  }
  for (size_t i = 0; i < frames * 2; ++i) {
    const float c = std::clamp(acc_[i], -1.0f, 1.0f);
    out[i] = static_cast<int16_t>(std::lrintf(c * 32767.0f));
  }
}

}  // namespace engine
