// A picture of the bundle on the stage, drawn headless: a few textures (placeholders and art)
// and a line in each font, saved next to the bundle as bundle_screenshot.png.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/AssetManager.h"
#include "engine/display/Image.h"
#include "engine/display/TextField.h"
#include "engine/framework/Engine.h"
#include "engine/framework/State.h"
#include "engine/render/Png.h"
#include "engine/render/SdlRenderer.h"

namespace engine {
namespace {

// The order sets the text bands from top to bottom. The ink check counts five bands and takes its
// labels from here, so it must change along with this list.
const char* kFonts[] = {"chaloops_bold", "chaloops_medium", "chaloops_regular", "neuzeit_black",
                        "neuzeit_black_alert"};
const char* kTextures[] = {"elements_icon_settings",        "elements_mainMenu_button_play",
                           "elements_icon_bunntail_gubby",  "elements_jeebomb",
                           "elements_itemChest_normal",     "elements_sword_bunnstard",
                           "elements_levelUp_message_yayy", "elements_tutSession_btn_skip"};

// Lays the pictures out in one row and the font samples below it, at places the pixel checks of
// the test compute again.
class BundleState : public State {
 public:
  // isBackground in the test compares with this same colour, split into its bytes 2a, 3a and 4a;
  // change both together.
  explicit BundleState(AssetManager& assets) : assets_(assets) { backgroundColor = 0x2a3a4a; }
  void initialize() override {
    float x = 20;
    for (const char* name : kTextures) {
      const TextureRegion* t = assets_.getTexture(name);
      // A missing texture takes no room, so later pictures move left.
      if (!t) continue;
      auto image = std::make_unique<Image>(*t);
      image->name = name;
      image->x = x;
      image->y = 20;
      x += t->width() + 16;
      addChild(std::move(image));
    }
    float y = 240;
    for (const char* font : kFonts) {
      // Needs engine() for its fonts, which is why the lines are made here and not in the
      // constructor.
      auto line = std::make_unique<TextField>(
          engine()->fonts(), 1300, 80, std::string(font) + ": Sir Gubby’s 1234567890 gold!", font,
          48, font == std::string("neuzeit_black_alert") ? 0xffcc33 : 0xffffff);
      line->name = font;
      line->x = 20;
      line->y = y;
      // Bands start at 240, 330, 420, 510 and 600.
      y += 90;
      addChild(std::move(line));
    }
  }

 private:
  AssetManager& assets_;
};

TEST(BundleScreenshot, PlaceholdersAndEveryFontShowOnTheStage) {
  auto renderer = SdlRenderer::offscreen(kStageWidth, kStageHeight);
  ASSERT_NE(renderer, nullptr);
  Engine engine(*renderer);
  // Loads fonts into the engine's own library, where the text fields look them up by name.
  AssetManager assets(*renderer, engine.fonts());
  assets.enqueue(PLINK_ASSET_DISK_DIR);
  assets.loadQueue(nullptr, nullptr);
  ASSERT_EQ(assets.failedFiles(), 0u);
  engine.makeCurrent(std::make_unique<BundleState>(assets));
  // The frame has to be drawn before the screenshot is taken.
  engine.runFrame(true);

  std::string path =
      (std::filesystem::path(PLINK_ASSET_DISK_DIR).parent_path() / "bundle_screenshot.png")
          .string();
  ASSERT_TRUE(renderer->saveScreenshot(path));
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  // The checks read the saved file back, so they cover the written PNG as well as the drawing.
  ASSERT_TRUE(readPng(path, rgba, w, h));
  ASSERT_EQ(w, kStageWidth);
  // Four bytes per pixel, in rows of w pixels.
  auto pixel = [&](int x, int y) { return &rgba[(size_t(y) * w + x) * 4]; };
  auto isBackground = [&](int x, int y) {
    const uint8_t* p = pixel(x, y);
    return p[0] == 0x2a && p[1] == 0x3a && p[2] == 0x4a;
  };
  // Each picture covers its place with its own pixels.
  for (int i = 0; i < engine.currentState()->numChildren(); ++i) {
    DisplayObject* child = engine.currentState()->getChildAt(i);
    auto* image = dynamic_cast<Image*>(child);
    // Text fields are children too, and are left to the ink check.
    if (!image) continue;
    // Probes the centre: a picture 100 wide at x 20 is tested at x 70.
    int cx = int(image->x + image->texture().width() / 2);
    int cy = int(image->y + image->texture().height() / 2);
    EXPECT_FALSE(isBackground(cx, cy)) << image->name;
  }
  // Each line of text puts ink into its band.
  for (int line = 0; line < 5; ++line) {
    int ink = 0;
    // Takes 60 rows of each band, so neighbouring bands, 90 apart, never overlap. More than 2000
    // of its 980 * 60 pixels must differ from the background, whatever the text colour.
    for (int y = 240 + line * 90; y < 240 + line * 90 + 60; ++y)
      for (int x = 20; x < 1000; ++x) ink += !isBackground(x, y);
    EXPECT_GT(ink, 2000) << kFonts[line];
  }
}

}  // namespace
}  // namespace engine
