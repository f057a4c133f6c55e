/*
 * Runs AssetManager on real files, with NullRenderer as the renderer. Tests write a small bundle
 * into a scratch folder, queue that folder with enqueue, load it through loadQueue or through
 * startLoading and repeated advance calls, and then look assets up by name. The same bundle also
 * serves the tests of damaged files, progress notices and loading again from a completion handler.
 * A LogCapture sees what is logged while it exists, so the place where a test creates it decides
 * which lines its checks cover.
 */
#include <nlohmann/json.hpp>
#include "engine/assets/AssetManager.h"

#include "engine/assets/Wav.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Png.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

// Mono 16-bit silence; the length in ms is frames * 1000 / rate, so 4000 frames at 8000 give 500
// ms.
std::vector<uint8_t> wavBytes(int frames, int rate = 8000, bool truncate = false) {
  const std::vector<int16_t> silence(size_t(frames), 0);
  std::vector<uint8_t> out = wav::encode(rate, 1, silence.data(), silence.size());
  // Ten bytes are five samples. The sizes in the header stay as encoded, so the file promises more
  // data than it holds.
  if (truncate) out.resize(out.size() - 10);
  return out;
}

// Gives each test a folder of its own, which exists and is empty when the test body starts. The
// renderer is a fixture member, so it outlives the managers that the test bodies create on it.
class AssetFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep test processes that run at the same time out of each
    // other's folders.
    root = fs::temp_directory_path() /
           ("asset_manager_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that died before TearDown may have left files under the same name; they would be
    // queued too and upset the counts.
    fs::remove_all(root);
    fs::create_directories(root);
  }
  void TearDown() override { fs::remove_all(root); }

  // Parent folders are made first because an ofstream does not create them. Binary mode keeps line
  // ends as given, and the temporary stream closes at the end of the statement, so the file is
  // complete on return.
  void write(const std::string& rel, std::string_view text) {
    fs::create_directories((root / rel).parent_path());
    std::ofstream(root / rel, std::ios::binary).write(text.data(), std::streamsize(text.size()));
  }
  void writeBytes(const std::string& rel, const std::vector<uint8_t>& b) {
    write(rel, std::string_view(reinterpret_cast<const char*>(b.data()), b.size()));
  }
  // Fills the picture with one colour: the given red, with green, blue and alpha at 255. A failed
  // ASSERT leaves only this helper; the test itself runs on, already marked as failed.
  void png(const std::string& rel, int w, int h, uint8_t red = 200) {
    fs::create_directories((root / rel).parent_path());
    std::vector<uint8_t> rgba(size_t(w) * h * 4, 255);
    for (size_t i = 0; i < rgba.size(); i += 4) rgba[i] = red;
    ASSERT_TRUE(writePng((root / rel).string(), w, h, rgba.data()));
  }
  // A small bundle of every kind.
  void makeBundle() {
    png("textures/back drop.png", 6, 4);
    png("atlases/things-0.png", 32, 16);
    // elements_a is a plain 10x8 cut. elements_b is trimmed: its 4x16 pixels belong at (2, 1) in
    // an 8x20 picture, so its stored size and its shown size differ.
    write("atlases/things-0.json", R"({"frames": {
        "elements_a": {"frame": {"x": 1, "y": 2, "w": 10, "h": 8}},
        "elements_b": {"frame": {"x": 12, "y": 0, "w": 4, "h": 16}, "trimmed": true,
                       "spriteSourceSize": {"x": 2, "y": 1, "w": 4, "h": 16},
                       "sourceSize": {"w": 8, "h": 20}}},
      "meta": {"image": "things-0.png", "size": {"w": 32, "h": 16}}})");
    png("fonts/f.png", 16, 16);
    // Character 65 is 'A', the glyph the tests ask for. The page is named without a folder and
    // lies next to the .fnt file.
    write("fonts/f.fnt",
          "info face=\"F\" size=12\ncommon lineHeight=14 base=11 scaleW=16 scaleH=16 pages=1\n"
          "page id=0 file=\"f.png\"\nchars count=1\n"
          "char id=65 x=0 y=0 width=8 height=10 xoffset=0 yoffset=1 xadvance=9 page=0 chnl=15\n");
    writeBytes("sounds/beep.wav", wavBytes(4000));
    write("particles/sparks.json", R"({"maxParticles": 20})");
    write("data/credits.json", R"({"fonts": []})");
  }

  fs::path root;
  NullRenderer renderer;
};

