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

bool readPng(const std::string& path, std::vector<uint8_t>& rgba, int& width, int& height) {
  int n = 0;
  unsigned char* data = stbi_load(path.c_str(), &width, &height, &n, 4);
  if (!data) {
    log("png: could not read ", path);
    return false;
  }
  rgba.assign(data, data + size_t(width) * height * 4);
  stbi_image_free(data);
  return true;
}

}  // namespace engine
