#pragma once
// SkeletonFactory: holds skeleton data (and, for drawing, texture atlases) under names and
// builds armatures from them. It owns the skeleton data it was given; atlases stay the asset
// manager's (the factory only refers to them), so remove/clear free only the data.
// Building an armature builds its child armatures too, each playing its default animation.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/skeleton/Armature.h"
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

  // Every armature built from now on sends its sound events here.
  std::function<void(const std::string&)> soundHook;

  // Drops every skeleton data (atlas references are dropped by the drawing side's clear).
  void clearSkeletonData();

 private:
  std::unique_ptr<Armature> build(const std::shared_ptr<const SkeletonData>& data,
                                  const ArmatureData& arm, int depth) const;
  std::map<std::string, std::shared_ptr<SkeletonData>> data_;
  std::vector<std::string> order_;
};

}  // namespace engine
