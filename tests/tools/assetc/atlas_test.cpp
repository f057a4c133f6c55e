/*
 * Packs images made in memory and checks the resulting page pixel by pixel, then the JSON
 * description, then the refusal of a load that is too big. The images are built from their index,
 * so a packed frame can be traced back to its source through its name.
 */
#include "tools/assetc/Atlas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace assetc {
namespace {

Image solid(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = img.at(x, y);
      p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
    }
  return img;
}

bool samePixel(const uint8_t* a, const uint8_t* b) {
  return std::memcmp(a, b, 4) == 0;
}

TEST(Atlas, PacksWithoutOverlapAndCopiesEveryPixel) {
  std::vector<NamedImage> images;
  for (int i = 0; i < 40; ++i) {
    // Sizes run from 10 to 59 wide and 8 to 47 high, out of step with each other: i = 20 gives 20
    // by 28.
    Image img = solid(10 + i * 3 % 50, 8 + i * 7 % 40, uint8_t(i * 5), uint8_t(255 - i), 7);
    // Green is 216 or more in these fills, so a 1 stands out.
    img.at(0, 0)[1] = 1;  // a marked corner shows the orientation survived
    images.push_back({"img" + std::to_string(i), img});
  }
  PackedAtlas atlas;
  std::string error;
  ASSERT_TRUE(packAtlas(images, atlas, &error)) << error;
  ASSERT_EQ(atlas.frames.size(), images.size());
  EXPECT_GE(atlas.page.width, atlas.page.height);
  // The page is cut below its lowest frame and that frame's gap: no empty rows.
  int bottom = 0;
  for (const Frame& f : atlas.frames) bottom = std::max(bottom, f.y + f.h);
  EXPECT_EQ(atlas.page.height, bottom + 2);
  // A power of two shares no bit with the number below it: 1024 & 1023 is 0.
  EXPECT_EQ(atlas.page.width & (atlas.page.width - 1), 0) << atlas.page.width;
  for (size_t i = 0; i < atlas.frames.size(); ++i) {
    const Frame& f = atlas.frames[i];
    EXPECT_GE(f.x, 1);
    EXPECT_GE(f.y, 1);
    EXPECT_LE(f.x + f.w, atlas.page.width);
    EXPECT_LE(f.y + f.h, atlas.page.height);
    for (size_t j = i + 1; j < atlas.frames.size(); ++j) {
      const Frame& g = atlas.frames[j];
      // At least two pixels must lie between neighbours, one for the repeated edge of each: a
      // frame at x = 1, 10 wide, allows the next from x = 13.
      bool apart =
          f.x + f.w + 1 < g.x || g.x + g.w + 1 < f.x || f.y + f.h + 1 < g.y || g.y + g.h + 1 < f.y;
      EXPECT_TRUE(apart) << f.name << " touches " << g.name;
    }
    // Frames need not come back in input order, so the index is read from the name: "img12" is
    // images[12].
    const Image& src = images[size_t(std::stoi(f.name.substr(3)))].image;
    ASSERT_EQ(f.w, src.width);
    ASSERT_EQ(f.h, src.height);
    for (int y = 0; y < f.h; ++y)
      for (int x = 0; x < f.w; ++x)
        ASSERT_TRUE(samePixel(atlas.page.at(f.x + x, f.y + y), src.at(x, y))) << f.name;
    // Edge pixels are repeated one pixel outwards.
    EXPECT_TRUE(samePixel(atlas.page.at(f.x - 1, f.y), src.at(0, 0)));
    EXPECT_TRUE(samePixel(atlas.page.at(f.x + f.w, f.y + f.h - 1), src.at(f.w - 1, f.h - 1)));
  }
}

TEST(Atlas, DescriptionUsesTheHashLayout) {
  PackedAtlas atlas;
  // Given with b first, so that a later check of the order means something.
  ASSERT_TRUE(
      packAtlas({{"b", solid(5, 6, 1, 2, 3)}, {"a", solid(7, 3, 4, 5, 6)}}, atlas, nullptr));
  auto j = describeAtlas(atlas, "page.png");
  EXPECT_EQ(j["meta"]["image"], "page.png");
  EXPECT_EQ(j["meta"]["size"]["w"], atlas.page.width);
  ASSERT_TRUE(j["frames"].contains("a"));
  EXPECT_EQ(j["frames"].begin().key(), "a");  // sorted by name: stable output
  EXPECT_EQ(j["frames"]["b"]["frame"]["w"], 5);
  EXPECT_EQ(j["frames"]["b"]["frame"]["h"], 6);
  EXPECT_EQ(j["frames"]["b"]["sourceSize"]["h"], 6);
  EXPECT_EQ(j["frames"]["b"]["rotated"], false);
}

TEST(Atlas, TooMuchForTheLargestPageFails) {
  // Four of these would cover 4096 by 4096 exactly, with no room for gaps; the fifth is beyond it
  // in area alone.
  std::vector<NamedImage> images;
  for (int i = 0; i < 5; ++i) images.push_back({"big" + std::to_string(i), Image(2048, 2048)});
  PackedAtlas atlas;
  std::string error;
  EXPECT_FALSE(packAtlas(images, atlas, &error));
  EXPECT_NE(error.find("4096"), std::string::npos);
}

}  // namespace
}  // namespace assetc
