#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/Sound.h"
#include "engine/assets/Wav.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SoundManager.h"
#include "engine/core/Log.h"
#include "engine/core/SimClock.h"

using engine::SoundManager;
using engine::SoundOptions;
using engine::SoundSource;

namespace {

constexpr double kFrame = engine::SimClock::frameMs();

// A WAV file of `ms` of a constant 16-bit mono level (amplitude as a fraction of full scale).
std::shared_ptr<std::vector<uint8_t>> constantWav(double ms, double level, int rate = 44100) {
  const size_t n = static_cast<size_t>(std::lround(ms * rate / 1000.0));
  const std::vector<int16_t> pcm(n, static_cast<int16_t>(std::lround(level * 32767)));
  return std::make_shared<std::vector<uint8_t>>(engine::wav::encode(rate, 1, pcm.data(), n));
}

SoundSource timed(const char* name, double ms) {
  SoundSource s;
  s.name = name;
  s.lengthMs = ms;
  return s;
}

struct Capture : engine::AudioOutput {
  std::vector<int16_t> last;
  void submit(const int16_t* stereo, size_t frames) override {
    last.assign(stereo, stereo + frames * 2);
  }
};

struct Hearer : engine::Object {
  int ended = 0;
  void onEnded() { ++ended; }
};

}  // namespace

TEST(SoundManager, GroupsAndClamps) {
  SoundManager sm;
  struct Case {
    const char* group;
    double set, want;
  };
  const Case cases[] = {
      {"SFX", 1.4, 1.4}, {"SFX", 2.0, 1.5}, {"SFX", -1, 0},
      {"BGM", 0.5, 0.5}, {"BGM", 1.3, 1.0}, {"BGM", -0.2, 0},
  };
  for (const Case& c : cases) {
    sm.group(c.group).setVolume(c.set);
    EXPECT_DOUBLE_EQ(sm.group(c.group).volume(), c.want) << c.group << " " << c.set;
  }
  sm.addSound("boost", timed("boost", 100));
  auto inst = sm.playSound("boost", 1, 3.0);
  EXPECT_DOUBLE_EQ(inst->pan(), 1.0);
  inst->setPan(-7);
  EXPECT_DOUBLE_EQ(inst->pan(), -1.0);
  // Effective gain: per id x group x instance, at most 1.5; a muted group gives 0.
  sm.group("SFX").setVolume(1.5);
  sm.setVolume("boost", 1.2);
  inst->setVolume(1.0);
  EXPECT_DOUBLE_EQ(inst->gain(), 1.5);
  sm.setVolume("boost", 0.5);
  EXPECT_DOUBLE_EQ(inst->gain(), 0.75);
  sm.group("SFX").setMute(true);
  EXPECT_DOUBLE_EQ(inst->gain(), 0.0);
  // The per-id volume is kept for later plays.
  sm.group("SFX").setMute(false);
  EXPECT_DOUBLE_EQ(sm.playSound("boost", 0.4)->gain(), 0.5 * 1.5 * 0.4);
}

// Headless the "ended" notice comes from the length alone, on the first frame whose time
// reaches it; a stop never sends it, looping sounds never end, pause holds the time.
TEST(SoundManager, EndedTimingHeadlessAndNoEndedOnStop) {
  struct Case {
    double lengthMs, startMs;
    int endFrame;
  };
  const Case cases[] = {{1000, 0, 60}, {1001, 0, 61}, {16, 0, 1}, {0, 0, 1}, {500, 250, 15}};
  for (const Case& c : cases) {
    SoundManager sm;
    sm.addSound("chime", timed("chime", c.lengthMs));
    Hearer h;
    auto inst = sm.getSound("chime")->createInstance();
    inst->addEventListener(engine::SoundInstance::kEnded, &h, &Hearer::onEnded);
    inst->play(c.startMs);
    int frame = 0;
    while (h.ended == 0 && frame < 200) {
      sm.advance(kFrame);
      ++frame;
    }
    EXPECT_EQ(frame, c.endFrame) << c.lengthMs << " from " << c.startMs;
    EXPECT_FALSE(inst->isPlaying());
  }

  SoundManager sm;
  sm.addSound("fx", timed("fx", 100));
  SoundOptions loop;
  loop.loops = true;
  sm.addSound("storm_duration", timed("storm_duration", 100), loop);
  Hearer stopped, looped, paused;
  auto a = sm.playSound("fx");
  a->addEventListener("ended", &stopped, &Hearer::onEnded);
  auto b = sm.playSound("storm_duration");
  b->addEventListener("ended", &looped, &Hearer::onEnded);
  sm.advance(kFrame);
  sm.stopSound("fx");
  sm.pauseAll();
  auto c = sm.playSound("fx");  // not paused by pauseAll, so resumeAll leaves it alone
  c->addEventListener("ended", &paused, &Hearer::onEnded);
  for (int i = 0; i < 100; ++i) sm.advance(kFrame);
  EXPECT_EQ(stopped.ended, 0);
  EXPECT_EQ(paused.ended, 1);
  EXPECT_TRUE(b->isPaused());
  EXPECT_NEAR(b->positionMs(), 1000.0 / 60, 0.1);
  sm.resumeAll();
  EXPECT_TRUE(b->isPlaying());
  for (int i = 0; i < 100; ++i) sm.advance(kFrame);
  EXPECT_EQ(looped.ended, 0);
  EXPECT_TRUE(sm.isPlaying("storm_duration"));
  sm.stopSound("storm_duration");
  sm.advance(kFrame);
  EXPECT_EQ(looped.ended, 0);
  EXPECT_EQ(sm.activeCount(), 0u);
}

