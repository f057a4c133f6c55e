#pragma once
// TextField: a box of bitmap-font text. The font is found by name in a FontLibrary when the
// text is laid out (a missing name is one log line per field and draws nothing). The glyphs are
// scaled from the font's own size to `fontSize`; lines break at '\n' and, with wordWrap, at
// the last space that keeps a line inside the box width (a word longer than the box breaks
// between letters). Lines are `lineHeight * scale + leading` px apart (leading may be
// negative) and aligned in the box horizontally and vertically; text taller than the box
// still draws (it is not cut). The bounds are the box.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/display/DisplayObject.h"
#include "engine/render/BitmapFont.h"
#include "engine/render/Color.h"
#include "engine/render/Vertex.h"

namespace engine {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

// One glyph placed in the box (text field space) with its page and region in the page texture.
struct PlacedGlyph {
  Rect rect;
  Rect source;  // in the page texture, pixels
  int page = 0;
  uint32_t ch = 0;
};

// The layout of a text in a box; usable without a TextField (tests, measurements).
struct TextLayout {
  std::vector<PlacedGlyph> glyphs;
  std::vector<float> lineWidths;
  Rect textBounds;  // the box of the laid-out text (in the field's space)
};

struct TextFormat {
  float fontSize = 16;
  HAlign hAlign = HAlign::Center;
  VAlign vAlign = VAlign::Center;
  float leading = 0;
  bool wordWrap = true;
};

TextLayout layoutText(const BitmapFont& font, const std::string& utf8, float boxWidth,
                      float boxHeight, const TextFormat& format);

class TextField : public DisplayObject {
 public:
  TextField(const FontLibrary& fonts, float width, float height, std::string text,
            std::string fontName, float fontSize = 16, uint32_t rgb = 0x000000);

  const std::string& text() const { return text_; }
  void setText(std::string t);
  const std::string& fontName() const { return fontName_; }
  void setFontName(std::string n);
  float fontSize() const { return format_.fontSize; }
  void setFontSize(float s);
  HAlign hAlign() const { return format_.hAlign; }
  void setHAlign(HAlign a);
  VAlign vAlign() const { return format_.vAlign; }
  void setVAlign(VAlign a);
  float leading() const { return format_.leading; }
  void setLeading(float l);
  bool wordWrap() const { return format_.wordWrap; }
  void setWordWrap(bool on);
  float boxWidth() const { return width_; }
  float boxHeight() const { return height_; }
  void setBoxSize(float w, float h);

  Color color;

  // The laid-out text (laid out now if needed); empty when the font is missing.
  const TextLayout& layout() const;
  // The bounds of the text itself, in the field's space.
  Rect textBounds() const { return layout().textBounds; }

  Rect localBounds() const override { return {0, 0, width_, height_}; }
  void render(const RenderState& s) override;
  const char* typeName() const override { return "TextField"; }
  void describe(nlohmann::json& out) const override;

 private:
  void invalidate() { dirty_ = true; }
  const FontLibrary* fonts_;
  float width_, height_;
  std::string text_, fontName_;
  TextFormat format_;
  mutable TextLayout layout_;
  mutable bool dirty_ = true;
  mutable uint64_t fontRevision_ = 0;
  mutable const BitmapFont* font_ = nullptr;
  mutable bool reportedMissing_ = false;
  std::vector<Vertex> scratch_;
};

// Decodes UTF-8 into code points. Overlong forms, surrogates, code points above U+10FFFF,
// stray and missing continuation bytes are not characters: each maximal bad part of a
// sequence becomes one U+FFFD.
std::vector<uint32_t> decodeUtf8(const std::string& s);

}  // namespace engine
