// Listening by measuring: the sixty sounds the build writes into the bundle. Each is there at a
// length that suits its moment, none clips, the one-shots start and stop in silence, the loops
// join without a step, the effects share one loudness, and no two effects are the same sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "Dsp.h"
#include "Wav.h"

namespace {

enum class Kind { Effect, EffectLoop, Tune, TuneLoop };

struct Expected {
  const char* asset;
  Kind kind;
  double minSeconds, maxSeconds;
};

// Every sound the game registers, under its asset name, with the length its moment allows.
const Expected kSounds[] = {
    {"bridge_collapse_deck", Kind::Effect, 0.6, 2.0},
    {"bridge_collapse_pillar", Kind::Effect, 0.8, 2.5},
    {"bridge_repair_deck", Kind::Effect, 0.3, 1.2},
    {"bridge_repair_pillar", Kind::Effect, 0.3, 1.2},
    {"bridge_crack", Kind::Effect, 0.1, 0.6},
    {"bridge_tremble", Kind::Effect, 0.4, 1.5},
    {"bridge_stub", Kind::Effect, 0.05, 0.3},
    {"boost", Kind::Effect, 0.2, 0.8},
    {"sword_swoosh", Kind::Effect, 0.1, 0.5},
    {"character_jump_swoosh", Kind::Effect, 0.1, 0.5},
    {"goldCoin_acquire", Kind::Effect, 0.2, 0.8},
    {"goldCoin_waste", Kind::Effect, 0.3, 1.0},
    {"goldCoin_appear", Kind::Effect, 0.2, 0.8},
    {"goal_chimes", Kind::Effect, 0.8, 2.0},
    {"plinkplink_stub", Kind::Effect, 0.05, 0.4},
    {"plinkplink_wall_hit", Kind::Effect, 0.15, 0.6},
    {"plinkplink_soft_bounce", Kind::Effect, 0.1, 0.4},
    {"plinkplink_jump", Kind::Effect, 0.2, 0.7},
    {"jeebjeeb_bounce", Kind::Effect, 0.08, 0.35},
    {"jeebjeeb_jump", Kind::Effect, 0.2, 0.7},
    {"jeebjeeb_die", Kind::Effect, 0.4, 1.2},
    {"jeebjeeb_shield_block", Kind::Effect, 0.2, 0.8},
    {"soft_sword_clash", Kind::Effect, 0.15, 0.7},
    {"loud_sword_clash", Kind::Effect, 0.3, 1.2},
    {"jeebomb_explode", Kind::Effect, 0.8, 2.5},
    {"jeebomb_light_fuse", Kind::Effect, 0.5, 1.5},
    {"thunder", Kind::Effect, 1.5, 4.0},
    {"storm_cancel", Kind::Effect, 0.5, 1.6},
    {"storm_duration", Kind::EffectLoop, 4.0, 12.0},
    {"storm_drench", Kind::Effect, 0.25, 1.0},
    {"itemChest_break", Kind::Effect, 0.25, 1.0},
    {"itemChest_break2", Kind::Effect, 0.3, 1.2},
    {"woodplank_detach", Kind::Effect, 0.3, 1.0},
    {"woodplank_nudge", Kind::Effect, 0.05, 0.3},
    {"levelUp_grand", Kind::Effect, 2.0, 4.5},
    {"levelUp_simple", Kind::Effect, 0.6, 2.0},
    {"gameOver_trumpet", Kind::Effect, 1.5, 4.0},
    {"gauge_cancel", Kind::Effect, 0.1, 0.5},
    {"item_acquire_equip", Kind::Effect, 0.3, 1.0},
    {"item_acquire_powerup", Kind::Effect, 0.3, 1.0},
    {"item_acquire_handicap", Kind::Effect, 0.3, 1.0},
    {"item_appear", Kind::Effect, 0.2, 0.8},
    {"multiplier_up", Kind::Effect, 0.25, 0.8},
    {"multiplier_down", Kind::Effect, 0.25, 0.8},
    {"bonusLevel_appear", Kind::Effect, 1.0, 3.0},
    {"btn_positive_enter", Kind::Effect, 0.05, 0.3},
    {"btn_negative_exit", Kind::Effect, 0.05, 0.3},
    {"btn_equip", Kind::Effect, 0.08, 0.4},
    {"btn_switch", Kind::Effect, 0.02, 0.2},
    {"btn_purchase", Kind::Effect, 0.3, 1.0},
    {"plinkplink_shadow_jump", Kind::Effect, 0.15, 0.6},
    {"plinkplink_teleport", Kind::Effect, 0.2, 0.8},
    {"bonusLevel_iconEnabled", Kind::Effect, 0.3, 1.2},
    {"flightBlast", Kind::Effect, 0.25, 1.0},
    {"flightWings", Kind::Effect, 0.3, 1.0},
    {"Plinkplink_v7", Kind::TuneLoop, 20.0, 60.0},
    {"Plinkplink_soft", Kind::TuneLoop, 20.0, 60.0},
    {"bgm_intro", Kind::Tune, 3.0, 15.0},
    {"trumpets_titleScreen", Kind::Tune, 2.0, 8.0},
    {"bgm_titleScreen", Kind::TuneLoop, 20.0, 60.0},
};

bool isEffect(Kind k) {
  return k == Kind::Effect || k == Kind::EffectLoop;
}
bool isLoop(Kind k) {
  return k == Kind::EffectLoop || k == Kind::TuneLoop;
}

struct Sound {
  const Expected* expected;
  synth::Audio audio;
  double seconds() const { return static_cast<double>(audio.frames()) / synth::kRate; }
  double at(size_t frame, int channel) const {
    return audio.samples[frame * audio.channels + channel];
  }
};

// Reads the bundle once for the whole suite.
const std::vector<Sound>& bundle() {
  static const std::vector<Sound> sounds = [] {
    std::vector<Sound> out;
    for (const Expected& e : kSounds) {
      Sound s{&e, {}};
      std::string error;
      if (!synth::readWav(std::string(PLINK_ASSET_DISK_DIR) + "/sounds/" + e.asset + ".wav",
                          s.audio, error)) {
        ADD_FAILURE() << error;
        s.audio.samples.clear();
      }
      out.push_back(std::move(s));
    }
    return out;
  }();
  return sounds;
}

double peakOf(const Sound& s) {
  double p = 0;
  for (float v : s.audio.samples) p = std::max(p, static_cast<double>(std::abs(v)));
  return p;
}

double dB(double v) {
  return 20.0 * std::log10(std::max(v, 1e-9));
}

// The value below which `share` of `values` lie.
double percentile(std::vector<double> values, double share) {
  if (values.empty()) return 0;
  size_t k = std::min(values.size() - 1, static_cast<size_t>(share * values.size()));
  std::nth_element(values.begin(), values.begin() + static_cast<long>(k), values.end());
  return values[k];
}

TEST(BundleSounds, EverySoundIsThereInItsFormAndLength) {
  ASSERT_EQ(std::size(kSounds), 60u);
  for (const Sound& s : bundle()) {
    SCOPED_TRACE(s.expected->asset);
    ASSERT_FALSE(s.audio.samples.empty());
    EXPECT_EQ(s.audio.channels, isEffect(s.expected->kind) ? 1 : 2);
    EXPECT_GE(s.seconds(), s.expected->minSeconds);
    EXPECT_LE(s.seconds(), s.expected->maxSeconds);
  }
}

TEST(BundleSounds, NothingClips) {
  for (const Sound& s : bundle()) {
    SCOPED_TRACE(s.expected->asset);
    EXPECT_LT(peakOf(s), 0.97);
    // A clipped stretch shows as samples stuck at one extreme value.
    int run = 0, longest = 0;
    for (size_t i = 1; i < s.audio.samples.size(); ++i) {
      bool stuck =
          std::abs(s.audio.samples[i]) > 0.9f && s.audio.samples[i] == s.audio.samples[i - 1];
      run = stuck ? run + 1 : 0;
      longest = std::max(longest, run);
    }
    EXPECT_LT(longest, 3);
  }
}

// A click is a sound that jumps in or out instead of ramping: the first and the last quarter of
// a millisecond must stay well below the sound's peak.
TEST(BundleSounds, OneShotsStartAndEndInSilence) {
  const size_t edge = synth::kRate / 4000;
  for (const Sound& s : bundle()) {
    if (isLoop(s.expected->kind) || s.audio.samples.empty()) continue;
    SCOPED_TRACE(s.expected->asset);
    const size_t n = s.audio.frames();
    const double peak = peakOf(s);
    for (int c = 0; c < s.audio.channels; ++c) {
      EXPECT_LT(std::abs(s.at(0, c)), 0.003);
      EXPECT_LT(std::abs(s.at(n - 1, c)), 0.003);
      double head = 0, tail = 0;
      for (size_t i = 0; i < std::min(edge, n); ++i) {
        head = std::max(head, std::abs(s.at(i, c)));
        tail = std::max(tail, std::abs(s.at(n - 1 - i, c)));
      }
      EXPECT_LT(head, 0.25 * peak) << "starts with a jump";
      EXPECT_LT(tail, 0.25 * peak) << "stops with a jump";
    }
  }
}

// The join of a loop, last sample to first, must look like any other point of the file: the
// way the wave continues (second difference) and the level on either side of it (20 ms
// windows) are checked against the 99.9th and 99th percentile of the same measure inside.
TEST(BundleSounds, LoopsJoinWithoutAStep) {
  const size_t win = synth::kRate / 50;
  int loops = 0;
  for (const Sound& s : bundle()) {
    if (!isLoop(s.expected->kind) || s.audio.samples.empty()) continue;
    ++loops;
    SCOPED_TRACE(s.expected->asset);
    const size_t n = s.audio.frames();
    auto wrapped = [&](long long i, int c) {
      return s.at(static_cast<size_t>((i % static_cast<long long>(n) + n) % n), c);
    };
    for (int c = 0; c < s.audio.channels; ++c) {
      std::vector<double> kinks;
      kinks.reserve(n);
      for (size_t i = 2; i < n; ++i)
        kinks.push_back(std::abs(s.at(i, c) - 2 * s.at(i - 1, c) + s.at(i - 2, c)));
      double limit = std::max(percentile(kinks, 0.999), 0.002);
      for (long long i : {0LL, 1LL}) {
        double kink = std::abs(wrapped(i, c) - 2 * wrapped(i - 1, c) + wrapped(i - 2, c));
        EXPECT_LE(kink, limit) << "channel " << c << " at the join";
      }

      auto rms = [&](long long from) {
        double sum = 0;
        for (size_t k = 0; k < win; ++k) {
          double v = wrapped(from + static_cast<long long>(k), c);
          sum += v * v;
        }
        return std::sqrt(sum / win) + 1e-4;
      };
      std::vector<double> jumps;
      for (size_t i = win; i + win <= n; i += win / 2)
        jumps.push_back(std::abs(dB(rms(static_cast<long long>(i))) -
                                 dB(rms(static_cast<long long>(i - win)))));
      // A tune's loop starts on a downbeat, as loud a moment as it has: there the join may be
      // as big a rise as the biggest inside the tune, give or take 3 dB. A loop that fades out
      // or starts late jumps by tens of dB.
      double join = std::abs(dB(rms(0)) - dB(rms(-static_cast<long long>(win))));
      double rise =
          isEffect(s.expected->kind) ? percentile(jumps, 0.99) : percentile(jumps, 1.0) + 3.0;
      EXPECT_LE(join, std::max(rise, 1.0)) << "level jumps at the join";
    }
  }
  EXPECT_EQ(loops, 4);
}

// Peaks sit at one ceiling and the loudest 50 ms of each effect in one band, so that no effect
// is much louder than another at the same volume.
TEST(BundleSounds, EffectsShareOneLoudness) {
  const size_t win = synth::kRate / 20, hop = synth::kRate / 100;
  for (const Sound& s : bundle()) {
    if (!isEffect(s.expected->kind) || s.audio.samples.empty()) continue;
    SCOPED_TRACE(s.expected->asset);
    double peak = dB(peakOf(s));
    EXPECT_LE(peak, -2.9);
    EXPECT_GE(peak, -9.0);
    double loudest = 0;
    for (size_t from = 0; from == 0 || from + win <= s.audio.frames(); from += hop) {
      double sum = 0;
      for (size_t i = from; i < std::min(s.audio.frames(), from + win); ++i)
        sum += s.at(i, 0) * s.at(i, 0);
      loudest = std::max(loudest, std::sqrt(sum / win));
    }
    EXPECT_LE(dB(loudest), -11.5);
    EXPECT_GE(dB(loudest), -18.0);
  }
}

// A coarse picture of a sound: its level in eight bands over sixteen slices of its length,
// relative to its own loudest cell, so that a copy at another volume gives the same picture.
struct Fingerprint {
  double seconds = 0;
  std::array<double, 16 * 8> cells{};
};

Fingerprint fingerprint(const std::vector<float>& mono) {
  static const double kBands[8] = {80, 160, 320, 640, 1280, 2560, 5120, 10240};
  Fingerprint f;
  f.seconds = static_cast<double>(mono.size()) / synth::kRate;
  std::array<double, 16 * 8> energy{};
  for (int b = 0; b < 8; ++b) {
    synth::Svf band(synth::Svf::Mode::Band);
    band.tune(kBands[b], 1.4);
    for (size_t i = 0; i < mono.size(); ++i) {
      double v = band.run(mono[i]);
      energy[std::min<size_t>(15, i * 16 / mono.size()) * 8 + b] += v * v;
    }
  }
  double top = *std::max_element(energy.begin(), energy.end()) + 1e-12;
  for (size_t k = 0; k < energy.size(); ++k)
    f.cells[k] = std::max(-60.0, 10.0 * std::log10(energy[k] / top + 1e-12));
  return f;
}

// How far apart two pictures are, in dB a cell on average; lengths more than 15 % apart make
// two sounds different whatever their pictures.
double distance(const Fingerprint& a, const Fingerprint& b) {
  if (std::abs(a.seconds - b.seconds) > 0.15 * std::max(a.seconds, b.seconds)) return 1e9;
  double sum = 0;
  for (size_t k = 0; k < a.cells.size(); ++k) sum += std::abs(a.cells[k] - b.cells[k]);
  return sum / static_cast<double>(a.cells.size());
}

constexpr double kSameBelow = 3.0;

TEST(BundleSounds, NoTwoEffectsAreTheSame) {
  std::vector<std::pair<std::string, Fingerprint>> prints;
  for (const Sound& s : bundle())
    if (isEffect(s.expected->kind) && !s.audio.samples.empty())
      prints.emplace_back(s.expected->asset, fingerprint(s.audio.samples));
  ASSERT_EQ(prints.size(), 55u);

  // The measure does catch a copy: the same sound quieter, with a little hiss added.
  const std::vector<float>& original = bundle().front().audio.samples;
  std::vector<float> copy(original.size());
  synth::Noise hiss(7);
  for (size_t i = 0; i < copy.size(); ++i)
    copy[i] = 0.7f * original[i] + 0.0005f * static_cast<float>(hiss.white());
  EXPECT_LT(distance(prints.front().second, fingerprint(copy)), kSameBelow);

  for (size_t i = 0; i < prints.size(); ++i)
    for (size_t j = i + 1; j < prints.size(); ++j) {
      double d = distance(prints[i].second, prints[j].second);
      EXPECT_GE(d, kSameBelow) << prints[i].first << " and " << prints[j].first << " sound alike ("
                               << d << " dB apart)";
    }
}

}  // namespace