TEST_F(AssetFolder, ServesEveryKindByName) {
  makeBundle();
  AssetManager assets(renderer);
  assets.enqueue(root.string());
  // Eight files are on disk; without things-0.png and f.png, six entries remain.
  EXPECT_EQ(assets.queued(), 6u);  // the two pages load with their atlas and font
  // Created before the load, so that a failure below can print the first logged line.
  LogCapture log;
  assets.loadQueue(nullptr, nullptr);
  EXPECT_EQ(assets.failedFiles(), 0u) << (log.lines().empty() ? "" : log.lines()[0]);

  const TextureRegion* drop = assets.getTexture("back drop");
  ASSERT_NE(drop, nullptr);
  EXPECT_EQ(drop->width(), 6);
  EXPECT_EQ(drop->texture->height(), 4);
  const TextureRegion* a = assets.getTexture("elements_a");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->region.x, 1);
  EXPECT_EQ(a->region.y, 2);
  EXPECT_EQ(a->region.width, 10);
  // The region is 10 wide, but its texture is the whole 32-wide page.
  EXPECT_EQ(a->texture->width(), 32);
  const TextureRegion* b = assets.getTexture("elements_b");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->width(), 8);  // the untrimmed size
  // The offset from spriteSourceSize, with its sign as in the JSON.
  EXPECT_EQ(b->frame.x, 2);
  auto atlas = assets.getTextureAtlas("things-0");
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(atlas->size(), 2u);
  // Compares pointers: atlas and region share one texture object, not two equal copies.
  EXPECT_EQ(atlas->texture().get(), a->texture.get());
  ASSERT_NE(assets.getAtlasDescription("things-0"), nullptr);
  EXPECT_EQ((*assets.getAtlasDescription("things-0"))["meta"]["image"], "things-0.png");
  EXPECT_EQ(assets.getTextureNames("elements_"),
            (std::vector<std::string>{"elements_a", "elements_b"}));

  auto font = assets.getBitmapFont("f");
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->lineHeight(), 14);
  ASSERT_NE(font->glyph('A'), nullptr);
  EXPECT_TRUE(font->page(0).valid());
  EXPECT_EQ(assets.fonts().find("f"), font.get());
  ASSERT_NE(assets.getFontDescription("f"), nullptr);

  auto beep = assets.getSound("beep");
  ASSERT_NE(beep, nullptr);
  EXPECT_DOUBLE_EQ(beep->lengthMs, 500);
  EXPECT_EQ(beep->format.sampleRate, 8000);
  EXPECT_EQ(beep->format.frames, 4000u);
  EXPECT_EQ(fs::path(beep->path).filename(), "beep.wav");
  ASSERT_NE(assets.getParticleSettings("sparks"), nullptr);
  EXPECT_EQ((*assets.getParticleSettings("sparks"))["maxParticles"], 20);
  ASSERT_NE(assets.getObject("credits"), nullptr);
  EXPECT_FALSE(assets.hasTexture("things-0"));  // pages are not textures of their own
  EXPECT_FALSE(assets.hasTexture("f"));
  // (24 + 512 + 256) * 4 = 3168 bytes. The atlas page counts once, although two regions lie on it.
  EXPECT_EQ(assets.textureMemory(), size_t(6 * 4 + 32 * 16 + 16 * 16) * 4);
}

TEST_F(AssetFolder, FontsGoIntoTheLibraryGiven) {
  makeBundle();
  // Declared before the manager, so it is destroyed after it.
  FontLibrary engineFonts;
  AssetManager assets(renderer, engineFonts);
  assets.enqueue(root.string());
  assets.loadQueue(nullptr, nullptr);
  EXPECT_NE(engineFonts.find("f"), nullptr);
}

TEST_F(AssetFolder, AMissingNameIsNullWithALogLine) {
  makeBundle();
  AssetManager assets(renderer);
  assets.enqueue(root.string());
  assets.loadQueue(nullptr, nullptr);
  // Starts after the load, so the count of six below holds the look-ups alone, one line for each
  // miss.
  LogCapture log;
  EXPECT_EQ(assets.getTexture("nope"), nullptr);
  EXPECT_EQ(assets.getTextureAtlas("nope"), nullptr);
  EXPECT_EQ(assets.getBitmapFont("nope"), nullptr);
  EXPECT_EQ(assets.getObject("nope"), nullptr);
  // 'credits' is loaded, but as an object; a name is found only under its own kind.
  EXPECT_EQ(assets.getParticleSettings("credits"), nullptr);
  EXPECT_EQ(assets.getSound("nope"), nullptr);
  EXPECT_TRUE(log.contains("assets: no texture 'nope'"));
  EXPECT_TRUE(log.contains("assets: no bitmap font 'nope'"));
  EXPECT_TRUE(log.contains("assets: no particle settings 'credits'"));
  EXPECT_EQ(log.lines().size(), 6u);
  EXPECT_FALSE(assets.hasTexture("nope"));
  EXPECT_EQ(log.lines().size(), 6u);  // the silent look-up logs nothing
}

