/*
 * Checks the asset build at two levels. One test reads the bundle already built for the game and
 * holds it against the game's manifest. The others run the build steps on a small manifest in a
 * temporary folder, from sources written under src to results under disk and gen, and then ask
 * checkBundle() what is wrong or still a placeholder. Steps report through Messages, and their
 * lines are joined into one string so that a test can search it or show it on failure.
 */
#include "tools/assetc/Bundle.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "tools/assetc/Image.h"
#include "tools/assetc/Wav.h"

// librsvg and fontconfig keep process-wide caches that are never freed.
extern "C" const char* __lsan_default_suppressions() {
  // LeakSanitizer finds this function by its unmangled name and skips leaks whose stack matches
  // one of these patterns, one to a line.
  return "leak:libfontconfig\nleak:libpango\nleak:libglib\nleak:librsvg\nleak:libgobject\n"
         "leak:libcairo\nleak:libharfbuzz\nleak:libgio\n";
}

namespace fs = std::filesystem;

namespace assetc {
namespace {

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (auto& l : lines) out += l + "\n";
  return out;
}

// Makes the parent folders first, so a test can put a file where no step has written yet. Binary
// mode keeps the bytes as given.
void writeText(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// The bundle that the build made from the game's own manifest: every name is there exactly
// once, and nothing is a placeholder any more (one that comes back is listed by name).
TEST(Bundle, TheGamesBundleAgreesWithItsManifest) {
  Manifest m = Manifest::load(PLINK_SOURCE_DIR "/assets/manifest");
  ASSERT_TRUE(m.errors.empty()) << joined(m.errors);
  // The generated sources sit beside the disk folder, so their path is derived from its parent.
  Paths p{PLINK_SOURCE_DIR "/assets/src", PLINK_ASSET_DISK_DIR,
          fs::path(PLINK_ASSET_DISK_DIR).parent_path().string() + "/gen"};
  CheckReport r = checkBundle(m, p);
  // Not an ASSERT, so the placeholders are still listed when the check finds errors.
  EXPECT_TRUE(r.errors.empty()) << joined(r.errors);
  std::map<std::string, std::vector<std::string>> byKind;
  for (auto& ph : r.placeholders) byKind[ph.kind].push_back(ph.name);
  std::printf("placeholders left: %zu\n", r.placeholders.size());
  for (auto& [kind, names] : byKind) {
    std::printf("  %s (%zu):", kind.c_str(), names.size());
    for (auto& n : names) std::printf(" \"%s\"", n.c_str());
    std::printf("\n");
  }
  // Every screen is drawn from its own art and every sound from its recipe.
  EXPECT_TRUE(r.placeholders.empty());
  // These two counts are fixed here and must be changed along with the game's sounds and fonts;
  // the armatures are counted from the manifest instead.
  EXPECT_EQ(r.produced["sound"], 60);
  EXPECT_EQ(r.produced["font"], 5);
  EXPECT_EQ(r.produced["armature"], int(m.of(Kind::Armature).size()));
}

// A small project of its own for each test: a manifest text, one piece of art and empty output
// folders. A test may change the text or the sources before it calls a step.
class BundleSteps : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep tests that run at the same time out of each other's
    // folders.
    root = fs::temp_directory_path() /
           ("assetc_test_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    paths = {(root / "src").string(), (root / "disk").string(), (root / "gen").string()};
    fs::create_directories(root / "src" / "art");
    // The only art in the project. It is 12 by 10 while the manifest says 40 by 40, so a test can
    // tell which size was used; the other textures have no art and get placeholders.
    writeText(root / "src/art/hero.svg",
              "<svg xmlns='http://www.w3.org/2000/svg' width='12' height='10'>"
              "<rect width='12' height='10' fill='#ff0000'/></svg>");
    manifestText =
        "font f face=/usr/share/fonts/truetype/lato/Lato-Black.ttf size=20 "
        "licence=/usr/share/doc/fonts-lato/copyright\n"
        "object credits\n"
        "skeleton sk\narmature a1\narmature a2\n"
        "particles p texture=spark\n"
        "native logo 30x20\n"
        "sound beep 100\n"
        "@atlas one-0\ntexture hero 40x40\ntexture spark 8x8\n"
        "@standalone\ntexture \"back drop\" 64x32\n";
  }
  void TearDown() override { fs::remove_all(root); }

  // Parsed afresh at each call, so an edit of manifestText takes effect at the next step.
  Manifest manifest() const {
    Manifest m = Manifest::parse(manifestText);
    EXPECT_TRUE(m.errors.empty()) << joined(m.errors);
    return m;
  }
  // Runs the steps in one fixed order. A failed ASSERT here leaves this helper only; the calling
  // test goes on.
  void buildAll() {
    Manifest m = manifest();
    Messages msg;
    ASSERT_TRUE(buildAtlas(m, paths, "one-0", msg)) << joined(msg.lines);
    ASSERT_TRUE(buildStandalone(m, paths, msg)) << joined(msg.lines);
    ASSERT_TRUE(buildFonts(m, paths, msg)) << joined(msg.lines);
    ASSERT_TRUE(buildData(m, paths, msg)) << joined(msg.lines);
    ASSERT_TRUE(buildNative(m, paths, msg)) << joined(msg.lines);
    ASSERT_TRUE(fillSounds(m, paths, msg)) << joined(msg.lines);
  }
  std::string errorsOfCheck() { return joined(checkBundle(manifest(), paths).errors); }

  fs::path root;
  Paths paths;
  std::string manifestText;
};

TEST_F(BundleSteps, BuildsEveryPartAndListsThePlaceholders) {
  buildAll();
  CheckReport r = checkBundle(manifest(), paths);
  EXPECT_TRUE(r.errors.empty()) << joined(r.errors);
  std::vector<std::string> ph;
  for (auto& p : r.placeholders) ph.push_back(p.kind + " " + p.name);
  // The order counts as well as the content. The armatures do not appear on their own: their
  // skeleton stands for them. The texture hero is absent because it has art.
  EXPECT_EQ(ph, (std::vector<std::string>{"skeleton sk", "particles p", "native logo", "sound beep",
                                          "texture spark", "texture back drop"}));

  // The art is used at its own size; placeholders take the manifest's size.
  auto atlas = nlohmann::json::parse(std::ifstream(root / "disk/atlases/one-0.json"));
  EXPECT_EQ(atlas["frames"]["hero"]["frame"]["w"], 12);
  EXPECT_EQ(atlas["frames"]["spark"]["frame"]["w"], 8);
  auto page = readPng((root / "disk/atlases/one-0.png").string());
  ASSERT_TRUE(page);
  // Frame positions are on the page, so a point inside the picture is the frame's corner plus an
  // offset. Five in and five down is well within 12 by 10, and must be the art's pure red.
  int hx = atlas["frames"]["hero"]["frame"]["x"], hy = atlas["frames"]["hero"]["frame"]["y"];
  EXPECT_EQ(page->at(hx + 5, hy + 5)[0], 255);
  EXPECT_EQ(page->at(hx + 5, hy + 5)[1], 0);
  auto drop = readPng((root / "disk/textures/back drop.png").string());
  ASSERT_TRUE(drop);
  EXPECT_EQ(drop->width, 64);
  EXPECT_EQ(drop->height, 32);

  auto skeleton = nlohmann::json::parse(std::ifstream(root / "disk/data/sk.json"));
  // With no drawn parts, the skeleton gets one armature for each manifest line, in the manifest's
  // order.
  EXPECT_EQ(skeleton["armatures"].size(), 2u);
  EXPECT_EQ(skeleton["armatures"][1]["name"], "a2");
  auto credits = nlohmann::json::parse(std::ifstream(root / "disk/data/credits.json"));
  EXPECT_EQ(credits["fonts"][0]["font"], "f");
  EXPECT_NE(credits["fonts"][0]["licence"].get<std::string>().find("Open Font License"),
            std::string::npos);
  auto particles = nlohmann::json::parse(std::ifstream(root / "disk/particles/p.json"));
  EXPECT_EQ(particles["texture"], "spark");
  // Native pictures end up as C++ source, so the test looks for the table entry in the generated
  // text, with the manifest's 30 by 20.
  std::ifstream gen(root / "gen/BuiltinPictures.cpp");
  std::string genText((std::istreambuf_iterator<char>(gen)), {});
  EXPECT_NE(genText.find("{\"logo\", kPicture0, sizeof(kPicture0), 30, 20, true}"),
            std::string::npos);
  EXPECT_TRUE(isPlaceholderWav((root / "disk/sounds/beep.wav").string()));
}

TEST_F(BundleSteps, TheCreditsJoinTheGameLinesToTheFontsCopyrightAndLicence) {
  writeText(root / "src/credits.json",
            R"({"lines": ["The game", "Fonts"], "licenceNames": {"OFL-1.1": "Open"}})");
  Manifest m = manifest();
  Messages msg;
  // The font step alone writes the credits, so no other step is needed; the game's lines must be
  // in place before it runs.
  ASSERT_TRUE(buildFonts(m, paths, msg)) << joined(msg.lines);
  auto credits = nlohmann::json::parse(std::ifstream(root / "disk/data/credits.json"));
  EXPECT_EQ(credits["lines"], nlohmann::json::parse(R"(["The game", "Fonts"])"));
  EXPECT_EQ(credits["licenceNames"]["OFL-1.1"], "Open");
  const auto& font = credits["fonts"][0];
  EXPECT_EQ(font["licenceId"], "OFL-1.1") << "the upstream stanza's licence, not the packaging's";
  EXPECT_NE(font["copyright"].get<std::string>().find("Dziedzic"), std::string::npos);

  // An unclosed array: the step has to fail rather than write credits without the game's lines.
  writeText(root / "src/credits.json", "[1, 2");
  // A new Messages, so that the line searched for can only come from this second call.
  Messages broken;
  EXPECT_FALSE(buildFonts(m, paths, broken));
  EXPECT_NE(joined(broken.lines).find("credits.json is not a JSON object"), std::string::npos);
}

TEST_F(BundleSteps, ARealSoundIsKeptAndNoLongerCountsAsAPlaceholder) {
  // Put there before the build, so the sound step meets an existing file. The bytes need not be
  // playable: the test asks only that they stay as they are.
  writeText(root / "disk/sounds/beep.wav", "RIFF....WAVEfmt a real recording");
  buildAll();
  std::ifstream in(root / "disk/sounds/beep.wav");
  std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(text, "RIFF....WAVEfmt a real recording");
  // The loop's reference to a member keeps the whole returned report alive until the loop ends.
  for (auto& p : checkBundle(manifest(), paths).placeholders) EXPECT_NE(p.name, "beep");
}

TEST_F(BundleSteps, DisagreementsBetweenManifestAndBundleAreErrors) {
  buildAll();
  // Shows that the check is silent on a good build, so the errors below come from the spoiling.
  ASSERT_EQ(errorsOfCheck(), "");
  // One way to damage a good bundle and a part of the error it must bring.
  struct Case {
    const char* what;
    std::function<void()> spoil;
    const char* fragment;
  };
  const Case cases[] = {
      {"a texture in an atlas and standalone",
       [&] {
         // hero is already in the atlas one-0, so a second file of that name makes it produced
         // twice.
         fs::copy_file(root / "disk/textures/back drop.png", root / "disk/textures/hero.png");
       },
       "texture 'hero' is produced 2 times (atlas one-0, textures/)"},
      {"a sound the manifest does not list",
       [&] { writeText(root / "disk/sounds/stray.wav", "x"); },
       "sound 'stray' is in the bundle (sounds/) but not in the manifest"},
      {"art without a manifest line", [&] { writeText(root / "src/art/orphan.svg", "<svg/>"); },
       "art/orphan.svg has no texture line in the manifest"},
      {"a missing font", [&] { fs::remove(root / "disk/fonts/f.fnt"); },
       "font 'f' is in the manifest but not in the bundle"},
      {"a font page gone", [&] { fs::remove(root / "disk/fonts/f.png"); },
       "font f has no page image"},
      {"an armature missing from the skeleton data",
       [&] { writeText(root / "disk/data/sk.json", R"({"armatures":[{"name":"a1"}]})"); },
       "armature 'a2' is in the manifest but not in the bundle"},
      {"a damaged atlas description",
       [&] { writeText(root / "disk/atlases/one-0.json", "{not json"); },
       "one-0.json: not an atlas description"},
  };
  for (const Case& c : cases) {
    // Each case starts from a new build. The orphan art lies outside the disk folder and has to be
    // removed by itself; removing a file that is not there is no error.
    fs::remove_all(root / "disk");
    fs::remove(root / "src/art/orphan.svg");
    buildAll();
    c.spoil();
    // Only a part of the text is looked for, since one kind of damage may bring further errors.
    EXPECT_NE(errorsOfCheck().find(c.fragment), std::string::npos) << c.what << ":\n"
                                                                   << errorsOfCheck();
  }
}

TEST_F(BundleSteps, BrokenArtFailsItsStepNamingTheFile) {
  // Replaces the good art with a tag that is never closed.
  writeText(root / "src/art/hero.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='10'");
  Messages msg;
  EXPECT_FALSE(buildAtlas(manifest(), paths, "one-0", msg));
  EXPECT_NE(joined(msg.lines).find("hero.svg"), std::string::npos) << joined(msg.lines);
}

TEST_F(BundleSteps, AStandaloneTextureDroppedFromTheManifestIsRemoved) {
  buildAll();
  ASSERT_TRUE(fs::exists(root / "disk/textures/back drop.png"));
  // Erases from this line to the end of the text. It is the last line, so only the bare
  // @standalone heading stays; a texture line added after it would go too.
  manifestText.erase(manifestText.find("texture \"back drop\""));
  Messages msg;
  // Running this one step again must delete the old picture, or the check would find a texture the
  // manifest no longer lists.
  ASSERT_TRUE(buildStandalone(manifest(), paths, msg));
  EXPECT_FALSE(fs::exists(root / "disk/textures/back drop.png"));
  EXPECT_EQ(errorsOfCheck(), "");
}

TEST(Placeholder, WavIsAValidShortToneOfTheAskedLength) {
  auto wav = placeholderWav("boost", 300);
  // 44 bytes is the usual size of a plain WAV header, so a larger file has samples too.
  ASSERT_GT(wav.size(), 44u);
  EXPECT_EQ(std::string(wav.data(), 4), "RIFF");
  uint32_t riff = 0;
  // Copied out because the bytes may not be aligned for a 32-bit read. The RIFF size leaves out
  // the tag and the size field itself, 8 bytes together.
  std::memcpy(&riff, wav.data() + 4, 4);
  EXPECT_EQ(riff, wav.size() - 8);
  std::string text(wav.data(), wav.size());
  // Searched for, so the test does not depend on where the chunk starts.
  size_t data = text.find("data");
  ASSERT_NE(data, std::string::npos);
  uint32_t bytes = 0;
  std::memcpy(&bytes, wav.data() + data + 4, 4);
  // 300 ms at 22050 samples a second is 6615 samples, and at two bytes each 13230 bytes.
  EXPECT_EQ(bytes, 22050u * 300 / 1000 * 2);
  // The samples must run to the very end: chunk start, 8 bytes of tag and size, then the data.
  EXPECT_EQ(data + 8 + bytes, wav.size());
}

TEST(Placeholder, TextureHasItsSizeAndIsOpaqueInside) {
  Image img = placeholderImage("elements_icon_price", 96, 40);
  EXPECT_EQ(img.width, 96);
  EXPECT_EQ(img.height, 40);
  EXPECT_GT(img.at(48, 20)[3], 200);
  // Lettering: the card is not one flat colour.
  std::set<uint32_t> colours;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      // The four channels are compared as one number, so a change in alpha alone counts as another
      // colour.
      uint32_t c;
      std::memcpy(&c, img.at(x, y), 4);
      colours.insert(c);
    }
  EXPECT_GT(colours.size(), 10u);
}

}  // namespace
// The parts are split on purpose: a.json brings only the frame rate and b.json only the armature
// a2, so the result is right only if both are merged. No part draws a1.
TEST_F(BundleSteps, SkeletonPartsOfAFolderAreMergedAndTheRestStandIn) {
  fs::create_directories(root / "src/skeletons/sk");
  writeText(
      root / "src/skeletons/sk/b.json",
      R"({"armatures": [{"name": "a2", "bones": [{"name": "root"}, {"name": "arm", "parent": "root"}]}]})");
  writeText(root / "src/skeletons/sk/a.json", R"({"frameRate": 30, "armatures": []})");
  buildAll();
  CheckReport r = checkBundle(manifest(), paths);
  EXPECT_TRUE(r.errors.empty()) << joined(r.errors);
  // One drawn armature is enough to take the skeleton off the list, even with a1 still standing
  // in.
  for (auto& p : r.placeholders) EXPECT_NE(p.kind + " " + p.name, "skeleton sk");
  auto skeleton = nlohmann::json::parse(std::ifstream(root / "disk/data/sk.json"));
  ASSERT_EQ(skeleton["armatures"].size(), 2u);
  EXPECT_EQ(skeleton["frameRate"], 30);
  EXPECT_EQ(skeleton["armatures"][0]["name"], "a2");  // drawn, from the folder
  EXPECT_EQ(skeleton["armatures"][0]["bones"].size(), 2u);
  EXPECT_EQ(skeleton["armatures"][1]["name"], "a1");  // not drawn yet: a stand-in
  EXPECT_EQ(skeleton["armatures"][1]["placeholder"], true);

  // One unreadable part fails the whole step, although the other two are good, and the message
  // names it by folder and file.
  writeText(root / "src/skeletons/sk/c.json", "{ broken");
  Messages msg;
  EXPECT_FALSE(buildData(manifest(), paths, msg));
  EXPECT_NE(joined(msg.lines).find("sk/c.json: not a JSON object"), std::string::npos);
}

}  // namespace assetc
