/*
 * Tests colouring SVG templates from a palette table, first on strings and then through the atlas
 * step. PaletteTable::parse reads the rows, and fillTemplate replaces the {{token}} marks with the
 * colours of one row. The last test writes a table and a template to a temporary folder, runs
 * buildAtlas on them and reads the colours back from the packed PNG, finding the textures through
 * the atlas JSON.
 */
#include "tools/assetc/Palette.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "tools/assetc/Bundle.h"
#include "tools/assetc/Image.h"

namespace fs = std::filesystem;

namespace assetc {
namespace {

const char* kTable =
    "# two creature colours\n"
    "colour  base     wing\n"
    "\n"
    "red     #ff0000  #ffffff\n"
    "blue    #0000ff  #00ff00\n";

TEST(Palette, FillsEveryTokenOfTheTemplateFromTheRow) {
  std::string error;
  auto table = PaletteTable::parse(kTable, &error);
  ASSERT_TRUE(table) << error;
  // The first column names the rows, so its heading "colour" is not among the tokens.
  EXPECT_EQ(table->tokens, (std::vector<std::string>{"base", "wing"}));
  auto svg = fillTemplate("<a fill='{{base}}'/><b fill='{{wing}}' stroke='{{base}}'/>", *table,
                          "blue", &error);
  ASSERT_TRUE(svg) << error;
  EXPECT_EQ(*svg, "<a fill='#0000ff'/><b fill='#00ff00' stroke='#0000ff'/>");
}

TEST(Palette, MissingRowTokenOrBrokenTableIsAnErrorNamingIt) {
  std::string error;
  auto table = PaletteTable::parse(kTable, &error);
  ASSERT_TRUE(table);
  struct Case {
    const char* svg;
    const char* row;
    const char* fragment;
  };
  for (const Case& c :
       {Case{"{{base}}", "green", "no row 'green'"}, Case{"{{belly}}", "red", "no column 'belly'"},
        Case{"x {{base", "red", "never closed"}}) {
    // Cleared so that a message left by the previous case cannot satisfy this one.
    error.clear();
    EXPECT_FALSE(fillTemplate(c.svg, *table, c.row, &error)) << c.svg;
    EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
  }
  // In turn: a row with two colours under a heading for one, the row "red" given twice, and a text
  // with no heading at all.
  for (const char* broken :
       {"colour base\nred #f00 #0f0\n", "colour base\nred #f00\nred #0f0\n", "# only\n"}) {
    error.clear();
    EXPECT_FALSE(PaletteTable::parse(broken, &error)) << broken;
    EXPECT_FALSE(error.empty());
  }
}

// Two textures of one template come out in their rows' colours, packed into one atlas; a row
// the table lacks fails the atlas step and names the template.
TEST(Palette, TheAtlasStepDrawsOneTemplateInEachRowsColours) {
  // The process id keeps test processes running at the same time out of each other's folders.
  fs::path root = fs::temp_directory_path() / ("assetc_palette_" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "src/art/rig");
  std::ofstream(root / "src/art/rig/palette.txt") << kTable;
  // The upper half takes the base colour and the lower half the wing colour, so one picture shows
  // both tokens.
  std::ofstream(root / "src/art/rig/part.svg")
      << "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>"
         "<rect width='10' height='5' fill='{{base}}'/><rect y='5' width='10' height='5' "
         "fill='{{wing}}'/></svg>";
  Paths paths{(root / "src").string(), (root / "disk").string(), (root / "gen").string()};
  std::string text =
      "@atlas a-0\n"
      "texture part_red 8x8 source=art/rig/part.svg palette=art/rig/palette.txt:red\n"
      "texture part_blue 8x8 source=art/rig/part.svg palette=art/rig/palette.txt:blue\n";
  Messages msg;
  ASSERT_TRUE(buildAtlas(Manifest::parse(text), paths, "a-0", msg));
  auto atlas = nlohmann::json::parse(std::ifstream(root / "disk/atlases/a-0.json"));
  auto page = readPng((root / "disk/atlases/a-0.png").string());
  ASSERT_TRUE(page);
  // Reads the colour 5 pixels in from the left of the named frame and dy down from its top. In a
  // picture 8 pixels high the two halves meet at row 4, so a dy of 2 lies in the base colour and 7
  // in the wing colour, both clear of the blended edge.
  auto pixel = [&](const char* name, int dy) {
    const auto& f = atlas["frames"][name]["frame"];
    const uint8_t* p = page->at(int(f["x"]) + 5, int(f["y"]) + dy);
    return std::array<int, 3>{p[0], p[1], p[2]};
  };
  EXPECT_EQ(pixel("part_red", 2), (std::array<int, 3>{255, 0, 0}));
  EXPECT_EQ(pixel("part_red", 7), (std::array<int, 3>{255, 255, 255}));
  EXPECT_EQ(pixel("part_blue", 2), (std::array<int, 3>{0, 0, 255}));
  EXPECT_EQ(pixel("part_blue", 7), (std::array<int, 3>{0, 255, 0}));

  // The red and blue lines stay valid; the single missing row is enough to fail the whole atlas.
  text += "texture part_green 8x8 source=art/rig/part.svg palette=art/rig/palette.txt:green\n";
  Messages failed;
  EXPECT_FALSE(buildAtlas(Manifest::parse(text), paths, "a-0", failed));
  std::string all;
  for (auto& l : failed.lines) all += l + "\n";
  EXPECT_NE(all.find("part.svg: the palette has no row 'green'"), std::string::npos) << all;
  fs::remove_all(root);
}

}  // namespace
}  // namespace assetc
