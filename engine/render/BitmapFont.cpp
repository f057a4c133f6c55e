/*
 * Turns a text font description into glyph, kerning and page tables, and keeps finished fonts by
 * name. parse() cuts the text into lines, fields() splits a line into key=value pairs, and
 * number() reads a pair as a float. Pictures come later: parse() records the page file names and
 * makes room for the pages, which setPage() then fills. Looking up an absent glyph or font gives
 * null, an absent page an empty picture, and an absent kerning 0.
 */
#include "engine/render/BitmapFont.h"

#include <charconv>
#include <cstdlib>

#include "engine/core/Log.h"

namespace engine {
namespace {

// The key=value pairs of one line after its tag; values may be quoted.
std::map<std::string, std::string, std::less<>> fields(std::string_view line) {
  std::map<std::string, std::string, std::less<>> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    const size_t keyStart = i;
    while (i < line.size() && line[i] != '=' && line[i] != ' ' && line[i] != '\t') ++i;
    std::string key(line.substr(keyStart, i - keyStart));
    // A word without '=' is dropped here, and so is the blank tail of a line, where the key is
    // empty and i is at the end.
    if (i >= line.size() || line[i] != '=') continue;
    ++i;
    std::string value;
    if (i < line.size() && line[i] == '"') {
      // A quoted value may hold spaces, so it runs to the closing quote; without one it takes the
      // rest of the line.
      const size_t end = line.find('"', i + 1);
      value = std::string(
          line.substr(i + 1, (end == std::string_view::npos ? line.size() : end) - i - 1));
      i = end == std::string_view::npos ? line.size() : end + 1;
    } else {
      const size_t start = i;
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
      value = std::string(line.substr(start, i - start));
    }
    if (!key.empty()) out[key] = value;
  }
  return out;
}

// Reads the leading number of a value, so "12px" gives 12. On a missing key or no digits, out
// keeps what it held, which lets callers preset a default.
bool number(const std::map<std::string, std::string, std::less<>>& f, std::string_view key,
            float& out) {
  auto it = f.find(key);
  if (it == f.end()) return false;
  char* end = nullptr;
  const double v = std::strtod(it->second.c_str(), &end);
  if (end == it->second.c_str()) return false;
  out = float(v);
  return true;
}

}  // namespace

