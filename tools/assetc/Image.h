#pragma once
// Image: an RGBA picture (8 bits a channel, straight alpha, rows top to bottom), and the PNG
// and SVG doors in and out of it. Rasterising uses librsvg; a placeholder is an SVG made here
// and rasterised the same way, so it looks like art of its size: a tinted card with a border,
// a cross and the asset's name lettered on it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace assetc {

struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4

  Image() = default;
  Image(int w, int h) : width(w), height(h), rgba(size_t(w) * h * 4, 0) {}
  uint8_t* at(int x, int y) { return &rgba[(size_t(y) * width + x) * 4]; }
  const uint8_t* at(int x, int y) const { return &rgba[(size_t(y) * width + x) * 4]; }
  // Copies `src` with its top-left corner at (x, y); clipped to this image.
  void blit(const Image& src, int x, int y);
};

// Renders an SVG document at its own width and height (in px). On failure returns nothing
// and fills `error`.
std::optional<Image> rasteriseSvg(std::string_view svg, std::string* error);
std::optional<Image> rasteriseSvgFile(const std::string& path, std::string* error);

// The SVG text of a labelled placeholder of w x h px for `name`.
std::string placeholderSvg(std::string_view name, int w, int h);
// The placeholder rasterised (never fails for a sane size: falls back to a plain card).
Image placeholderImage(std::string_view name, int w, int h);

// PNG in and out (stb_image_write / stb_image).
bool writePng(const Image& image, const std::string& path);
std::vector<uint8_t> encodePng(const Image& image);
std::optional<Image> readPng(const std::string& path);

// Writes `data` to `path` only when the file does not already hold exactly it, so that
// unchanged outputs keep their time stamps. Returns false when it cannot write.
bool writeFileIfChanged(const std::string& path, std::string_view data);

}  // namespace assetc
