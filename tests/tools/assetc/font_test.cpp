/*
 * Checks what bakeFont produces from TrueType faces, reading the measurements back from the BMFont
 * text and comparing them with the pixels of the page. charsOf and valueOf turn that text into
 * numbers, and the outline test bakes one face twice, so that the plain result serves as the
 * measure for the outlined one. The bakes that must succeed need the Quicksand and Lato fonts
 * installed at the paths below.
 */
#include "tools/assetc/Font.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

namespace assetc {
namespace {

const char* kQuicksand = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";
const char* kLatoBlack = "/usr/share/fonts/truetype/lato/Lato-Black.ttf";

struct Char {
  int x, y, width, height, xoffset, yoffset, xadvance;
};

// Reads the "char" lines of a BMFont text description, and the value of `key` on its line.
std::map<int, Char> charsOf(const std::string& fnt) {
  std::map<int, Char> out;
  std::istringstream in(fnt);
  std::string line;
  while (std::getline(in, line)) {
    // The space after "char" keeps the "chars count=" line out of the map.
    if (line.rfind("char ", 0) != 0) continue;
    // Zeroed first, so that fields sscanf does not reach on a malformed line read as 0.
    Char c{};
    int id = 0;
    std::sscanf(line.c_str(),
                "char id=%d x=%d y=%d width=%d height=%d xoffset=%d yoffset=%d xadvance=%d", &id,
                &c.x, &c.y, &c.width, &c.height, &c.xoffset, &c.yoffset, &c.xadvance);
    out[id] = c;
  }
  return out;
}

// Finds the first " key=" in the whole text, or gives -1. The leading space stops a key from
// matching the tail of a longer one; for " base=32" the number starts 4 + 2 characters past the
// match.
int valueOf(const std::string& fnt, const std::string& key) {
  size_t at = fnt.find(" " + key + "=");
  return at == std::string::npos ? -1 : std::atoi(fnt.c_str() + at + key.size() + 2);
}

TEST(Font, BakesEveryCharacterOfTheTextsIntoThePage) {
  BakedFont font;
  std::string error;
  ASSERT_TRUE(bakeFont({"chaloops_bold", kQuicksand, 40, 0}, font, &error)) << error;
  EXPECT_EQ(font.faceName, "Quicksand Bold");
  auto chars = charsOf(font.fnt);
  for (int cp : {int('A'), int('z'), int('0'), int('9'), int('!'), int(' '), 0x2019})
    EXPECT_TRUE(chars.count(cp)) << "missing code point " << cp;
  EXPECT_EQ(valueOf(font.fnt, "count"), int(chars.size()));
  EXPECT_EQ(valueOf(font.fnt, "scaleW"), font.page.width);
  EXPECT_NE(font.fnt.find("page id=0 file=\"chaloops_bold.png\""), std::string::npos);
  int base = valueOf(font.fnt, "base");
  EXPECT_GT(base, 20);
  EXPECT_GE(valueOf(font.fnt, "lineHeight"), base);
  // Glyph boxes lie in the page and hold ink; 'x' sits on the base line.
  for (auto& [cp, c] : chars) {
    EXPECT_GT(c.xadvance, 0) << cp;
    EXPECT_LE(c.x + c.width, font.page.width);
    EXPECT_LE(c.y + c.height, font.page.height);
    // The space and the no-break space have no ink to look for.
    if (cp == ' ' || cp == 0xA0) continue;
    int ink = 0;
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) ink += font.page.at(c.x + x, c.y + y)[3] > 128;
    EXPECT_GT(ink, 0) << "no ink in " << cp;
  }
  const Char& x = chars['x'];
  // The glyph's top offset plus its height is its bottom edge; one pixel is left for rounding.
  EXPECT_NEAR(x.yoffset + x.height, base, 1);
}

TEST(Font, OutlinedVariantHasADarkRimAroundAWhiteFill) {
  BakedFont plain, alert;
  ASSERT_TRUE(bakeFont({"p", kLatoBlack, 40, 0}, plain, nullptr));
  ASSERT_TRUE(bakeFont({"a", kLatoBlack, 40, 4}, alert, nullptr));
  auto pc = charsOf(plain.fnt), ac = charsOf(alert.fnt);
  // An outline of 4 adds 4 pixels on both sides, hence 8 in width and 4 to the left, while the
  // advance stays, so text keeps its spacing.
  EXPECT_EQ(ac['O'].width, pc['O'].width + 8);
  EXPECT_EQ(ac['O'].xoffset, pc['O'].xoffset - 4);
  EXPECT_EQ(ac['O'].xadvance, pc['O'].xadvance);
  int dark = 0, white = 0;
  const Char& o = ac['O'];
  for (int y = 0; y < o.height; ++y)
    for (int x = 0; x < o.width; ++x) {
      const uint8_t* p = alert.page.at(o.x + x, o.y + y);
      // High alpha leaves out the soft edges; the red channel alone tells dark from white.
      if (p[3] > 200 && p[0] < 40) ++dark;
      if (p[3] > 200 && p[0] > 215) ++white;
    }
  EXPECT_GT(dark, 50);
  EXPECT_GT(white, 50);
}

TEST(Font, AnUnreadableFaceIsAnError) {
  BakedFont font;
  std::string error;
  EXPECT_FALSE(bakeFont({"x", "/nonexistent.ttf", 40, 0}, font, &error));
  EXPECT_NE(error.find("/nonexistent.ttf"), std::string::npos);
  // This path exists but holds text, so the failure comes from reading the face and not from
  // opening the file.
  EXPECT_FALSE(bakeFont({"x", PLINK_SOURCE_DIR "/assets/manifest", 40, 0}, font, &error));
  EXPECT_NE(error.find("not a TrueType face"), std::string::npos);
}

}  // namespace
}  // namespace assetc