TEST_F(AssetFolder, DamagedFilesAreLoggedByNameAndSkipped) {
  makeBundle();
  // The eight signature bytes are correct, so the file passes for a PNG until its chunks are read.
  write("textures/broken.png", "\x89PNG\r\n\x1a\n not really");
  write("data/broken.json", "{\"open\": ");
  writeBytes("sounds/cut.wav", wavBytes(4000, 8000, true));
  write("sounds/noise.wav", "RIFX nothing");
  // The description itself is well formed; its page lost.png is never written.
  write("fonts/lost.fnt",
        "info face=\"L\" size=12\ncommon lineHeight=14 base=11\n"
        "page id=0 file=\"lost.png\"\nchars count=1\n"
        "char id=65 x=0 y=0 width=8 height=10 xoffset=0 yoffset=1 xadvance=9\n");
  png("atlases/odd-0.png", 8, 8);
  // On the 8x8 page only "fine" is usable. "words" has text for a number, "outside" ends at 6 + 4
  // = 10, "huge" fits no int, "badTrim" needs 3 + 4 = 7 of a source width of 5, and the last is no
  // object. That makes the five damaged frames in the log line checked below.
  write("atlases/odd-0.json", R"({"frames": {
      "fine": {"frame": {"x": 0, "y": 0, "w": 4, "h": 4}},
      "words": {"frame": {"x": "left", "y": 0, "w": 4, "h": 4}},
      "outside": {"frame": {"x": 6, "y": 6, "w": 4, "h": 4}},
      "huge": {"frame": {"x": 1e300, "y": 0, "w": 4, "h": 4}},
      "badTrim": {"frame": {"x": 0, "y": 0, "w": 4, "h": 4}, "trimmed": true,
                  "spriteSourceSize": {"x": 3, "y": 0}, "sourceSize": {"w": 5, "h": 4}},
      "notAnObject": 7},
    "meta": {"image": "odd-0.png"}})");
  write("atlases/gone-0.json", R"({"frames": {"x": {"frame": {"x":0,"y":0,"w":1,"h":1}}},
                                   "meta": {"image": "gone-0.png"}})");
  AssetManager assets(renderer);
  assets.enqueue(root.string());
  LogCapture log;
  int completions = 0;
  assets.loadQueue(nullptr, [&] { ++completions; });
  EXPECT_EQ(completions, 1);
  // One each for broken.png, broken.json, cut.wav, noise.wav and the gone-0 atlas, plus two for
  // the font. odd-0.json does not count as failed, since it still yields a frame.
  EXPECT_EQ(assets.failedFiles(), 7u);  // the font counts its page and itself
  for (const char* file :
       {"broken.png", "broken.json", "cut.wav", "noise.wav", "lost.png", "gone-0.png"})
    EXPECT_TRUE(log.contains(file)) << file;
  EXPECT_TRUE(log.contains("truncated"));
  // The good files around them are all there.
  EXPECT_NE(assets.getTexture("elements_a"), nullptr);
  EXPECT_NE(assets.getSound("beep"), nullptr);
  EXPECT_NE(assets.getBitmapFont("f"), nullptr);
  EXPECT_FALSE(assets.hasTexture("broken"));
  EXPECT_FALSE(assets.hasObject("broken"));
  // A description with damaged frames keeps its good ones.
  EXPECT_TRUE(assets.hasTexture("fine"));
  for (const char* frame : {"words", "outside", "huge", "badTrim", "notAnObject"})
    EXPECT_FALSE(assets.hasTexture(frame)) << frame;
  EXPECT_TRUE(log.contains("odd-0.json': 5 damaged"));
}