TEST(SoundManager, StopAllStopsPermanentSoundsAndEndedHearersMayPlayOn) {
  SoundManager sm;
  SoundOptions bgm;
  bgm.group = "BGM";
  bgm.permanent = true;
  sm.addSound("bgmIntro", timed("bgm_intro", 50), bgm);
  bgm.loops = true;
  sm.addSound("bgMusic1", timed("Plinkplink_v7", 1000), bgm);
  std::shared_ptr<engine::SoundInstance> music;
  auto intro = sm.playSound("bgmIntro");
  struct Level : engine::Object {
    SoundManager* sm;
    std::shared_ptr<engine::SoundInstance>* music;
    std::shared_ptr<engine::SoundInstance> intro;
    void introEnded() {
      intro->removeAllListeners();
      *music = sm->playSound("bgMusic1");
    }
  } level;
  level.sm = &sm;
  level.music = &music;
  level.intro = intro;
  intro->addEventListener("ended", &level, &Level::introEnded);
  for (int i = 0; i < 3; ++i) sm.advance(kFrame);
  ASSERT_TRUE(music);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_FALSE(intro->hasEventListener("ended"));
  sm.stopAll();
  EXPECT_FALSE(music->isPlaying());
  EXPECT_FALSE(sm.isPlaying("bgMusic1"));
}

TEST(SoundManager, MissingIdAndBrokenWavAreLoggedAndSilent) {
  engine::LogCapture cap;
  Capture out;
  SoundManager sm(&out);
  auto inst = sm.playSound("nope");
  ASSERT_TRUE(inst);
  EXPECT_FALSE(inst->isPlaying());
  EXPECT_TRUE(cap.contains("audio: no sound 'nope'"));
  SoundSource broken;
  broken.name = "thunder";
  broken.wav = std::make_shared<std::vector<uint8_t>>(std::vector<uint8_t>{'R', 'I', 'F', 'F', 1});
  sm.addSound("thunder", broken);
  Hearer h;
  sm.playSound("thunder")->addEventListener("ended", &h, &Hearer::onEnded);
  sm.advance(kFrame);
  EXPECT_TRUE(cap.contains("audio: sound 'thunder' is not a readable WAV"));
  EXPECT_EQ(h.ended, 1);
  for (int16_t s : out.last) EXPECT_EQ(s, 0);
}

// Through the whole path with an output: gains above 1 reach the mix, the pan splits the
// channels, and the sum clips at full scale.
TEST(SoundManager, MixStageGainAbove1PanAndClipping) {
  Capture out;
  SoundManager sm(&out);
  SoundSource quiet;
  quiet.name = "quiet";
  quiet.wav = constantWav(200, 0.25);
  sm.addSound("quiet", quiet, SoundOptions{"SFX", false, false, true});
  sm.group("SFX").setVolume(1.5);
  auto a = sm.playSound("quiet", 1.0, 0.5);
  sm.advance(kFrame);
  ASSERT_EQ(out.last.size(), 735u * 2);
  EXPECT_NEAR(out.last[0] / 32767.0, 0.25 * 1.5 * 0.5, 1e-3);  // left, faded by the pan
  EXPECT_NEAR(out.last[1] / 32767.0, 0.25 * 1.5, 1e-3);        // right
  a->setPan(0);
  for (int i = 0; i < 3; ++i) sm.playSound("quiet", 1.0);
  sm.advance(kFrame);
  // 4 x 0.375 = 1.5 clips to full scale.
  EXPECT_EQ(out.last[0], 32767);
  EXPECT_EQ(out.last[1], 32767);
}

