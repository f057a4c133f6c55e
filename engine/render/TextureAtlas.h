#pragma once
// TextureAtlas: named regions of one texture, as a packed atlas describes them (region rect in
// the texture, frame offset and full size for trimmed pictures). Names keep the order they
// were added in; namesWithPrefix() returns them sorted, the order animation frames use.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

class TextureAtlas {
 public:
  TextureAtlas() = default;
  explicit TextureAtlas(std::shared_ptr<Texture> texture) : texture_(std::move(texture)) {}

  const std::shared_ptr<Texture>& texture() const { return texture_; }
  void setTexture(std::shared_ptr<Texture> t);

  // Adds (or replaces) a region. `frame` empty (width 0) means untrimmed.
  void addRegion(std::string name, Rect region, Rect frame = {});
  // The region of that name, or null.
  const TextureRegion* region(std::string_view name) const;
  bool has(std::string_view name) const { return region(name) != nullptr; }
  std::vector<std::string> namesWithPrefix(std::string_view prefix) const;
  const std::vector<std::string>& names() const { return order_; }
  size_t size() const { return order_.size(); }

 private:
  std::shared_ptr<Texture> texture_;
  std::map<std::string, TextureRegion, std::less<>> regions_;
  std::vector<std::string> order_;
};

}  // namespace engine
