#pragma once
// SkeletonFactory: holds skeleton data (and, for drawing, texture atlases) under names and
// builds armatures from them. It owns the skeleton data it was given; atlases stay the asset
// manager's (the factory only refers to them), so remove/clear free only the data.
// Building an armature builds its child armatures too, each playing its default animation.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/render/TextureAtlas.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/ArmatureDisplay.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {

class SkeletonFactory {
 public:
  void addSkeletonData(std::shared_ptr<SkeletonData> data, const std::string& name);
  bool hasSkeletonData(const std::string& name) const;
  void removeSkeletonData(const std::string& name);
  std::shared_ptr<const SkeletonData> skeletonData(const std::string& name) const;

  // Builds `armature` from the data named `dataName`, or from the first data that has it when
  // `dataName` is empty. Null, with a log line, when no data has it.
  std::unique_ptr<Armature> buildArmature(const std::string& armature,
                                          const std::string& dataName = "") const;

  // Builds the armature and its display (null when the armature is unknown).
  std::unique_ptr<ArmatureDisplay> buildArmatureDisplay(const std::string& armature,
                                                        const std::string& dataName = "") const;

  // Atlases, observed (the asset manager owns them): the displays find their textures here.
  void addTextureAtlas(std::shared_ptr<const TextureAtlas> atlas, const std::string& name);
  bool hasTextureAtlas(const std::string& name) const;
  void removeTextureAtlas(const std::string& name);
  // The picture of that name in any atlas held (atlases in the order they were added), or null.
  const TextureRegion* getTexture(const std::string& textureName) const;

  // Drops every skeleton data and atlas reference.
  void clear();

  // Every armature built from now on sends its sound events here.
  std::function<void(const std::string&)> soundHook;

  // Drops every skeleton data (atlas references are dropped by the drawing side's clear).
  void clearSkeletonData();

 private:
  std::unique_ptr<Armature> build(const std::shared_ptr<const SkeletonData>& data,
                                  const ArmatureData& arm, int depth) const;
  std::map<std::string, std::shared_ptr<SkeletonData>> data_;
  // Several atlases may share one name ("elements" holds the game's three).
  std::vector<std::pair<std::string, std::shared_ptr<const TextureAtlas>>> atlases_;
  std::vector<std::string> order_;
};

}  // namespace engine