// Sounds stay 16-bit and keep their channels; another rate is converted to the mix rate with
// its length and level.
TEST(SoundData, DecodesToTheMixRateIn16Bit) {
  auto wav = constantWav(100, 0.5, 22050);
  auto d = engine::decodeWav(wav->data(), wav->size(), "tone");
  EXPECT_EQ(d->channels, 1);
  EXPECT_NEAR(double(d->frames()), 4410, 2);
  for (size_t i : {size_t(0), size_t(2000), size_t(d->samples.size() - 1)})
    EXPECT_EQ(d->samples[i], 16384) << i;
  auto same = constantWav(10, -0.25);
  auto e = engine::decodeWav(same->data(), same->size(), "same");
  EXPECT_EQ(e->frames(), 441);
  EXPECT_EQ(e->samples[100], -8192);
  engine::LogCapture log;
  auto bad = engine::decodeWav(wav->data(), 30, "cut");
  EXPECT_EQ(bad->frames(), 0);
  EXPECT_TRUE(log.contains("'cut' is not a readable WAV"));
}

TEST(Mixer, LoopingVoiceWrapsAndOnceVoiceStops) {
  const int16_t k1 = 3000, k2 = 6000, k3 = 9000;
  engine::SoundData d;
  d.channels = 2;
  d.samples = {k1, -k1, k2, -k2, k3, -k3};
  engine::Mixer m;
  std::vector<int16_t> out(10);
  engine::MixVoice v{&d, 1, true, 1, 1};
  m.mix({&v, 1}, 5, out.data());
  EXPECT_EQ(out, (std::vector<int16_t>{k2, -k2, k3, -k3, k1, -k1, k2, -k2, k3, -k3}));
  v.loop = false;
  m.mix({&v, 1}, 5, out.data());
  EXPECT_EQ(out, (std::vector<int16_t>{k2, -k2, k3, -k3, 0, 0, 0, 0, 0, 0}));
  // A mono sound goes to both sides, each with its own gain; the sum clips at full scale.
  engine::SoundData mono;
  mono.samples = {k1, k2, 30000};
  engine::MixVoice voices[] = {{&mono, 0, false, 1.0f, 0.5f}, {&mono, 0, false, 0.5f, 0.0f}};
  m.mix(voices, 4, out.data());
  EXPECT_EQ(std::vector<int16_t>(out.begin(), out.begin() + 8),
            (std::vector<int16_t>{4500, 1500, 9000, 3000, 32767, 15000, 0, 0}));
}

// The device output under SDL's dummy driver (as the test script sets): it opens, takes the
// mixed blocks and closes cleanly; where no device opens at all, it answers null with a line.
TEST(MixerDeviceOutput, OpensOrFallsBackToSilence) {
  engine::LogCapture cap;
  auto dev = engine::MixerDeviceOutput::open();
  if (!dev) {
    EXPECT_TRUE(cap.contains("sounds play silently"));
    return;
  }
  SoundManager sm(dev.get());
  SoundSource s;
  s.name = "tone";
  s.wav = constantWav(100, 0.5);
  sm.addSound("tone", s);
  Hearer h;
  sm.playSound("tone")->addEventListener("ended", &h, &Hearer::onEnded);
  for (int i = 0; i < 6; ++i) sm.advance(kFrame);
  EXPECT_EQ(h.ended, 1);
}

// A loaded asset of the asset manager plays with its own length and bytes; a missing one is
// silent and ends at once.
TEST(SoundManager, SoundsFromTheAssetManager) {
  const std::string path = ::testing::TempDir() + "goal_chimes.wav";
  {
    auto bytes = constantWav(50, 0.5);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes->data()), std::streamsize(bytes->size()));
  }
  auto asset = std::make_shared<engine::SoundAsset>();
  std::string error;
  ASSERT_TRUE(engine::readSoundAsset(path, *asset, error)) << error;
  asset->name = "goal_chimes";
  Capture out;
  SoundManager sm(&out);
  sm.addSound("goal_chimes", SoundSource::fromAsset(asset, "goal_chimes"));
  sm.addSound("gone", SoundSource::fromAsset(nullptr, "gone"));
  Hearer chimes, gone;
  sm.playSound("goal_chimes")->addEventListener("ended", &chimes, &Hearer::onEnded);
  sm.playSound("gone")->addEventListener("ended", &gone, &Hearer::onEnded);
  sm.advance(kFrame);
  EXPECT_EQ(gone.ended, 1);
  EXPECT_EQ(chimes.ended, 0);
  EXPECT_NEAR(out.last[0] / 32767.0, 0.5, 1e-3);
  sm.advance(kFrame);
  sm.advance(kFrame);
  EXPECT_EQ(chimes.ended, 1);  // 50 ms: the third frame
  std::remove(path.c_str());
}
