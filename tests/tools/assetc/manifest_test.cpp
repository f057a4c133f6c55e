/*
 * Tests how the asset manifest is parsed and what the build derives from it. Manifest::parse turns
 * lines into entries, and a line's meaning depends on those above it: an @atlas or @standalone
 * line places the textures that follow, and a skeleton line owns the armatures after it. Bad lines
 * become messages while parsing goes on, so the tests look at both errors and entries. The last
 * test passes a parsed manifest to cmakeInputs with real files on disk.
 */
#include "tools/assetc/Manifest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tools/assetc/Inputs.h"

namespace assetc {
namespace {

TEST(Manifest, ReadsKindsAtlasesAndQuotedNames) {
  Manifest m = Manifest::parse(
      "# comment\n"
      "font f face=/x.ttf size=40 outline=2\n"
      "@atlas a-0\n"
      "texture t1 10x20\n"
      "@standalone\n"
      "texture \"tower body\" 100x300 source=\"art/the tower.svg\"\n"
      "sound s1 250\n"
      "sound s2\n"
      "skeleton sk\n"
      "armature arm1\n"
      "particles p texture=t1\n");
  ASSERT_TRUE(m.errors.empty()) << m.errors.front();
  // The comment and the two @ lines make no entries: one font, two textures, two sounds, a
  // skeleton, an armature and a particles line give 8.
  ASSERT_EQ(m.entries.size(), 8u);
  const Entry* t1 = m.find(Kind::Texture, "t1");
  ASSERT_NE(t1, nullptr);
  EXPECT_EQ(t1->atlas, "a-0");
  EXPECT_EQ(t1->width, 10);
  EXPECT_EQ(t1->height, 20);
  const Entry* tower = m.find(Kind::Texture, "tower body");
  ASSERT_NE(tower, nullptr);
  // @standalone ends the atlas opened above it, which leaves the atlas name empty; texturesOf("")
  // below finds the texture by that same empty name.
  EXPECT_EQ(tower->atlas, "");
  EXPECT_EQ(tower->param("source"), "art/the tower.svg");
  EXPECT_EQ(m.find(Kind::Sound, "s1")->lengthMs, 250);
  // A sound line without a length gets 300.
  EXPECT_EQ(m.find(Kind::Sound, "s2")->lengthMs, 300);
  EXPECT_EQ(m.find(Kind::Armature, "arm1")->skeleton, "sk");
  EXPECT_EQ(m.find(Kind::Font, "f")->param("outline"), "2");
  EXPECT_EQ(m.atlases(), std::vector<std::string>{"a-0"});
  EXPECT_EQ(m.texturesOf("").size(), 1u);
}

TEST(Manifest, ReportsEachBadLineWithItsNumberAndKeepsTheRest) {
  struct Case {
    const char* line;
    const char* fragment;
  };
  const Case cases[] = {
      {"texture t 0x10", "bad size"},
      {"texture t 10", "bad size"},
      {"texture t 5000x10", "bad size"},
      {"texture t", "needs a size"},
      {"picture t 10x10", "unknown kind"},
      {"font f size=3", "needs face= and size="},
      {"particles p", "needs texture="},
      {"armature a", "before any skeleton"},
      {"sound s loud", "bad length"},
      {"texture \"open 10x10", "unterminated quote"},
      {"texture", "without a name"},
      {"@atlas", "@atlas takes one name"},
      {"texture t 10x10 extra", "unexpected word"},
  };
  for (const Case& c : cases) {
    Manifest m = Manifest::parse(std::string("texture good 4x4\n") + c.line + "\n", "m");
    ASSERT_EQ(m.errors.size(), 1u) << c.line;
    EXPECT_NE(m.errors[0].find("m:2: "), std::string::npos) << m.errors[0];
    EXPECT_NE(m.errors[0].find(c.fragment), std::string::npos) << c.line << " -> " << m.errors[0];
    EXPECT_NE(m.find(Kind::Texture, "good"), nullptr);
  }
}

TEST(Manifest, ANameTwiceInOneKindIsAnErrorButKindsAreSeparate) {
  Manifest m = Manifest::parse(
      "@atlas a\ntexture x 4x4\n@atlas b\ntexture x 4x4\nsound x\n"
      "skeleton s1\narmature x\nskeleton s2\narmature x\narmature x\n");
  ASSERT_EQ(m.errors.size(), 2u);
  EXPECT_NE(m.errors[0].find("texture x is listed twice (first on line 2)"), std::string::npos);
  EXPECT_NE(m.errors[1].find("armature x is listed twice (first on line 9)"), std::string::npos);
  EXPECT_NE(m.find(Kind::Sound, "x"), nullptr);
  EXPECT_EQ(m.of(Kind::Armature).size(), 2u);
}

TEST(Manifest, AMissingFileIsOneError) {
  Manifest m = Manifest::load("/nonexistent/manifest");
  ASSERT_EQ(m.errors.size(), 1u);
  EXPECT_NE(m.errors[0].find("cannot read"), std::string::npos);
}

// The build learns each step's inputs from the compiler's own reading of the manifest: the
// atlases in order, the art that exists (named, given as source=, quoted, or a palette table)
// per atlas and for the standalone textures, and the fonts' files.
TEST(Manifest, TheBuildsInputsComeFromTheParsedManifest) {
  namespace fs = std::filesystem;
  const fs::path src = fs::path(::testing::TempDir()) / "manifest_inputs_src";
  fs::remove_all(src);
  fs::create_directories(src / "art" / "elsewhere");
  // No ghost.svg is made, although the manifest below lists a ghost texture; its art must
  // therefore be absent from the output.
  for (const char* f : {"art/hero.svg", "art/back drop.svg", "art/elsewhere/coin.svg",
                        "art/rig.svg", "art/colours.txt"})
    std::ofstream(src / f) << "x";
  Manifest m = Manifest::parse(
      "font f face=/fonts/F.ttf size=20 licence=doc/copyright\n"
      "@atlas elements_b\n"
      "texture hero 10x10\n"
      "texture ghost 10x10\n"
      "texture coin 4x4 source=art/elsewhere/coin.svg\n"
      "@atlas elements_a\n"
      "texture knight 8x8 source=art/rig.svg palette=art/colours.txt:knight\n"
      "@standalone\n"
      "texture \"back drop\" 20x10\n"
      "native plate 4x4\n");
  ASSERT_TRUE(m.errors.empty()) << m.errors[0];
  // Joining an empty path adds the trailing separator, so the expected strings can append
  // "art/..." directly.
  const std::string s = (src / "").string();
  const std::string text = cmakeInputs(m, Paths{src.string(), "", ""});
  // Atlases come in manifest order, not sorted: elements_b stays ahead of elements_a. The
  // semicolons make the value a CMake list, and the [=[ ]=] brackets keep CMake from interpreting
  // its content, such as the space in "back drop.svg".
  EXPECT_NE(text.find("set(ASSETC_ATLASES [=[elements_b;elements_a]=])"), std::string::npos)
      << text;
  // hero has no source= and is found as art/hero.svg by its name; coin is found through its
  // source=.
  EXPECT_NE(text.find("set(ASSETC_ART_elements_b [=[" + s + "art/hero.svg;" + s +
                      "art/elsewhere/coin.svg]=])"),
            std::string::npos)
      << text;
  // The palette's file is an input too, without the ":knight" that picks its row.
  EXPECT_NE(
      text.find("set(ASSETC_ART_elements_a [=[" + s + "art/rig.svg;" + s + "art/colours.txt]=])"),
      std::string::npos)
      << text;
  EXPECT_NE(text.find("set(ASSETC_ART_standalone [=[" + s + "art/back drop.svg]=])"),
            std::string::npos)
      << text;
  // An absolute face path is left as it is, while the relative licence= path gets the source
  // folder in front.
  EXPECT_NE(text.find("set(ASSETC_FONT_FILES [=[/fonts/F.ttf;" + s + "doc/copyright]=])"),
            std::string::npos)
      << text;
  fs::remove_all(src);
}

}  // namespace
}  // namespace assetc