std::unique_ptr<BitmapFont> BitmapFont::parse(std::string_view text, std::string_view origin) {
  auto font = std::make_unique<BitmapFont>();
  bool sawCommon = false;
  int lineNo = 0;
  size_t pos = 0;
  // The <= lets an empty last line through. The loop still ends, because a line with no newline
  // after it sets pos to text.size() + 1.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNo;
    const size_t tagEnd = line.find_first_of(" \t\r");
    std::string_view tag = line.substr(0, tagEnd);
    // A tag with nothing after it gets an empty view, since substr(npos) would throw.
    auto f = fields(tagEnd == std::string_view::npos ? std::string_view{} : line.substr(tagEnd));
    if (tag == "info") {
      float size = 0;
      font->face_ = f.count("face") ? f["face"] : "";
      // A negative size counts by its magnitude: size=-32 is stored as 32.
      if (number(f, "size", size)) font->size_ = std::abs(size);
    } else if (tag == "common") {
      if (!number(f, "lineHeight", font->lineHeight_) || !number(f, "base", font->base_)) {
        log("font: ", origin, ":", lineNo, ": 'common' needs lineHeight and base");
        return nullptr;
      }
      sawCommon = true;
    } else if (tag == "page") {
      float id = 0;
      if (!number(f, "id", id) || id < 0 || id > 255 || !f.count("file")) {
        log("font: ", origin, ":", lineNo, ": a page needs an id and a file");
        return nullptr;
      }
      // Ids may come in any order and with gaps: id=2 first makes three entries, with 0 and 1 left
      // as empty names. The range check above keeps this table at 256 entries or fewer.
      if (font->pageFiles_.size() <= size_t(id)) font->pageFiles_.resize(size_t(id) + 1);
      font->pageFiles_[size_t(id)] = f["file"];
    } else if (tag == "char") {
      Glyph g;
      float id = 0, page = 0;
      if (!number(f, "id", id) || !number(f, "x", g.rect.x) || !number(f, "y", g.rect.y) ||
          !number(f, "width", g.rect.width) || !number(f, "height", g.rect.height) ||
          !number(f, "xadvance", g.xAdvance)) {
        log("font: ", origin, ":", lineNo, ": a char needs id, x, y, width, height, xadvance");
        return nullptr;
      }
      // These three are optional, so their results are ignored and a missing one stays 0.
      number(f, "xoffset", g.xOffset);
      number(f, "yoffset", g.yOffset);
      number(f, "page", page);
      g.id = uint32_t(id);
      g.page = int(page);
      font->glyphs_[g.id] = g;
    } else if (tag == "kerning") {
      // Both ids share one 64-bit key, first in the high half: 65 and 86 give (65 << 32) | 86, so
      // the pair 86, 65 is a different entry. kerning() must build its key the same way. An
      // incomplete line is skipped without failing the font.
      float a = 0, b = 0, amount = 0;
      if (number(f, "first", a) && number(f, "second", b) && number(f, "amount", amount))
        font->kernings_[(uint64_t(uint32_t(a)) << 32) | uint32_t(b)] = amount;
    }
  }
  if (!sawCommon || font->glyphs_.empty()) {
    log("font: ", origin, ": not a bitmap font description (no 'common' line or no chars)");
    return nullptr;
  }
  // With no usable size in an info line, the line height serves as the size.
  if (font->size_ <= 0) font->size_ = font->lineHeight_;
  // There is at least one page slot, because glyphs without a page key use page 0.
  font->pages_.resize(std::max<size_t>(1, font->pageFiles_.size()));
  return font;
}

const Glyph* BitmapFont::glyph(uint32_t id) const {
  auto it = glyphs_.find(id);
  return it == glyphs_.end() ? nullptr : &it->second;
}

float BitmapFont::kerning(uint32_t first, uint32_t second) const {
  if (kernings_.empty()) return 0;
  auto it = kernings_.find((uint64_t(first) << 32) | second);
  return it == kernings_.end() ? 0 : it->second;
}

void BitmapFont::setPage(int page, TextureRegion picture) {
  if (page < 0) return;
  // Fonts built in code have no page slots until this call, so the list grows on demand.
  if (pages_.size() <= size_t(page)) pages_.resize(size_t(page) + 1);
  pages_[size_t(page)] = std::move(picture);
}

const TextureRegion& BitmapFont::page(int page) const {
  // Returned by reference, so the empty picture must outlive the call.
  static const TextureRegion none;
  return (page >= 0 && size_t(page) < pages_.size()) ? pages_[size_t(page)] : none;
}

void BitmapFont::setMetrics(std::string face, float size, float lineHeight, float base) {
  face_ = std::move(face);
  size_ = size;
  lineHeight_ = lineHeight;
  base_ = base;
}

void FontLibrary::add(std::string name, std::shared_ptr<BitmapFont> font) {
  // Adding under a used name drops the library's hold on the old font. A bare pointer from find()
  // then stays valid only if someone else owns that font; get() shares ownership.
  fonts_[std::move(name)] = std::move(font);
  ++revision_;
}

const BitmapFont* FontLibrary::find(std::string_view name) const {
  auto it = fonts_.find(name);
  return it == fonts_.end() ? nullptr : it->second.get();
}

std::shared_ptr<BitmapFont> FontLibrary::get(std::string_view name) const {
  auto it = fonts_.find(name);
  return it == fonts_.end() ? nullptr : it->second;
}

std::vector<std::string> FontLibrary::names() const {
  std::vector<std::string> out;
  for (const auto& [n, f] : fonts_) out.push_back(n);
  return out;
}

}  // namespace engine
