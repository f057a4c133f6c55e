/*
 * Turns a UTF-8 string into placed glyphs and draws them as textured quads. layoutText does the
 * work without state of its own: it decodes, splits into paragraphs and lines, then aligns each
 * line in the box. TextField keeps the result and rebuilds it only on demand, when a setter has
 * invalidated it or the font library's revision has moved. layout() also sets font_, so render has
 * to call it before using the font.
 */
#include "engine/display/TextField.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/display/Quad.h"
#include "engine/render/Renderer.h"

namespace engine {

std::vector<uint32_t> decodeUtf8(const std::string& s) {
  // Well-formed UTF-8 only: no overlong forms, no surrogates, nothing above U+10FFFF. Each
  // maximal part of a sequence that cannot become well-formed is one U+FFFD.
  std::vector<uint32_t> out;
  out.reserve(s.size());
  const size_t n = s.size();
  auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  for (size_t i = 0; i < n;) {
    const unsigned char c = byte(i);
    if (c < 0x80) {
      out.push_back(c);
      ++i;
      continue;
    }
    int len = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // the range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
      len = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
      len = 3;
      if (c == 0xE0) lo = 0xA0;  // below: overlong
      if (c == 0xED) hi = 0x9F;  // above: surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
      len = 4;
      if (c == 0xF0) lo = 0x90;  // below: overlong
      if (c == 0xF4) hi = 0x8F;  // above: past U+10FFFF
    }
    if (len == 0) {  // a stray continuation byte, or a lead byte never used (C0, C1, F5..FF)
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // The shift strips the length bits of the lead byte, leaving 5, 4 or 3 payload bits for
    // lengths 2, 3 and 4. E2 82 AC starts as 2, becomes 82 and ends as 20AC.
    uint32_t cp = c & (0x7F >> len);
    size_t k = 1;
    for (; k < size_t(len) && i + k < n; ++k) {
      const unsigned char cc = byte(i + k);
      if (cc < (k == 1 ? lo : 0x80) || cc > (k == 1 ? hi : 0xBF)) break;
      cp = (cp << 6) | (cc & 0x3F);
    }
    out.push_back(k == size_t(len) ? cp : 0xFFFD);
    // The byte that broke the sequence is not consumed: E2 82 41 yields one U+FFFD and then "A". k
    // is at least 1, so the loop always advances.
    i += k;
  }
  return out;
}

namespace {

struct Line {
  std::vector<uint32_t> chars;
};

// Width of a run of characters at font scale 1, with kerning.
float runWidth(const BitmapFont& font, const std::vector<uint32_t>& chars, size_t from, size_t to) {
  float w = 0;
  uint32_t prev = 0;
  for (size_t i = from; i < to; ++i) {
    const Glyph* g = font.glyph(chars[i]);
    // A character without a glyph has no width and leaves prev alone, so its neighbours kern with
    // each other. layoutText places glyphs by the same rule, which keeps the measured width and
    // the drawn width equal.
    if (!g) continue;
    if (prev) w += font.kerning(prev, chars[i]);
    w += g->xAdvance;
    prev = chars[i];
  }
  return w;
}

// Splits one paragraph (no '\n') into lines no wider than `maxWidth` (font units).
void wrapParagraph(const BitmapFont& font, const std::vector<uint32_t>& p, float maxWidth,
                   std::vector<Line>& lines) {
  size_t start = 0;
  while (start < p.size()) {
    size_t end = start, lastSpace = std::string::npos;
    float w = 0;
    uint32_t prev = 0;
    for (; end < p.size(); ++end) {
      const Glyph* g = font.glyph(p[end]);
      const float adv = g ? g->xAdvance + (prev ? font.kerning(prev, p[end]) : 0) : 0;
      if (p[end] == ' ') lastSpace = end;
      // Requiring end > start puts at least one character on each line, so a box narrower than a
      // glyph cannot loop forever. Spaces never cause a break; they may hang over the edge and are
      // trimmed later.
      if (w + adv > maxWidth && end > start && p[end] != ' ') break;
      w += adv;
      if (g) prev = p[end];
    }
    if (end >= p.size()) {
      lines.push_back({std::vector<uint32_t>(p.begin() + long(start), p.end())});
      return;
    }
    // Breaks at the last space, or inside the word when there is none past the start. With glyphs
    // 10 wide, no kerning and maxWidth 50, "ab cdef" overflows at "e", is cut at the space and
    // gives "ab" and "cdef".
    size_t cut = (lastSpace != std::string::npos && lastSpace > start) ? lastSpace : end;
    lines.push_back({std::vector<uint32_t>(p.begin() + long(start), p.begin() + long(cut))});
    start = cut;
    while (start < p.size() && p[start] == ' ') ++start;
  }
}

}  // namespace

TextLayout layoutText(const BitmapFont& font, const std::string& utf8, float boxWidth,
                      float boxHeight, const TextFormat& f) {
  TextLayout out;
  // Font units become display units through this factor; a font that reports no size is used
  // unscaled.
  const float scale = font.size() > 0 ? f.fontSize / font.size() : 1;
  const std::vector<uint32_t> chars = decodeUtf8(utf8);
  std::vector<Line> lines;
  std::vector<uint32_t> paragraph;
  auto endParagraph = [&] {
    if (f.wordWrap && scale > 0) {
      const size_t before = lines.size();
      wrapParagraph(font, paragraph, boxWidth / scale, lines);
      // wrapParagraph adds nothing for an empty paragraph, so a blank line is added here to keep
      // its height.
      if (lines.size() == before) lines.push_back({});
    } else {
      lines.push_back({paragraph});
    }
    paragraph.clear();
  };
  for (uint32_t c : chars) {
    // Dropping '\r' makes a CRLF pair count as one line break.
    if (c == '\r') continue;
    if (c == '\n') {
      endParagraph();
    } else {
      paragraph.push_back(c == '\t' ? ' ' : c);
    }
  }
  // Ends the last paragraph, which has no newline after it. Empty text therefore still has one
  // line, and a trailing newline adds an empty one.
  endParagraph();

  const float lineStep = font.lineHeight() * scale + f.leading;
  // Leading counts between lines only: three lines of height 20 with leading 4 at scale 1 take 2 *
  // 24 + 20 = 68.
  const float textHeight =
      lines.empty() ? 0 : (lines.size() - 1) * lineStep + font.lineHeight() * scale;
  float y0 = 0;
  // Text taller than the box gets a negative y0 here and spills equally over top and bottom.
  if (f.vAlign == VAlign::Center) y0 = (boxHeight - textHeight) / 2;
  if (f.vAlign == VAlign::Bottom) y0 = boxHeight - textHeight;

  float minX = boxWidth, maxX = 0;
  for (size_t li = 0; li < lines.size(); ++li) {
    auto& line = lines[li].chars;
    while (!line.empty() && line.back() == ' ') line.pop_back();
    // Measured after trailing spaces are trimmed, or they would push centred and right-aligned
    // lines to the left.
    const float w = runWidth(font, line, 0, line.size()) * scale;
    out.lineWidths.push_back(w);
    float x = 0;
    if (f.hAlign == HAlign::Center) x = (boxWidth - w) / 2;
    if (f.hAlign == HAlign::Right) x = boxWidth - w;
    minX = std::min(minX, x);
    maxX = std::max(maxX, x + w);
    const float y = y0 + li * lineStep;
    uint32_t prev = 0;
    for (uint32_t c : line) {
      const Glyph* g = font.glyph(c);
      if (!g) continue;
      if (prev) x += font.kerning(prev, c) * scale;
      // A glyph with an empty picture moves the pen but produces no quad.
      if (g->rect.width > 0 && g->rect.height > 0) {
        out.glyphs.push_back({Rect{x + g->xOffset * scale, y + g->yOffset * scale,
                                   g->rect.width * scale, g->rect.height * scale},
                              g->rect, g->page, c});
      }
      x += g->xAdvance * scale;
      prev = c;
    }
  }
  if (lines.empty() || maxX < minX) minX = maxX = 0;
  out.textBounds = {minX, y0, maxX - minX, textHeight};
  return out;
}

TextField::TextField(const FontLibrary& fonts, float width, float height, std::string text,
                     std::string fontName, float fontSize, uint32_t rgb)
    : color(Color::fromRgb(rgb)),
      fonts_(&fonts),
      width_(width),
      height_(height),
      text_(std::move(text)),
      fontName_(std::move(fontName)) {
  format_.fontSize = fontSize;
}

void TextField::setText(std::string t) {
  if (t == text_) return;
  text_ = std::move(t);
  invalidate();
}
void TextField::setFontName(std::string n) {
  fontName_ = std::move(n);
  // Lets a new name that is missing be logged once in its turn.
  reportedMissing_ = false;
  invalidate();
}
void TextField::setFontSize(float s) {
  format_.fontSize = s;
  invalidate();
}
void TextField::setHAlign(HAlign a) {
  format_.hAlign = a;
  invalidate();
}
void TextField::setVAlign(VAlign a) {
  format_.vAlign = a;
  invalidate();
}
void TextField::setLeading(float l) {
  format_.leading = l;
  invalidate();
}
void TextField::setWordWrap(bool on) {
  format_.wordWrap = on;
  invalidate();
}
void TextField::setBoxSize(float w, float h) {
  width_ = w;
  height_ = h;
  invalidate();
}

const TextLayout& TextField::layout() const {
  if (!dirty_ && fontRevision_ == fonts_->revision()) return layout_;
  // Cleared before the font lookup, so a missing font is remembered as an empty layout and not
  // searched for on each call. The next try comes with a new library revision or a setter's
  // invalidate.
  dirty_ = false;
  fontRevision_ = fonts_->revision();
  font_ = fonts_->find(fontName_);
  if (!font_) {
    if (!reportedMissing_) {
      log("text: no font named '", fontName_, "' for the text field '", name, "'");
      reportedMissing_ = true;
    }
    layout_ = {};
    return layout_;
  }
  layout_ = layoutText(*font_, text_, width_, height_, format_);
  return layout_;
}

void TextField::render(const RenderState& s) {
  const TextLayout& l = layout();
  if (!font_ || l.glyphs.empty()) return;
  // Glyphs are drawn page by page, so a one-page font is one batch.
  for (int page = 0; page < font_->pageCount(); ++page) {
    const TextureRegion& pic = font_->page(page);
    const Texture* t = pic.texture.get();
    if (!t || t->width() <= 0 || t->height() <= 0) continue;
    scratch_.clear();
    const float iw = 1.0f / t->width(), ih = 1.0f / t->height();
    for (const PlacedGlyph& g : l.glyphs) {
      if (g.page != page) continue;
      // A glyph's source is relative to its page's region, which may be part of a larger texture:
      // region x 512 and source x 0 in a texture 1024 wide give u 0.5.
      const Rect uv{(pic.region.x + g.source.x) * iw, (pic.region.y + g.source.y) * ih,
                    g.source.width * iw, g.source.height * ih};
      scratch_.resize(scratch_.size() + 4);
      // The address is taken afresh for each glyph because resize may move the storage.
      makeQuadVertices(&scratch_[scratch_.size() - 4], s.matrix, g.rect, color, s.alpha, uv);
    }
    if (!scratch_.empty()) s.renderer->drawQuads(t, s.blend, scratch_.data(), scratch_.size() / 4);
  }
}

void TextField::describe(nlohmann::json& out) const {
  out["text"] = text_;
  out["font"] = fontName_;
}

}  // namespace engine
