#pragma once
// SkeletonData: the parsed skeleton data of the game's own JSON format (docs/skeleton-format.md):
// armatures of bones and slots, each slot with a list of displays (a texture by name or a child
// armature), and animations with keyframes on bone translation, rotation and scale and on slot
// display index, colour and alpha, each key with its easing; a frame rate and a default play
// count per animation, and frame events. Parsing never throws: bad parts are skipped or take
// their defaults with a log line naming the data.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/tween/Easing.h"

namespace engine {

struct BoneTransform {
  double x = 0, y = 0;
  double rotation = 0;  // degrees, clockwise on screen (y down)
  double scaleX = 1, scaleY = 1;
};

struct SlotColor {
  double r = 1, g = 1, b = 1;
};

struct BoneData {
  std::string name;
  int parent = -1;  // index into the armature's bones, -1 for a root
  BoneTransform setup;
};

struct DisplayData {
  enum class Kind { Image, Armature };
  Kind kind = Kind::Image;
  std::string name;                   // texture name or child armature name
  BoneTransform offset;               // the display's placement on its bone
  double pivotX = 0.5, pivotY = 0.5;  // fractions of the texture's size
};

struct SlotData {
  std::string name;
  int bone = 0;
  int displayIndex = 0;  // -1 shows nothing
  double alpha = 1;
  SlotColor color;
  std::vector<DisplayData> displays;
};

struct BoneKey {
  double frame = 0;
  BoneTransform value;  // offsets from the setup pose: x, y, rotation added; scale multiplied
  EasingFn ease = easeLinear;
};

struct SlotKey {
  double frame = 0;
  int displayIndex = 0;  // holds until the next key
  double alpha = 1;
  SlotColor color;
  EasingFn ease = easeLinear;
};

struct FrameEventData {
  double frame = 0;
  std::string name;   // "soundEvent" for a sound
  std::string sound;  // the sound id of a sound event
};

struct AnimationData {
  std::string name;
  double frameRate = 24;
  double duration = 1;                        // frames
  int playTimes = 1;                          // 0 = endless
  double fadeInTime = -1;                     // seconds; negative = the runtime's default
  std::map<int, std::vector<BoneKey>> bones;  // by bone index
  std::map<int, std::vector<SlotKey>> slots;  // by slot index
  std::vector<FrameEventData> events;         // sorted by frame
  double seconds() const { return duration / frameRate; }
};

struct ArmatureData {
  std::string name;
  std::vector<BoneData> bones;  // parents before children
  std::vector<SlotData> slots;  // in drawing order, back to front
  std::vector<AnimationData> animations;
  std::string defaultAnimation;
  int boneIndex(const std::string& name) const;
  int slotIndex(const std::string& name) const;
  const AnimationData* animation(const std::string& name) const;
};

struct SkeletonData {
  std::string name;
  double frameRate = 24;
  std::vector<ArmatureData> armatures;
  const ArmatureData* armature(const std::string& name) const;

  // Parses the format; `origin` names the data in log lines. Answers null when the text is not
  // a skeleton object at all.
  static std::shared_ptr<SkeletonData> parse(const nlohmann::json& json, const std::string& origin);
};

}  // namespace engine
