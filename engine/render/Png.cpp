#include "engine/render/Png.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace engine {

bool writePng(const std::string& path, int width, int height, const uint8_t* rgba) {
  // Encoded in memory and written by writeWholeFile, which checks every write: stb's own file
  // writer does not, and would call a picture cut short by a full disk written.
  std::string png;
  auto append = [](void* to, void* data, int size) {
    static_cast<std::string*>(to)->append(static_cast<const char*>(data), size_t(size));
  };
  std::string why = "it could not be encoded";
  if (width <= 0 || height <= 0 || !rgba ||
      !stbi_write_png_to_func(append, &png, width, height, 4, rgba, width * 4) ||
      !writeWholeFile(path, png, &why)) {
    log("png: could not write ", path, " (", why, ")");
    return false;
  }
  return true;
}

void freeDecoded(void* p) {
  stbi_image_free(p);
}

Pixels decodePng(const std::string& path) {
  Pixels px;
  int n = 0;
  px.data.reset(stbi_load(path.c_str(), &px.width, &px.height, &n, 4));
  return px;
}

bool readPng(const std::string& path, std::vector<uint8_t>& rgba, int& width, int& height) {
  Pixels px = decodePng(path);
  if (!px.valid()) {
    log("png: could not read ", path);
    return false;
  }
  width = px.width;
  height = px.height;
  rgba.assign(px.data.get(), px.data.get() + size_t(width) * height * 4);
  return true;
}

}  // namespace engine
