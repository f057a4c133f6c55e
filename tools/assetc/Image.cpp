/*
 * Moves pictures between SVG, PNG and the straight-alpha Image. Both SVG loaders create a librsvg
 * handle, pass it to renderHandle, which draws through cairo and converts the pixels, and release
 * it themselves afterwards. Placeholders take the same route from generated SVG text, with a flat
 * colour as the fallback. PNG output is encoded in memory first, so writeFileIfChanged can compare
 * it with the file on disk before replacing it.
 */
#include "tools/assetc/Image.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

#include <stb_image.h>
#include <stb_image_write.h>

namespace assetc {

// Pixels are replaced, not blended, so transparent source pixels also erase what was there. Rows
// and columns outside the target are skipped, which makes negative positions valid.
void Image::blit(const Image& src, int x, int y) {
  for (int row = 0; row < src.height; ++row) {
    int ty = y + row;
    if (ty < 0 || ty >= height) continue;
    for (int col = 0; col < src.width; ++col) {
      int tx = x + col;
      if (tx < 0 || tx >= width) continue;
      std::memcpy(at(tx, ty), src.at(col, row), 4);
    }
  }
}

namespace {

// Borrows the handle; the caller still has to release it. `error` may be null.
std::optional<Image> renderHandle(RsvgHandle* handle, std::string* error) {
  gdouble w = 0, h = 0;
  // Without a usable size in pixels, the logical extent of the whole document (null element id)
  // stands in for it.
  if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h) || w <= 0 || h <= 0) {
    RsvgRectangle ink{}, logical{};
    if (!rsvg_handle_get_geometry_for_element(handle, nullptr, &ink, &logical, nullptr) ||
        logical.width <= 0 || logical.height <= 0) {
      if (error) *error = "the SVG has no width and height";
      return std::nullopt;
    }
    w = logical.width;
    h = logical.height;
  }
  // Fractions round up so that no edge is cut off, while the small subtraction absorbs
  // floating-point noise: 64.2 becomes 65, but 64.0000001 stays 64.
  int iw = int(std::ceil(w - 1e-6)), ih = int(std::ceil(h - 1e-6));
  if (iw > 8192 || ih > 8192) {
    if (error) *error = "the SVG is larger than 8192 px";
    return std::nullopt;
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, iw, ih);
  cairo_t* cr = cairo_create(surface);
  RsvgRectangle viewport{0, 0, double(iw), double(ih)};
  GError* gerror = nullptr;
  bool ok = rsvg_handle_render_document(handle, cr, &viewport, &gerror);
  cairo_destroy(cr);
  if (!ok) {
    if (error) *error = gerror ? gerror->message : "librsvg could not render it";
    if (gerror) g_error_free(gerror);
    cairo_surface_destroy(surface);
    return std::nullopt;
  }
  // Cairo requires the flush before the pixel memory is read directly.
  cairo_surface_flush(surface);
  Image out(iw, ih);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < ih; ++y) {
    // Rows are stepped by cairo's stride in bytes, which may be larger than four times the width.
    const uint32_t* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
    for (int x = 0; x < iw; ++x) {
      uint32_t p = row[x];  // premultiplied ARGB in native order
      uint8_t a = p >> 24, r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
      uint8_t* o = out.at(x, y);
      // Full transparency is handled apart because the division below would be by zero.
      if (a == 0) {
        o[0] = o[1] = o[2] = o[3] = 0;
      } else {
        // Undoes the premultiplication, with a / 2 added for rounding: a stored red of 64 at alpha
        // 128 gives (16320 + 64) / 128 = 128. The cap covers colour values above their alpha.
        o[0] = uint8_t(std::min(255, (r * 255 + a / 2) / a));
        o[1] = uint8_t(std::min(255, (g * 255 + a / 2) / a));
        o[2] = uint8_t(std::min(255, (b * 255 + a / 2) / a));
        o[3] = a;
      }
    }
  }
  cairo_surface_destroy(surface);
  return out;
}

