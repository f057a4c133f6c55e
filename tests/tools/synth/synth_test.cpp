// The synthesiser: note names, recipe checks that stop the build at a broken recipe, looping
// on a circle, one-shot trimming, determinism and the WAV round trip.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "Recipe.h"
#include "Render.h"
#include "Wav.h"

namespace {

using synth::parseRecipe;
using synth::RecipeError;

TEST(Synth, NoteNamesGiveEqualTemperedPitches) {
  const struct {
    const char* name;
    double hz;
  } cases[] = {{"A4", 440.0},    {"A5", 880.0},    {"C4", 261.626}, {"F#5", 739.989},
               {"Bb3", 233.082}, {"C#6", 1108.73}, {"E2", 82.407}};
  for (const auto& c : cases) EXPECT_NEAR(synth::noteFrequency(c.name), c.hz, 0.01) << c.name;
  for (const char* bad : {"H4", "C", "C#", "Cx4", "C10", "a4", ""})
    EXPECT_THROW(synth::noteFrequency(bad), RecipeError) << bad;
}

// A broken recipe is refused with a message that names what is wrong, never rendered.
TEST(Synth, BrokenRecipesAreRefusedWithTheirFault) {
  const struct {
    const char* json;
    const char* fault;
  } cases[] = {
      {R"({"tracks": [{"voice": {"osc": [{"wave": "sine"}]}}]})", "length"},
      {R"({"length": 1, "tracks": [{"voice": {"osc": [{"wave": "sinus"}]}}]})", "sinus"},
      {R"({"length": 1, "tracks": [{"voice": "lead"}]})", "unknown voice \"lead\""},
      {R"({"length": 1, "tracks": [{"voice": {"osc": [{"wave": "sine"}]}, "notes": ["verse"]}]})",
       "unknown pattern \"verse\""},
      {R"({"length": 1, "tracks": [{"voice": {"osc": [{"wave": "sine"}]}, "notes": "C4:x"}]})",
       "bad note \"C4:x\""},
      {R"({"length": 1, "tracks": [{"voice": {"osc": []}}]})", "osc"},
      {R"({"length": 1, "tracks": []})", "tracks"},
      {R"({"length": 1, "tracks": [{"voice": {"osc": [{"wave": "sine"}]}}],
           "fx": [{"type": "echo", "feedback": 1.2}]})",
       "feedback"},
      {R"({"kind": "music", "bpm": 120, "bars": 1,
           "tracks": [{"voice": {"osc": [{"wave": "sine"}]}, "notes": "C4:16 D4:1"}]})",
       "past the last bar"},
      {R"({"length": 1, "tracks": [{"voice": {"osc": [{"wave": "sine"}],
           "pitch": [[0.5, 1], [0.2, 0]]}}]})",
       "curve times must rise"},
      {"{not json", "not valid JSON"},
  };
  for (const auto& c : cases) {
    try {
      parseRecipe("broken", c.json);
      ADD_FAILURE() << "accepted: " << c.json;
    } catch (const RecipeError& e) {
      EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos)
          << "message \"" << e.what() << "\" does not name " << c.fault;
    }
  }
}

TEST(Synth, PatternsRepeatAndTransposeOnTheBeat) {
  auto r = parseRecipe("tune", R"({"kind": "music", "bpm": 120, "bars": 2,
      "patterns": {"p": "C4:4 r:4 E4:8"},
      "tracks": [{"voice": {"osc": [{"wave": "sine"}], "legato": 0.5}, "notes": ["p", "p^12"]}]})");
  ASSERT_EQ(r.tracks.size(), 1u);
  const auto& ev = r.tracks[0].events;
  ASSERT_EQ(ev.size(), 4u);
  EXPECT_DOUBLE_EQ(r.length, 4.0);  // two bars of four beats at 120 bpm
  EXPECT_DOUBLE_EQ(ev[1].time, 1.0);
  EXPECT_DOUBLE_EQ(ev[1].dur, 0.5);  // half of eight sixteenths
  EXPECT_DOUBLE_EQ(ev[2].time, 2.0);
  EXPECT_NEAR(ev[2].freq, 2 * synth::noteFrequency("C4"), 1e-9);
}

