/*
 * Generates a font's descriptor text and its page pixels in code: the text is parsed first, then a
 * solid white texture of the page size it declares is attached as page 0.
 */
#include "support/DisplayFixtures.h"

#include <sstream>
#include <vector>

namespace fixtures {

std::string monoFontText() {
  std::ostringstream out;
  out << "info face=\"Mono\" size=20 bold=0 italic=0\n"
      << "common lineHeight=20 base=16 scaleW=160 scaleH=120 pages=1 packed=0\n"
      << "page id=0 file=\"mono.png\"\n"
      << "chars count=95\n";
  for (int c = 32; c < 127; ++c) {
    // 'A' (65) gives i = 33, so column 1, row 2: x=10, y=40. The last glyph, 126, sits in row 5
    // and ends at y=120, the page's height.
    const int i = c - 32;
    out << "char id=" << c << " x=" << (i % 16) * 10 << " y=" << (i / 16) * 20
        << " width=10 height=20 xoffset=0 yoffset=0 xadvance=10 page=0 chnl=15\n";
  }
  out << "kernings count=1\nkerning first=65 second=86 amount=-2\n";
  return out.str();
}

std::shared_ptr<engine::BitmapFont> monoFont(engine::Renderer& renderer) {
  std::shared_ptr<engine::BitmapFont> font = engine::BitmapFont::parse(monoFontText(), "mono");
  // Keep 160 x 120 equal to scaleW and scaleH in the text.
  font->setPage(0, engine::TextureRegion(solidTexture(renderer, 160, 120, 0xFFFFFF, "mono.png")));
  return font;
}

std::shared_ptr<engine::Texture> solidTexture(engine::Renderer& renderer, int w, int h,
                                              uint32_t rgb, const std::string& name) {
  std::vector<uint8_t> px(size_t(w) * h * 4);
  for (size_t i = 0; i < px.size(); i += 4) {
    // Each cast keeps the low byte, so 0x336699 is stored as 0x33, 0x66, 0x99 and bits above the
    // low 24 are dropped.
    px[i] = uint8_t(rgb >> 16);
    px[i + 1] = uint8_t(rgb >> 8);
    px[i + 2] = uint8_t(rgb);
    px[i + 3] = 255;
  }
  return renderer.createTexture(w, h, px.data(), name);
}

}  // namespace fixtures