// Pictures decoded side by side (one advance over the whole queue) are the very textures that
// one file at a time makes, in the same order.
TEST_F(AssetFolder, PicturesDecodedSideBySideMatchOneByOne) {
  makeBundle();
  // Widths run from 5 to 10 and reds from 0 to 200 in steps of 40, so pictures that changed places
  // would show in the pixels.
  for (int i = 0; i < 6; ++i)
    png("textures/t" + std::to_string(i) + ".png", 5 + i, 3, uint8_t(i * 40));
  NullRenderer oneRenderer, allRenderer;
  AssetManager one(oneRenderer), all(allRenderer);
  one.enqueue(root.string());
  all.enqueue(root.string());
  one.startLoading(nullptr, nullptr);
  // advance answers true once the queue is done; with a budget of 1, the pictures cannot be
  // decoded together.
  while (!one.advance(1)) {
  }
  all.loadQueue(nullptr, nullptr);
  // Must be an ASSERT: the loop uses both look-ups without a null check, which holds only if the
  // names agree.
  ASSERT_EQ(one.getTextureNames(), all.getTextureNames());
  // "back drop", t0 to t5 and the two atlas frames: 1 + 6 + 2.
  EXPECT_EQ(all.textureCount(), 9u);
  for (const std::string& name : all.getTextureNames()) {
    const TextureRegion* a = one.getTexture(name);
    const TextureRegion* b = all.getTexture(name);
    EXPECT_EQ(a->texture->pixels(), b->texture->pixels()) << name;
    EXPECT_EQ(a->texture->name(), b->texture->name()) << name;
  }
  // t3 was written with red 3 * 40 = 120, and red is the first byte of a pixel.
  EXPECT_EQ(all.getTexture("t3")->texture->pixels()[0], 120);
  EXPECT_EQ(one.textureMemory(), all.textureMemory());
}

TEST_F(AssetFolder, ProgressRisesToOneThenOneCompletion) {
  makeBundle();
  AssetManager assets(renderer);
  assets.enqueue(root.string());
  std::vector<double> ratios;
  int completions = 0;
  double ratioAtCompletion = -1;
  assets.startLoading([&](double r) { ratios.push_back(r); },
                      [&] {
                        ++completions;
                        ratioAtCompletion = ratios.back();
                      });
  // The 0 is reported by startLoading itself, before any advance.
  ASSERT_EQ(ratios, std::vector<double>{0.0});
  // Three of the six entries are done, so loading goes on.
  EXPECT_FALSE(assets.advance(3));
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(assets.isLoading());
  LogCapture log;
  // A second start is refused and leaves the first callbacks in place: the ratios go on growing
  // and the completion still arrives.
  assets.startLoading(nullptr, nullptr);
  EXPECT_TRUE(log.contains("already loading"));
  EXPECT_TRUE(assets.advance(100));
  EXPECT_TRUE(assets.advance(100));  // nothing more to do, no second notice
  EXPECT_EQ(completions, 1);
  // The final 1.0 is reported before the completion handler runs.
  EXPECT_EQ(ratioAtCompletion, 1.0);
  // Two advance calls did all the work, so the notices come per entry and not per call.
  ASSERT_EQ(ratios.size(), 7u);  // 0, five steps between, 1
  for (size_t i = 1; i < ratios.size(); ++i) EXPECT_GT(ratios[i], ratios[i - 1]);
  EXPECT_EQ(ratios.back(), 1.0);
}

TEST_F(AssetFolder, AnEmptyOrMissingFolderStillCompletesOnce) {
  // SetUp has made the root, still empty here; "nowhere" is never created.
  for (bool exists : {true, false}) {
    AssetManager assets(renderer);
    LogCapture log;
    assets.enqueue(exists ? root.string() : (root / "nowhere").string());
    // The missing folder is logged by enqueue, before any loading starts.
    EXPECT_EQ(log.contains("no folder"), !exists);
    std::vector<double> ratios;
    int completions = 0;
    assets.loadQueue([&](double r) { ratios.push_back(r); }, [&] { ++completions; });
    // With nothing queued there are no steps between, yet both ends are still reported.
    EXPECT_EQ(ratios, (std::vector<double>{0.0, 1.0}));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(assets.isLoading());
  }
}

TEST_F(AssetFolder, ACompletionHandlerMayLoadAgain) {
  makeBundle();
  AssetManager assets(renderer);
  assets.enqueue((root / "textures").string());
  int second = 0;
  // The inner load starts while the outer loadQueue is still on the stack. The manager must
  // therefore be ready for new work before it calls the handler; otherwise second would stay 0.
  assets.loadQueue(nullptr, [&] {
    assets.enqueue((root / "sounds").string());
    assets.loadQueue(nullptr, [&] { ++second; });
  });
  EXPECT_EQ(second, 1);
  EXPECT_NE(assets.getSound("beep"), nullptr);
  // The second load adds to what the first one brought in and does not replace it.
  EXPECT_TRUE(assets.hasTexture("back drop"));
}

}  // namespace
}  // namespace engine
