/*
 * Turns a TrueType face into a BMFont text description and one page image. bakeFont drives the
 * work: it checks and opens the face, rasterises the characters from glyphSet into separate
 * images, packs those onto a page, then writes the description from the same glyph list. Widths,
 * offsets and line metrics are rounded to whole pixels from one em-based scale, so they agree with
 * the bitmaps. The font info refers to the loaded bytes throughout, so the buffer has to outlive
 * the last metric, name or kerning lookup.
 */
#include "tools/assetc/Font.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <stb_rect_pack.h>
#include <stb_truetype.h>

namespace assetc {

// Built once on first use and shared afterwards. It holds 95 ASCII characters (32 to 126) and 15
// others, 110 in all, and its order becomes the order of the char lines.
const std::vector<int>& glyphSet() {
  static const std::vector<int> set = [] {
    std::vector<int> s;
    for (int c = 32; c < 127; ++c) s.push_back(c);
    for (int c : {0x00A0, 0x00A9, 0x00B7, 0x00D7, 0x00E9, 0x2013, 0x2014, 0x2018, 0x2019, 0x201C,
                  0x201D, 0x2022, 0x2026, 0x0141,
                  0x0142})  // the L with stroke of a font author's name in the credits
      s.push_back(c);
    return s;
  }();
  return set;
}

namespace {

struct Glyph {
  int codepoint = 0;
  Image image;
  int xoffset = 0, yoffset = 0, xadvance = 0;
  int x = 0, y = 0;
};

std::string faceNameOf(const stbtt_fontinfo& info) {
  int len = 0;
  // Full font name (id 4), Microsoft platform, Unicode BMP, US English; UTF-16BE.
  const char* name = stbtt_GetFontNameString(&info, &len, STBTT_PLATFORM_ID_MICROSOFT,
                                             STBTT_MS_EID_UNICODE_BMP, STBTT_MS_LANG_ENGLISH, 4);
  std::string out;
  // Reads two bytes per character and stops before an odd trailing byte. A character is kept when
  // its high byte is 0 and its low byte is printable ASCII. Quotes are dropped because the name is
  // later written inside face="...". A missing name leaves the string empty and gives "unknown".
  for (int i = 0; name && i + 1 < len; i += 2) {
    char c = name[i + 1];
    if (name[i] == 0 && c >= 32 && c < 127 && c != '"') out += c;
  }
  return out.empty() ? "unknown" : out;
}

// Outline coverage: the largest coverage within a disc of radius r (a grey-scale dilation).
Image outlined(const Image& fill, int r) {
  // The result has the same size as the input, so the outline can grow only into empty margin
  // already around the glyph. bakeFont provides r pixels of it on each side.
  Image out(fill.width, fill.height);
  for (int y = 0; y < fill.height; ++y)
    for (int x = 0; x < fill.width; ++x) {
      int best = 0;
      for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
          int sx = x + dx, sy = y + dy;
          if (sx < 0 || sy < 0 || sx >= fill.width || sy >= fill.height) continue;
          double d = std::sqrt(double(dx * dx + dy * dy));
          if (d > r + 0.5) continue;
          int a = fill.at(sx, sy)[3];
          // The rim of the disc fades over one pixel instead of ending hard. With r = 2, a
          // neighbour at distance 1.41 counts fully, one at distance 2 counts half (2.5 - 2), and
          // one at 2.83 was already skipped.
          if (d > r - 0.5) a = int(a * (r + 0.5 - d));
          best = std::max(best, a);
        }
      uint8_t f = fill.at(x, y)[3];
      uint8_t* o = out.at(x, y);
      // White fill over a black outline.
      uint8_t a = uint8_t(std::max<int>(best, f));
      // The grey level is the fill's share of the final alpha. Full outline with half fill (a =
      // 255, f = 128) gives grey 128; outline without fill gives black. The test on a avoids
      // dividing by zero where nothing is drawn.
      uint8_t v = a ? uint8_t(std::min(255, f * 255 / a)) : 0;
      o[0] = o[1] = o[2] = v;
      o[3] = a;
    }
  return out;
}

// stb_truetype trusts its input; check the table directory before handing a file to it.
bool plausibleFace(const std::vector<unsigned char>& d) {
  auto u32 = [&](size_t at) {
    return uint32_t(d[at]) << 24 | uint32_t(d[at + 1]) << 16 | uint32_t(d[at + 2]) << 8 | d[at + 3];
  };
  // Has to come before the first u32 call, which reads without a bounds check of its own.
  if (d.size() < 12) return false;
  uint32_t tag = u32(0);
  if (tag != 0x00010000u && tag != 0x74727565u /* true */ && tag != 0x4F54544Fu /* OTTO */)
    return false;
  size_t tables = size_t(d[4]) << 8 | d[5];
  // The header takes 12 bytes and each table record 16, so a face with 10 tables needs at least
  // 172 bytes. This keeps the record reads below inside the buffer.
  if (tables == 0 || 12 + tables * 16 > d.size()) return false;
  for (size_t i = 0; i < tables; ++i) {
    // Held in 64 bits so that adding two large 32-bit values cannot wrap round and pass the size
    // test.
    uint64_t offset = u32(12 + i * 16 + 8), length = u32(12 + i * 16 + 12);
    if (offset + length > d.size()) return false;
  }
  return true;
}

}  // namespace