// The apostrophe passes unchanged. That suits element text, where placeholderSvg uses the result,
// but not that function's attributes, which are quoted with apostrophes.
std::string xmlEscape(std::string_view s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// 32-bit FNV-1a, relying on unsigned wrap-around. Reading bytes as unsigned keeps those from 0x80
// up from being sign-extended, so a name hashes alike on any platform.
uint32_t fnv1a(std::string_view s) {
  uint32_t h = 2166136261u;
  for (unsigned char c : s) h = (h ^ c) * 16777619u;
  return h;
}

// Breaks a name into lines of at most `width` characters at '_' and ' ' (kept at line ends).
std::vector<std::string> wrapName(std::string_view name, size_t width) {
  std::vector<std::string> parts;
  std::string cur;
  for (char c : name) {
    cur += c;
    // A hyphen ends a part too. The separator stays with the part before it, so joining the lines
    // gives back the name.
    if (c == '_' || c == ' ' || c == '-') {
      parts.push_back(cur);
      cur.clear();
    }
  }
  if (!cur.empty()) parts.push_back(cur);
  std::vector<std::string> lines;
  std::string line;
  for (const std::string& p : parts) {
    // Parts are never split, so one longer than `width` gets an over-long line to itself. At width
    // 8, "big_red_box" becomes "big_red_" and "box".
    if (!line.empty() && line.size() + p.size() > width) {
      lines.push_back(line);
      line.clear();
    }
    line += p;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace

std::optional<Image> rasteriseSvg(std::string_view svg, std::string* error) {
  GError* gerror = nullptr;
  RsvgHandle* handle =
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &gerror);
  if (!handle) {
    if (error) *error = gerror ? gerror->message : "librsvg could not read it";
    if (gerror) g_error_free(gerror);
    return std::nullopt;
  }
  auto out = renderHandle(handle, error);
  g_object_unref(handle);
  return out;
}

std::optional<Image> rasteriseSvgFile(const std::string& path, std::string* error) {
  GError* gerror = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_file(path.c_str(), &gerror);
  if (!handle) {
    if (error) *error = gerror ? gerror->message : "librsvg could not read it";
    if (gerror) g_error_free(gerror);
    return std::nullopt;
  }
  auto out = renderHandle(handle, error);
  g_object_unref(handle);
  return out;
}

std::string placeholderSvg(std::string_view name, int w, int h) {
  uint32_t hash = fnv1a(name);
  // The colour comes from the name alone, so an asset keeps its hue, 0 to 359, from one run to the
  // next.
  int hue = int(hash % 360);
  std::ostringstream s;
  s << "<svg xmlns='http://www.w3.org/2000/svg' width='" << w << "' height='" << h << "'>";
  s << "<rect x='0.5' y='0.5' width='" << (w - 1) << "' height='" << (h - 1) << "' fill='hsl("
    << hue << ",55%,72%)' stroke='hsl(" << hue
    << ",60%,28%)' stroke-width='1' fill-opacity='0.85'/>";
  s << "<path d='M0,0 L" << w << "," << h << " M" << w << ",0 L0," << h << "' stroke='hsl(" << hue
    << ",60%,28%)' stroke-opacity='0.25' stroke-width='1'/>";
  // Pick the font size that fits the name best into the card, wrapping at underscores.
  double bestSize = 0;
  std::vector<std::string> best;
  // Tries each wrapping width and keeps the one allowing the largest letters, estimating a
  // character at 0.56 and a line at 1.2 of the font size. On a 64 x 64 card, "big_red_box" fits at
  // 9.7 px on one line, 13.4 on two and 16.7 on three, so three lines win. On a tie the narrower
  // width stays.
  for (size_t width = 4; width <= name.size() + 1; ++width) {
    auto lines = wrapName(name, width);
    size_t longest = 0;
    for (auto& l : lines) longest = std::max(longest, l.size());
    double byWidth = (w - 4) / (0.56 * double(std::max<size_t>(longest, 1)));
    double byHeight = (h - 4) / (1.2 * double(lines.size()));
    double size = std::min(byWidth, byHeight);
    if (size > bestSize) {
      bestSize = size;
      best = lines;
    }
  }
  bestSize = std::min(bestSize, 28.0);
  // Below 4 px the lettering is left out, and the card shows just its border and cross.
  if (bestSize >= 4 && !best.empty()) {
    double lineHeight = bestSize * 1.2;
    // Centres the block of lines and places the first baseline 0.95 of the font size below its
    // top. Two 10 px lines on a card 100 px high get baselines at 47.5 and 59.5.
    double top = h / 2.0 - lineHeight * best.size() / 2.0 + bestSize * 0.95;
    s << "<g font-family='DejaVu Sans, sans-serif' font-size='" << bestSize
      << "' text-anchor='middle' fill='hsl(" << hue << ",70%,15%)'>";
    for (size_t i = 0; i < best.size(); ++i)
      s << "<text x='" << w / 2.0 << "' y='" << top + lineHeight * i << "'>" << xmlEscape(best[i])
        << "</text>";
    s << "</g>";
  }
  s << "</svg>";
  return s.str();
}

Image placeholderImage(std::string_view name, int w, int h) {
  auto img = rasteriseSvg(placeholderSvg(name, w, h), nullptr);
  // Callers rely on the exact size asked for, so a rendering of another size is discarded like a
  // failed one, and an opaque magenta card is returned.
  if (img && img->width == w && img->height == h) return *img;
  Image plain(w, h);
  for (size_t i = 0; i < plain.rgba.size(); i += 4) {
    plain.rgba[i] = 255;
    plain.rgba[i + 1] = 0;
    plain.rgba[i + 2] = 255;
    plain.rgba[i + 3] = 255;
  }
  return plain;
}

std::vector<uint8_t> encodePng(const Image& image) {
  std::vector<uint8_t> out;
  // stb may deliver the file in several pieces, so each call appends. The lambda captures nothing,
  // as it must to convert to a C callback; the vector travels through `context`.
  auto append = [](void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(context);
    bytes->insert(bytes->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
  };
  // An empty result is the failure signal that writePng tests for.
  if (!stbi_write_png_to_func(append, &out, image.width, image.height, 4, image.rgba.data(),
                              image.width * 4))
    out.clear();
  return out;
}

bool writePng(const Image& image, const std::string& path) {
  auto bytes = encodePng(image);
  if (bytes.empty()) return false;
  return writeFileIfChanged(
      path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::optional<Image> readPng(const std::string& path) {
  int w = 0, h = 0, n = 0;
  // The last argument forces four channels whatever the file holds, so the buffer matches the RGBA
  // layout copied below. `n` receives the file's own channel count and is not used.
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
  if (!data) return std::nullopt;
  Image out(w, h);
  std::memcpy(out.rgba.data(), data, out.rgba.size());
  stbi_image_free(data);
  return out;
}

bool writeFileIfChanged(const std::string& path, std::string_view data) {
  {
    std::ifstream in(path, std::ios::binary);
    if (in) {
      std::stringstream old;
      old << in.rdbuf();
      if (old.str() == data) return true;
    }
  }
  // The data goes to a neighbouring file first and is renamed over the target, so a failed write
  // leaves the old contents in place. The inner block closes the stream, flushing it, before the
  // rename.
  std::string tmp = path + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(data.data(), std::streamsize(data.size()));
    if (!out) return false;
  }
  return std::rename(tmp.c_str(), path.c_str()) == 0;
}

}  // namespace assetc
