/*
 * Turns named RGBA pixels into textures on first request and keeps them for later ones. add()
 * checks and stores pixels; picture() looks in the made textures first, then in the pixels, then
 * falls back to a drawn placeholder. The built-in provider feeds add() from decoded PNGs.
 */
#include "engine/services/NativePictures.h"

#include <SDL.h>
#include <stb_image.h>

#include "engine/assets/BuiltinPictures.h"

#include "engine/core/Log.h"

namespace engine {

void PixelPictures::add(std::string name, int width, int height, std::vector<uint8_t> rgba) {
  if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * height * 4) {
    log("native layer: picture '", name, "' has bad pixels; not added");
    return;
  }
  // Textures made from the old pixels are dropped so that the next request builds new ones; this
  // has to come before name is moved from.
  made_.erase(name);
  made_.erase(name + "#smoothed");
  pixels_[std::move(name)] = {width, height, std::move(rgba)};
}

TextureRegion PixelPictures::picture(std::string_view name, bool smoothed) {
  std::string key(name);
  if (smoothed) key += "#smoothed";
  if (auto it = made_.find(key); it != made_.end()) return it->second;

  Pixels px;
  std::string shown(name);
  if (auto it = pixels_.find(name); it != pixels_.end()) {
    px = it->second;
  } else {
    log("native layer: no built-in picture '", name, "'; showing a placeholder");
    shown = "missing:" + std::string(name);
    px.width = px.height = 64;
    px.rgba.resize(64 * 64 * 4);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        uint8_t* p = &px.rgba[(size_t(y) * 64 + x) * 4];
        // Cells are 8 pixels wide: in the top row x 0 to 7 is magenta and x 8 to 15 black.
        const bool on = ((x / 8) + (y / 8)) % 2 == 0;
        p[0] = on ? 255 : 0;
        p[1] = 0;
        p[2] = on ? 255 : 0;
        p[3] = 255;
      }
  }
  auto tex = renderer_.createTexture(px.width, px.height, px.rgba.data(), shown);
  if (tex && tex->sdlTexture())
    SDL_SetTextureScaleMode(tex->sdlTexture(),
                            smoothed ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  TextureRegion region(tex);
  region.name = shown;
  // Placeholders are kept too, so a missing name is logged once for each key until add() clears
  // it.
  made_[key] = region;
  return region;
}

BuiltinNativePictures::BuiltinNativePictures(Renderer& renderer) : PixelPictures(renderer) {
  for (const BuiltinPicture& p : builtinPictures()) {
    int w = 0, h = 0, channels = 0;
    unsigned char* rgba =
        stbi_load_from_memory(p.png, int(p.size), &w, &h, &channels, STBI_rgb_alpha);
    if (!rgba) {
      log("native layer: built-in picture '", p.name, "' does not decode: ", stbi_failure_reason());
      continue;
    }
    // STBI_rgb_alpha forces four channels whatever the PNG holds, which gives the byte count add()
    // checks for.
    add(p.name, w, h, std::vector<uint8_t>(rgba, rgba + size_t(w) * h * 4));
    stbi_image_free(rgba);
  }
}

}  // namespace engine