// A note that rings past the end of a loop goes on at its start, so the loop has no seam.
TEST(Synth, LoopsCarryRingingNotesRoundToTheirStart) {
  const char* recipe = R"({"loop": %s, "length": 1,
      "tracks": [{"voice": {"osc": [{"wave": "sine"}], "env": {"a": 0.01, "d": 0.4, "s": 0}},
                  "note": "A4", "at": 0.8}]})";
  char text[512];
  std::snprintf(text, sizeof text, recipe, "true");
  synth::Audio looped = synth::render(parseRecipe("ring", text));
  ASSERT_EQ(looped.frames(), static_cast<size_t>(synth::kRate));
  double early = 0;
  for (size_t i = 0; i < synth::kRate / 10; ++i)
    early = std::max(early, std::abs(double(looped.samples[i])));
  EXPECT_GT(early, 0.05) << "the ring did not come round";
  // The join continues the wave: its step is no bigger than the steps beside it.
  double join = std::abs(looped.samples.front() - looped.samples.back());
  double beside = std::abs(looped.samples[1] - looped.samples[0]);
  EXPECT_LT(join, 2 * beside + 1e-3);

  std::snprintf(text, sizeof text, recipe, "false");
  synth::Audio once = synth::render(parseRecipe("ring", text));
  // A one-shot drops its silent start, stops after the ring and fades at both ends.
  EXPECT_LT(once.frames(), static_cast<size_t>(0.5 * synth::kRate));
  EXPECT_EQ(once.samples.front(), 0.0f);
  EXPECT_EQ(once.samples.back(), 0.0f);
}

TEST(Synth, RenderingIsDeterministicAndSeededByName) {
  const char* noise = R"({"length": 0.2, "tracks": [{"voice": {"osc": [{"wave": "noise"}],
      "env": {"a": 0.01, "d": 0.1, "s": 0.5}}, "dur": 0.15}]})";
  synth::Audio a = synth::render(parseRecipe("hiss", noise));
  synth::Audio b = synth::render(parseRecipe("hiss", noise));
  synth::Audio c = synth::render(parseRecipe("other", noise));
  EXPECT_EQ(a.samples, b.samples);
  EXPECT_NE(a.samples, c.samples);
}

// Whatever a recipe's own gains, an effect leaves at the common peak, or, if it is dense enough
// to be louder than a click at that peak, at the common loudness.
TEST(Synth, EffectsAreNormalisedToOnePeakOrOneLoudness) {
  auto measure = [](const std::string& voice, const char* gain, double& peak, double& loudest) {
    std::string text = std::string(R"({"length": 0.5, "tracks": [{"gain": )") + gain +
                       R"(, "dur": 0.3, "note": "A3", "voice": )" + voice + "}]}";
    synth::Audio a = synth::render(parseRecipe("tone", text));
    peak = loudest = 0;
    for (float v : a.samples) peak = std::max(peak, double(std::abs(v)));
    const size_t win = synth::kRate / 20;
    for (size_t from = 0; from + win <= a.frames(); from += win / 5) {
      double sum = 0;
      for (size_t i = from; i < from + win; ++i) sum += double(a.samples[i]) * a.samples[i];
      loudest = std::max(loudest, std::sqrt(sum / win));
    }
  };
  const std::string click =
      R"({"osc": [{"wave": "sine"}], "env": {"a": 0.001, "d": 0.004, "s": 0}})";
  const std::string tone = R"({"osc": [{"wave": "sine"}], "env": {"a": 0.01, "d": 0.1, "s": 1}})";
  for (const char* gain : {"0.01", "5"}) {
    double peak, loudest;
    measure(click, gain, peak, loudest);
    EXPECT_NEAR(peak, synth::kEffectPeak, 0.01) << "click at gain " << gain;
    measure(tone, gain, peak, loudest);
    EXPECT_NEAR(loudest, synth::kEffectLoudness, 0.01) << "tone at gain " << gain;
    EXPECT_LT(peak, synth::kEffectPeak);
  }
}

TEST(Synth, WavFilesRoundTripAndBadFilesAreRefused) {
  const auto dir = std::filesystem::temp_directory_path() / "plink_synth_test";
  std::filesystem::create_directories(dir);
  synth::Audio stereo;
  stereo.channels = 2;
  stereo.samples = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 0.25f};
  std::string error;
  ASSERT_TRUE(synth::writeWav((dir / "a.wav").string(), stereo, error)) << error;
  synth::Audio back;
  ASSERT_TRUE(synth::readWav((dir / "a.wav").string(), back, error)) << error;
  EXPECT_EQ(back.channels, 2);
  ASSERT_EQ(back.samples.size(), stereo.samples.size());
  for (size_t i = 0; i < back.samples.size(); ++i)
    EXPECT_NEAR(back.samples[i], stereo.samples[i], 1.0 / 32767);

  std::ofstream(dir / "junk.wav") << "RIFF....WAVEnothing here";
  EXPECT_FALSE(synth::readWav((dir / "junk.wav").string(), back, error));
  EXPECT_NE(error.find("junk.wav"), std::string::npos);
  EXPECT_FALSE(synth::readWav((dir / "missing.wav").string(), back, error));
  EXPECT_FALSE(synth::writeWav((dir / "no" / "such" / "dir.wav").string(), stereo, error));
  std::filesystem::remove_all(dir);
}

}  // namespace
