#pragma once
// BitmapFont: a font of pictures of its characters, read from the BMFont text format
//   info face="..." size=32 ...
//   common lineHeight=38 base=30 scaleW=256 scaleH=256 pages=1 ...
//   page id=0 file="font.png"
//   chars count=95
//   char id=65 x=2 y=2 width=20 height=24 xoffset=0 yoffset=6 xadvance=21 page=0 chnl=15
//   kernings count=1
//   kerning first=65 second=86 amount=-2
// The page pictures are given afterwards with setPage() (a whole texture or an atlas region).
// A damaged description is a log line and an empty result; unknown keys and lines are ignored.
//
// FontLibrary: fonts by name, for text fields. The asset manager fills it; a missing name is
// the text field's log line, never a crash.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

class Renderer;

struct Glyph {
  uint32_t id = 0;
  Rect rect;  // in the page picture
  float xOffset = 0, yOffset = 0, xAdvance = 0;
  int page = 0;
};

class BitmapFont {
 public:
  // Parses a BMFont text description; `origin` names it in log lines.
  static std::unique_ptr<BitmapFont> parse(std::string_view text, std::string_view origin);

  const std::string& face() const { return face_; }
  // The size the glyphs were drawn at, in px.
  float size() const { return size_; }
  float lineHeight() const { return lineHeight_; }
  float base() const { return base_; }
  const Glyph* glyph(uint32_t id) const;
  float kerning(uint32_t first, uint32_t second) const;
  size_t glyphCount() const { return glyphs_.size(); }

  // Page files as named in the description, by page id.
  const std::vector<std::string>& pageFiles() const { return pageFiles_; }
  void setPage(int page, TextureRegion picture);
  // The page's picture (null texture when not given).
  const TextureRegion& page(int page) const;
  int pageCount() const { return int(pages_.size()); }

  // Adds a glyph (fonts made in code, like the debug font).
  void addGlyph(const Glyph& g) { glyphs_[g.id] = g; }
  void setMetrics(std::string face, float size, float lineHeight, float base);

 private:
  std::string face_;
  float size_ = 0, lineHeight_ = 0, base_ = 0;
  std::unordered_map<uint32_t, Glyph> glyphs_;
  std::unordered_map<uint64_t, float> kernings_;
  std::vector<std::string> pageFiles_;
  std::vector<TextureRegion> pages_;
};

class FontLibrary {
 public:
  void add(std::string name, std::shared_ptr<BitmapFont> font);
  // The font of that name, or null.
  const BitmapFont* find(std::string_view name) const;
  std::shared_ptr<BitmapFont> get(std::string_view name) const;
  std::vector<std::string> names() const;
  // Bumped on every add, so text fields lay out again when their font arrives.
  uint64_t revision() const { return revision_; }

 private:
  std::map<std::string, std::shared_ptr<BitmapFont>, std::less<>> fonts_;
  uint64_t revision_ = 0;
};

// A small built-in font (ASCII 32..126, 8 px cells drawn at size 16) made in code, so debug
// text, tests and the first screen need no asset. Its page is a texture made by `renderer`.
std::shared_ptr<BitmapFont> makeDebugFont(Renderer& renderer);

}  // namespace engine
