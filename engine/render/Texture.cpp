#include "engine/render/Texture.h"

#include <SDL.h>

namespace engine {

Texture::~Texture() {
  // The renderer frees its textures when it goes; only a live renderer's texture is ours to free.
  if (sdl_ && !rendererAlive_.expired()) SDL_DestroyTexture(sdl_);
}

SDL_Texture* Texture::sdlTexture() const {
  return rendererAlive_.expired() ? nullptr : sdl_;
}

TextureRegion::TextureRegion(std::shared_ptr<Texture> t) : texture(std::move(t)) {
  if (texture) {
    region = {0, 0, float(texture->width()), float(texture->height())};
    frame = {0, 0, region.width, region.height};
    name = texture->name();
  }
}

TextureRegion::TextureRegion(std::shared_ptr<Texture> t, Rect r)
    : texture(std::move(t)), region(r), frame{0, 0, r.width, r.height} {
  if (texture) name = texture->name();
}

TextureRegion TextureRegion::sub(Rect r) const {
  TextureRegion out(texture, Rect{region.x + r.x, region.y + r.y, r.width, r.height});
  out.name = name;
  return out;
}

}  // namespace engine
