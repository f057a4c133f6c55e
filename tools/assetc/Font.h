#pragma once
// Font: bakes a TrueType face into a bitmap font, written in the BMFont text format (one
// .fnt description and one page image). Glyphs are white with coverage as alpha, so the
// renderer can tint them; an outlined font has a white fill inside a black outline of
// `outline` px. The baked set is every character the game's texts use (kGlyphSet); characters
// the face lacks are left out, and a text using them falls back to the font's '?'.
#include <string>
#include <vector>

#include "tools/assetc/Image.h"

namespace assetc {

struct FontSpec {
  std::string name;      // the font id ("chaloops_bold"); also the page file's stem
  std::string facePath;  // a .ttf file
  int size = 48;         // em size in px (the font size the glyphs are drawn at)
  int outline = 0;       // px of black outline, 0 for none
};

struct BakedFont {
  std::string fnt;  // the BMFont text description
  Image page;
  std::string faceName;
  int glyphs = 0;
};

// The code points baked: printable ASCII and the typography the texts use (’ ‘ “ ” … – — × é).
const std::vector<int>& glyphSet();

// Returns false with `error` when the face cannot be read.
bool bakeFont(const FontSpec& spec, BakedFont& out, std::string* error);

}  // namespace assetc
