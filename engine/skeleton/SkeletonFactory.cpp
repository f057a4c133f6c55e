/*
 * Keeps skeleton data in a map by name, with a second list that remembers the order in which the
 * names were first added. buildArmature walks that list to pick the data, and build turns it into
 * an armature, calling itself for the child armatures. Atlases take no part in building: a display
 * gets a callback that searches them by picture name when it is called.
 */
#include "engine/skeleton/SkeletonFactory.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

// Adding under a known name replaces the data but keeps the name's old place in the search order.
void SkeletonFactory::addSkeletonData(std::shared_ptr<SkeletonData> data, const std::string& name) {
  if (!data) {
    log("skeleton: no data given for '", name, "'");
    return;
  }
  // This test must precede the assignment below, which itself creates the map entry; afterwards a
  // new name would look known and never enter order_.
  if (!data_.count(name)) order_.push_back(name);
  data_[name] = std::move(data);
}

bool SkeletonFactory::hasSkeletonData(const std::string& name) const {
  return data_.count(name);
}

// Both containers must lose the name together, because buildArmature calls data_.at() for each
// listed name it tries and would throw on a missing one.
void SkeletonFactory::removeSkeletonData(const std::string& name) {
  data_.erase(name);
  std::erase(order_, name);
}

std::shared_ptr<const SkeletonData> SkeletonFactory::skeletonData(const std::string& name) const {
  auto it = data_.find(name);
  return it == data_.end() ? nullptr : it->second;
}

std::unique_ptr<ArmatureDisplay> SkeletonFactory::buildArmatureDisplay(
    const std::string& armature, const std::string& dataName) const {
  auto a = buildArmature(armature, dataName);
  if (!a) return nullptr;
  // The lambda keeps a plain pointer to this factory, so the factory must outlive any call of it.
  return std::make_unique<ArmatureDisplay>(std::move(a),
                                           [this](const std::string& n) { return getTexture(n); });
}

void SkeletonFactory::addTextureAtlas(std::shared_ptr<const TextureAtlas> atlas,
                                      const std::string& name) {
  if (!atlas) {
    log("skeleton: no atlas given for '", name, "'");
    return;
  }
  atlases_.emplace_back(name, std::move(atlas));
}

bool SkeletonFactory::hasTextureAtlas(const std::string& name) const {
  for (const auto& [n, a] : atlases_)
    if (n == name) return true;
  return false;
}

void SkeletonFactory::removeTextureAtlas(const std::string& name) {
  std::erase_if(atlases_, [&](const auto& e) { return e.first == name; });
}

const TextureRegion* SkeletonFactory::getTexture(const std::string& textureName) const {
  for (const auto& [n, a] : atlases_)
    if (const TextureRegion* r = a->region(textureName)) return r;
  return nullptr;
}

void SkeletonFactory::clear() {
  clearSkeletonData();
  atlases_.clear();
}

void SkeletonFactory::clearSkeletonData() {
  data_.clear();
  order_.clear();
}

std::unique_ptr<Armature> SkeletonFactory::buildArmature(const std::string& armature,
                                                         const std::string& dataName) const {
  for (const std::string& n : order_) {
    // With data "a" and "b" added in that order, an empty dataName tries "a" and then "b", while
    // "b" skips straight to the second.
    if (!dataName.empty() && n != dataName) continue;
    const auto& data = data_.at(n);
    if (const ArmatureData* arm = data->armature(armature)) return build(data, *arm, 0);
  }
  log("skeleton: no skeleton data holds an armature '", armature, "'");
  return nullptr;
}

std::unique_ptr<Armature> SkeletonFactory::build(const std::shared_ptr<const SkeletonData>& data,
                                                 const ArmatureData& arm, int depth) const {
  auto a = std::make_unique<Armature>(data, arm);
  // The hook is copied, so changing it later does not reach armatures already built. Children get
  // their own copy through the recursion.
  a->soundHook = soundHook;
  // Stops data whose armatures contain each other from recursing forever. The root has depth 0, so
  // an armature that shows itself yields ten levels, the last (depth 9) without children.
  if (depth > 8) {
    log("skeleton: armature '", arm.name, "' nests too deep; children left out");
    return a;
  }
  for (size_t s = 0; s < arm.slots.size(); ++s) {
    const auto& displays = arm.slots[s].displays;
    for (size_t d = 0; d < displays.size(); ++d) {
      if (displays[d].kind != DisplayData::Kind::Armature) continue;
      const ArmatureData* childData = data->armature(displays[d].name);
      if (!childData) {
        log("skeleton: armature '", arm.name, "' shows a missing armature '", displays[d].name,
            "'");
        continue;
      }
      auto child = build(data, *childData, depth + 1);
      // Children are started here, but the root is not; playing something on it is left to the
      // caller.
      if (!childData->defaultAnimation.empty()) child->play(childData->defaultAnimation);
      a->setChildArmature(static_cast<int>(s), static_cast<int>(d), std::move(child));
    }
  }
  return a;
}

}  // namespace engine
