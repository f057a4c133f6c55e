#pragma once
// NativePictures: where the native layer's pictures come from. They are built into the program
// (shown before the asset bundle has loaded), so the layer asks a provider by name rather than
// the asset manager. A picture the provider does not have is a log line and a visible
// placeholder (a magenta and black checkerboard), never a crash.
//
// PixelPictures is a provider over RGBA pixels added by name: it makes each texture once (and
// once more for a smoothed copy, drawn with linear filtering when scaled). The built-in
// pictures' provider fills one from the program's PNGs; tests fill one with generated images.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {

class NativePictures {
 public:
  virtual ~NativePictures() = default;
  // The picture `name`; `smoothed` asks for a copy drawn smoothed when scaled.
  virtual TextureRegion picture(std::string_view name, bool smoothed = false) = 0;
};

class PixelPictures : public NativePictures {
 public:
  explicit PixelPictures(Renderer& renderer) : renderer_(renderer) {}

  // Adds (or replaces) a picture: `rgba` holds width * height * 4 straight RGBA bytes.
  void add(std::string name, int width, int height, std::vector<uint8_t> rgba);
  bool has(std::string_view name) const { return pixels_.find(name) != pixels_.end(); }
  TextureRegion picture(std::string_view name, bool smoothed = false) override;

 private:
  struct Pixels {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
  };
  Renderer& renderer_;
  std::map<std::string, Pixels, std::less<>> pixels_;
  std::map<std::string, TextureRegion, std::less<>> made_;
};

// The pictures built into the program (engine/assets/BuiltinPictures.h: the splash's logo and
// copy line, the sign-in text and button), decoded from their PNG bytes once. One that does
// not decode is a log line, and the placeholder where it is used.
class BuiltinNativePictures : public PixelPictures {
 public:
  explicit BuiltinNativePictures(Renderer& renderer);
};

}  // namespace engine
