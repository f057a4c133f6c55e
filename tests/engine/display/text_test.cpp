/*
 * Checks text from bytes to drawn quads: decoding UTF-8, parsing a bitmap font description, laying
 * out glyphs in a box, and the text field that joins a font name to a layout. The layout cases use
 * a fixed-width fixture font, so each expected position can be worked out by hand from the box,
 * the glyph size and the leading. The null renderer keeps the batches of a frame, which lets the
 * field's drawing be checked without a screen.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/display/TextField.h"
#include "engine/render/NullRenderer.h"
#include "support/DisplayFixtures.h"

using namespace engine;

namespace {

// The text of each laid-out line, rebuilt from the glyphs' rows.
std::vector<std::string> lineTexts(const TextLayout& l) {
  std::vector<std::string> out;
  // Far from any real row, so the first glyph opens a line and out.back() is not called on an
  // empty vector.
  float lastY = -1e9f;
  for (const PlacedGlyph& g : l.glyphs) {
    // A change of y starts a new line. This relies on glyphs coming row by row, and an empty line
    // leaves no entry because it has no glyph.
    if (g.rect.y != lastY) {
      out.emplace_back();
      lastY = g.rect.y;
    }
    // Narrowing to one byte is enough for the ASCII texts used here.
    out.back() += char(g.ch);
  }
  return out;
}

}  // namespace

// The mono fixture font: glyphs 10 x 20 at size 20, line height 20.
TEST(TextLayout, AlignmentWrapAndLeading) {
  NullRenderer r;
  auto font = fixtures::monoFont(r);
  struct Case {
    const char* what;
    std::string text;
    // The width decides the wrapping: 55 holds five glyphs of 10, so "aa bb" fits and "cc" moves
    // down, while 35 holds three, which cuts "abcdefgh" into "abc", "def" and "gh".
    float boxW, boxH;
    TextFormat f;
    std::vector<std::string> lines;
    // Place of the first glyph and distance between rows. "abc" is 30 x 20, so centred in 100 x
    // 100 it starts at (35, 40). Leading of -10 makes rows step by 10, so two rows are 30 high and
    // start at y 35 when centred.
    float firstX, firstY, lineStep;
  } cases[] = {
      {"left top", "abc", 100, 100, {20, HAlign::Left, VAlign::Top, 0, true}, {"abc"}, 0, 0, 0},
      {"centred",
       "abc",
       100,
       100,
       {20, HAlign::Center, VAlign::Center, 0, true},
       {"abc"},
       35,
       40,
       0},
      {"right bottom",
       "abc",
       100,
       100,
       {20, HAlign::Right, VAlign::Bottom, 0, true},
       {"abc"},
       70,
       80,
       0},
      {"wraps at spaces",
       "aa bb cc",
       55,
       100,
       {20, HAlign::Left, VAlign::Top, 0, true},
       {"aa bb", "cc"},
       0,
       0,
       20},
      {"long word breaks between letters",
       "abcdefgh",
       35,
       100,
       {20, HAlign::Left, VAlign::Top, 0, true},
       {"abc", "def", "gh"},
       0,
       0,
       20},
      {"no wrap keeps one line",
       "aa bb cc",
       55,
       100,
       {20, HAlign::Left, VAlign::Top, 0, false},
       {"aa bb cc"},
       0,
       0,
       0},
      {"explicit breaks",
       "a\nbb\nc",
       100,
       200,
       {20, HAlign::Left, VAlign::Top, 0, true},
       {"a", "bb", "c"},
       0,
       0,
       20},
      {"positive leading",
       "a\nb",
       100,
       100,
       {20, HAlign::Left, VAlign::Top, 6, true},
       {"a", "b"},
       0,
       0,
       26},
      {"negative leading",
       "a\nb",
       100,
       100,
       {20, HAlign::Left, VAlign::Top, -10, true},
       {"a", "b"},
       0,
       0,
       10},
      {"negative leading centred",
       "a\nb",
       100,
       100,
       {20, HAlign::Left, VAlign::Center, -10, true},
       {"a", "b"},
       0,
       35,
       10},
      {"half size", "abcd", 100, 100, {10, HAlign::Left, VAlign::Top, 0, true}, {"abcd"}, 0, 0, 0},
      {"centred lines each",
       "a\nbbb",
       100,
       100,
       {20, HAlign::Center, VAlign::Top, 0, true},
       {"a", "bbb"},
       45,
       0,
       20},
  };
  for (const Case& c : cases) {
    const TextLayout l = layoutText(*font, c.text, c.boxW, c.boxH, c.f);
    EXPECT_EQ(lineTexts(l), c.lines) << c.what;
    // Stops the test here, since the checks below index the first and last glyph.
    ASSERT_FALSE(l.glyphs.empty()) << c.what;
    EXPECT_FLOAT_EQ(l.glyphs[0].rect.x, c.firstX) << c.what;
    EXPECT_FLOAT_EQ(l.glyphs[0].rect.y, c.firstY) << c.what;
    if (c.lineStep > 0) {
      // From the first row to the last there is one step fewer than there are rows: three rows at
      // step 20 lie 40 apart.
      EXPECT_FLOAT_EQ(l.glyphs.back().rect.y - l.glyphs[0].rect.y,
                      c.lineStep * (c.lines.size() - 1))
          << c.what;
    }
    EXPECT_FLOAT_EQ(l.glyphs[0].rect.height, 20 * c.f.fontSize / 20) << c.what;
  }
  // An empty line still takes its height.
  const TextLayout gap =
      layoutText(*font, "a\n\nb", 100, 100, {20, HAlign::Left, VAlign::Top, 0, true});
  // The rows lie at y 0, 20 and 40, and 'b' is on the third.
  EXPECT_FLOAT_EQ(gap.glyphs.back().rect.y, 40);
  // Kerning pulls "AV" together by 2 px at size 20.
  const TextLayout kerned =
      layoutText(*font, "AV", 100, 100, {20, HAlign::Left, VAlign::Top, 0, true});
  // 'V' would start at 10, the advance of 'A', and kerning of -2 moves it to 8.
  EXPECT_FLOAT_EQ(kerned.glyphs[1].rect.x, 8);
}

TEST(TextField, FontByNameChangesAtRunTimeAndMissingFontDrawsNothing) {
  NullRenderer r;
  FontLibrary fonts;
  TextField field(fonts, 200, 40, "hello", "mono", 20, 0xFF0000);
  field.name = "greeting";
  LogCapture cap;
  EXPECT_TRUE(field.layout().glyphs.empty());
  EXPECT_TRUE(cap.contains("no font named 'mono'"));
  (void)field.layout();
  EXPECT_EQ(cap.count("no font named"), 1u);  // reported once

  fonts.add("mono", fixtures::monoFont(r));  // the font arrives later
  // The field is not told about the new font; it finds it by name at the next layout.
  EXPECT_EQ(field.layout().glyphs.size(), 5u);
  field.setText("hi there");
  EXPECT_EQ(field.layout().glyphs.size(), 8u);
  // The bounds are the box given to the constructor, not the 80 x 20 that the text fills.
  EXPECT_EQ(field.getBounds(nullptr), (Rect{0, 0, 200, 40}));

  r.beginFrame({});
  field.renderTree({&r, Matrix{}, 1, BlendMode::Normal});
  r.endFrame();
  ASSERT_EQ(r.batches().size(), 1u);
  // "hi there" has eight characters, and the space gets a quad too.
  EXPECT_EQ(r.batches()[0].quads, 8);
  EXPECT_EQ(r.batches()[0].vertices[0].color.r, 255);
  EXPECT_EQ(r.batches()[0].vertices[0].color.g, 0);
}

TEST(BitmapFont, ParsesTheTextFormatAndRejectsDamage) {
  auto font = BitmapFont::parse(fixtures::monoFontText(), "mono");
  ASSERT_TRUE(font);
  EXPECT_EQ(font->face(), "Mono");
  EXPECT_FLOAT_EQ(font->size(), 20);
  EXPECT_FLOAT_EQ(font->lineHeight(), 20);
  // The printable ASCII characters, 32 to 126.
  EXPECT_EQ(font->glyphCount(), 95u);
  ASSERT_TRUE(font->glyph('B'));
  // The glyphs sit 16 to a row in cells of 10 x 20. 'B' is number 34 from the space, so column 2
  // and row 2, at (20, 40). The division must stay in integers to give the row.
  EXPECT_EQ(font->glyph('B')->rect, (Rect{(66 - 32) % 16 * 10.f, (66 - 32) / 16 * 20.f, 10, 20}));
  EXPECT_FLOAT_EQ(font->kerning('A', 'V'), -2);
  EXPECT_EQ(font->pageFiles(), std::vector<std::string>{"mono.png"});

  struct Bad {
    const char* what;
    const char* text;
    const char* logged;
  } bad[] = {
      {"empty", "", "not a bitmap font"},
      {"no chars", "common lineHeight=20 base=16\n", "not a bitmap font"},
      {"char without size", "common lineHeight=20 base=16\nchar id=65 x=0 y=0\n", "a char needs"},
      {"common without base",
       "common lineHeight=20\nchar id=65 x=0 y=0 width=1 height=1 xadvance=1\n",
       "needs lineHeight and base"},
      {"page without file", "common lineHeight=20 base=16\npage id=0\n", "a page needs"},
  };
  for (const Bad& b : bad) {
    // A fresh capture for each case, so that a message from an earlier one cannot satisfy the
    // checks.
    LogCapture cap;
    EXPECT_EQ(BitmapFont::parse(b.text, "bad.fnt"), nullptr) << b.what;
    EXPECT_TRUE(cap.contains(b.logged)) << b.what;
    EXPECT_TRUE(cap.contains("bad.fnt")) << b.what;
  }
}

// Well-formed UTF-8 decodes to its code points; whatever is not well-formed becomes U+FFFD, one
// for each maximal bad part, and the characters around it survive.
TEST(Utf8, DecodesWellFormedAndReplacesTheRest) {
  // E0 80 AF gives three of these: 80 may not follow E0, so E0 stands alone and each remaining
  // byte is a stray. E2 82 before 'a' gives one, because both bytes are a valid start that was cut
  // short.
  constexpr uint32_t R = 0xFFFD;
  struct Case {
    const char* what;
    // A hex escape swallows every hex digit after it, so a byte followed by 'a' or 'b' is written
    // as two adjoining literals.
    std::string bytes;
    std::vector<uint32_t> want;
  } cases[] = {
      {"ascii, 2, 3 and 4 bytes",
       "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",
       {'a', 0xE9, 0x20AC, 0x1F600}},
      {"the edges",
       "\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF",
       {0x80, 0x7FF, 0x800, 0xFFFF, 0x10000, 0x10FFFF}},
      {"overlong NUL", std::string("\xC0\x80", 2), {R, R}},
      {"overlong slash in 3", "\xE0\x80\xAF", {R, R, R}},
      {"overlong in 4", "\xF0\x8F\xBF\xBF", {R, R, R, R}},
      {"a surrogate", "x\xED\xA0\x80y", {'x', R, R, R, 'y'}},
      {"above U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
      {"never a lead", "\xF5\x80\xFFz", {R, R, R, 'z'}},
      {"a stray continuation",
       "a\x80"
       "b",
       {'a', R, 'b'}},
      {"cut short before a character",
       "\xE2\x82"
       "a",
       {R, 'a'}},
      {"cut short at the end", "\xF0\x9F\x98", {R}},
  };
  for (const Case& c : cases) EXPECT_EQ(decodeUtf8(c.bytes), c.want) << c.what;
}