// `out` is first written once packing has succeeded, so a failed bake leaves it as the caller
// passed it. `error` may be null.
bool bakeFont(const FontSpec& spec, BakedFont& out, std::string* error) {
  std::ifstream in(spec.facePath, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot read the face " + spec.facePath;
    return false;
  }
  std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), {});
  stbtt_fontinfo info;
  if (!plausibleFace(data) ||
      !stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) {
    if (error) *error = "not a TrueType face: " + spec.facePath;
    return false;
  }
  // BMFont sizes are em sizes, as a font size in px is elsewhere.
  float scale = stbtt_ScaleForMappingEmToPixels(&info, float(spec.size));
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
  int base = int(std::lround(ascent * scale));
  // The descent is negative for parts below the baseline, so subtracting it adds to the height.
  int lineHeight = int(std::lround((ascent - descent + lineGap) * scale));
  const int pad = spec.outline;

  std::vector<Glyph> glyphs;
  for (int cp : glyphSet()) {
    int index = stbtt_FindGlyphIndex(&info, cp);
    // Index 0 means the face has no glyph for the character. The space is kept regardless, so the
    // font has an entry for it.
    if (index == 0 && cp != 32) continue;
    Glyph g;
    g.codepoint = cp;
    int advance = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(&info, index, &advance, &lsb);
    g.xadvance = int(std::lround(advance * scale));
    int x0, y0, x1, y1;
    stbtt_GetGlyphBitmapBox(&info, index, scale, scale, &x0, &y0, &x1, &y1);
    int w = x1 - x0, h = y1 - y0;
    // A glyph without ink, such as the usual space, keeps an empty image but still gets its
    // advance.
    if (w > 0 && h > 0) {
      std::vector<unsigned char> cover(size_t(w) * h);
      stbtt_MakeGlyphBitmap(&info, cover.data(), w, h, w, scale, scale, index);
      Image img(w + 2 * pad, h + 2 * pad);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          uint8_t* p = img.at(x + pad, y + pad);
          p[0] = p[1] = p[2] = 255;
          p[3] = cover[size_t(y) * w + x];
        }
      g.image = pad > 0 ? outlined(img, pad) : img;
    }
    g.xoffset = x0 - pad;
    // y0 is measured downwards from the baseline and is negative above it, while yoffset counts
    // from the top of the line. With base 40, y0 -30 and pad 2 the image starts at 8. The advance
    // is not widened by the outline.
    g.yoffset = base + y0 - pad;
    glyphs.push_back(std::move(g));
  }

  // Pack the glyphs 1 px apart into the smallest power-of-two page.
  std::vector<stbrp_rect> rects(glyphs.size());
  int W = 64, H = 64;
  // Tries 64 x 64, then 128 x 64, 128 x 128 and so on, widening first. The rectangles are rebuilt
  // on each try because the packer writes its results into them.
  for (;;) {
    for (size_t i = 0; i < glyphs.size(); ++i) {
      rects[i] = stbrp_rect{};
      rects[i].id = int(i);
      rects[i].w = glyphs[i].image.width + 1;
      rects[i].h = glyphs[i].image.height + 1;
    }
    stbrp_context ctx;
    std::vector<stbrp_node> nodes(static_cast<size_t>(W));
    // Each rectangle is one pixel larger than its glyph, the target one pixel smaller than the
    // page, and positions are later shifted by one. That leaves a clear pixel between neighbours
    // and along all four page edges.
    stbrp_init_target(&ctx, W - 1, H - 1, nodes.data(), int(nodes.size()));
    if (stbrp_pack_rects(&ctx, rects.data(), int(rects.size()))) break;
    if (W >= 4096 && H >= 4096) {
      if (error) *error = "the glyphs do not fit into 4096 x 4096";
      return false;
    }
    if (W == H)
      W *= 2;
    else
      H *= 2;
  }
  out.page = Image(W, H);
  for (const stbrp_rect& r : rects) {
    // The id set before packing leads back to the glyph, so this does not depend on the order of
    // the rectangles.
    Glyph& g = glyphs[size_t(r.id)];
    g.x = r.x + 1;
    g.y = r.y + 1;
    out.page.blit(g.image, g.x, g.y);
  }

  out.faceName = faceNameOf(info);
  out.glyphs = int(glyphs.size());
  std::ostringstream f;
  f << "info face=\"" << out.faceName << "\" size=" << spec.size
    << " bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=" << pad << ","
    << pad << "," << pad << "," << pad << " spacing=1,1 outline=" << spec.outline << "\n";
  f << "common lineHeight=" << lineHeight << " base=" << base << " scaleW=" << W << " scaleH=" << H
    << " pages=1 packed=0 alphaChnl=0 redChnl=4 greenChnl=4 blueChnl=4\n";
  f << "page id=0 file=\"" << spec.name << ".png\"\n";
  f << "chars count=" << glyphs.size() << "\n";
  for (const Glyph& g : glyphs)
    f << "char id=" << g.codepoint << " x=" << (g.image.width ? g.x : 0)
      << " y=" << (g.image.width ? g.y : 0) << " width=" << g.image.width
      << " height=" << g.image.height << " xoffset=" << g.xoffset << " yoffset=" << g.yoffset
      << " xadvance=" << g.xadvance << " page=0 chnl=15\n";
  // Collected before writing because the count line precedes the pairs. Pairs that round to 0 px
  // are dropped: -20 units at a scale of 0.02 is -0.4 px and gets no line.
  std::vector<std::string> kernings;
  for (const Glyph& a : glyphs)
    for (const Glyph& b : glyphs) {
      int k = stbtt_GetCodepointKernAdvance(&info, a.codepoint, b.codepoint);
      int px = int(std::lround(k * scale));
      if (px != 0)
        kernings.push_back("kerning first=" + std::to_string(a.codepoint) + " second=" +
                           std::to_string(b.codepoint) + " amount=" + std::to_string(px));
    }
  f << "kernings count=" << kernings.size() << "\n";
  for (const auto& k : kernings) f << k << "\n";
  out.fnt = f.str();
  return true;
}

}  // namespace assetc
