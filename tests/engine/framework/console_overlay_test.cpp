/*
 * Takes one overlay through a whole round on an offscreen renderer: refused while the console is
 * off, then opened, typed into, drawn, read back as pixels and submitted. The submitted line
 * travels through the console to a registered command, which keeps its argument for the test to
 * compare.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/display/Quad.h"
#include "engine/framework/Console.h"
#include "engine/framework/ConsoleOverlay.h"
#include "engine/render/BitmapFont.h"
#include "engine/render/SdlRenderer.h"

using namespace engine;

// Typing, editing and running a line; the overlay only opens while the console is enabled,
// and it draws a dark strip with the line in light letters over the stage.
TEST(ConsoleOverlay, TypesEditsRunsAndDraws) {
  auto r = SdlRenderer::offscreen(kStageWidth, kStageHeight);
  ASSERT_TRUE(r);
  FontLibrary fonts;
  fonts.add(ConsoleOverlay::kFontName, makeDebugFont(*r));
  Console console;
  std::string heard;
  console.registerCommand("repairBridge", [&](const std::string& a) { heard = a; });

  DisplayObjectContainer root;
  root.addChild(std::make_unique<Quad>(kStageWidth, kStageHeight, 0x3B596F));
  auto* overlay = root.addChild(std::make_unique<ConsoleOverlay>(console, fonts, kStageWidth));
  EXPECT_FALSE(overlay->toggle()) << "the console is not enabled yet";
  overlay->type("ignored");
  EXPECT_EQ(overlay->line(), "");
  console.setEnabled(true);
  ASSERT_TRUE(overlay->toggle());
  overlay->type("repairBridge 2");
  overlay->type("é");
  overlay->backspace();  // the whole two-byte letter
  overlay->type("0");
  EXPECT_EQ(overlay->line(), "repairBridge 20");

  r->beginFrame(Color::fromRgb(0));
  root.renderTree({r.get(), r->baseMatrix(), 1, BlendMode::Normal});
  r->endFrame();
  if (const char* out = std::getenv("PLINK_SHOT_DIR"))
    r->saveScreenshot(std::string(out) + "/console_overlay.png");
  std::vector<uint8_t> px;
  int w = 0, h = 0;
  ASSERT_TRUE(r->readPixels(px, w, h));
  auto lum = [&](int x, int y) {
    // Four bytes per pixel, row after row: in a picture 1000 wide, pixel (2, 1) starts at byte (1
    // * 1000 + 2) * 4 = 4008.
    const uint8_t* p = &px[(size_t(y) * w + x) * 4];
    return (p[0] + p[1] + p[2]) / 3;
  };
  int bright = 0;
  // The bare stage color averages (59 + 89 + 111) / 3 = 86, well under 200, so background pixels
  // add nothing to the count.
  for (int y = 0; y < int(ConsoleOverlay::kHeight); ++y)
    for (int x = 0; x < 300; ++x) bright += lum(x, y) > 200;
  EXPECT_GT(bright, 50) << "the typed line shows";
  // Both samples share a column to the right of the counted area, one inside the strip and one
  // below it.
  EXPECT_LT(lum(1000, 14), lum(1000, 100)) << "the strip darkens the stage";

  overlay->submit();
  EXPECT_EQ(heard, "20");
  EXPECT_EQ(overlay->line(), "");
  EXPECT_TRUE(overlay->isOpen());
  EXPECT_FALSE(overlay->toggle());
}
