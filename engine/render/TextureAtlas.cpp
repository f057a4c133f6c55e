/*
 * Keeps regions in a sorted map for lookup, with a separate list of names in the order they were
 * first added.
 */
#include "engine/render/TextureAtlas.h"

#include <algorithm>

namespace engine {

void TextureAtlas::setTexture(std::shared_ptr<Texture> t) {
  texture_ = std::move(t);
  // Regions hold their own texture pointer, so each must be switched too; their rectangles stay as
  // they were.
  for (auto& [name, r] : regions_) r.texture = texture_;
}

void TextureAtlas::addRegion(std::string name, Rect region, Rect frame) {
  if (frame.width <= 0 || frame.height <= 0) frame = {0, 0, region.width, region.height};
  auto it = regions_.find(name);
  // A replaced region keeps its first place in the order, so no name is listed twice.
  if (it == regions_.end()) order_.push_back(name);
  regions_[name] = TextureRegion(texture_, region, frame, name);
}

const TextureRegion* TextureAtlas::region(std::string_view name) const {
  auto it = regions_.find(name);
  return it == regions_.end() ? nullptr : &it->second;
}

std::vector<std::string> TextureAtlas::namesWithPrefix(std::string_view prefix) const {
  std::vector<std::string> out;
  for (const auto& [name, r] : regions_)
    if (name.compare(0, prefix.size(), prefix) == 0) out.push_back(name);
  return out;  // std::map keeps them sorted
}

}  // namespace engine
