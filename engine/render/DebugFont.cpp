#include <stb_easy_font.h>

#include "engine/render/BitmapFont.h"
#include "engine/render/Renderer.h"

namespace engine {

// Each printable ASCII character is drawn with stb_easy_font's segment shapes into a cell of
// 8 x 10 px at twice that size, so the font is crisp at 16 px.
std::shared_ptr<BitmapFont> makeDebugFont(Renderer& renderer) {
  constexpr int kScale = 2, kCellW = 8 * kScale, kCellH = 10 * kScale, kCols = 16, kRows = 6;
  constexpr int kW = kCols * kCellW, kH = kRows * kCellH;
  std::vector<uint8_t> px(size_t(kW) * kH * 4, 0);
  for (size_t i = 0; i < px.size(); i += 4) px[i] = px[i + 1] = px[i + 2] = 255;

  auto font = std::make_shared<BitmapFont>();
  font->setMetrics("debug", 16, 22, 16);
  for (int c = 32; c < 127; ++c) {
    const int cell = c - 32, cx = (cell % kCols) * kCellW, cy = (cell / kCols) * kCellH;
    char text[2] = {char(c), 0};
    float quads[4 * 4 * 64];
    unsigned char white[4] = {255, 255, 255, 255};
    const int n = stb_easy_font_print(0, 0, text, white, quads, sizeof(quads));
    for (int q = 0; q < n; ++q) {
      const float* v = &quads[q * 16];  // four vertices of x, y, z, colour
      const int x0 = int(v[0]) * kScale, y0 = int(v[1]) * kScale;
      const int x1 = int(v[8]) * kScale, y1 = int(v[9]) * kScale;
      for (int y = y0; y < y1 && y < kCellH; ++y)
        for (int x = x0; x < x1 && x < kCellW; ++x)
          px[(size_t(cy + y) * kW + cx + x) * 4 + 3] = 255;
    }
    Glyph g;
    g.id = uint32_t(c);
    g.rect = {float(cx), float(cy), float(kCellW), float(kCellH)};
    g.xOffset = 0;
    g.yOffset = 2;
    g.xAdvance = float(stb_easy_font_width(text) * kScale);
    if (c == ' ') g.xAdvance = 4 * kScale;
    font->addGlyph(g);
  }
  font->setPage(0, TextureRegion(renderer.createTexture(kW, kH, px.data(), "debug_font")));
  return font;
}

}  // namespace engine
