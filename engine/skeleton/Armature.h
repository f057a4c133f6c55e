#pragma once
// Armature: one skeleton instance built from SkeletonData: its bones' pose, its slots, its child
// armatures and the animation that drives them. It draws nothing itself (ArmatureDisplay shows
// it); a WorldClock advances it.
//
// Promises:
// - play / fadeIn start an animation by name: playTimes -1 takes the data's own count, 0 loops
//   forever; the fade time -1 takes the data's own, else the runtime default
//   (kDefaultFadeInTime). While fading, the pose blends from the pose it had when the new
//   animation started.
// - gotoAndStopByFrame shows one frame and stops; gotoAndPlayByFrame plays on from a frame.
// - events(): "complete" (text: the animation's name) once when a counted play ends; frame
//   events: "soundEvent" (text: the sound id) and any other event by its own name (text: the
//   animation's name). Sound events also go to the sound hook when one is set.
// - Slots can show a texture given by name instead of their data's display, show nothing, or
//   switch to the display of a given name in their list.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Events.h"
#include "engine/core/Lifetime.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {

// A 2D affine transform: x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  static Affine from(const BoneTransform& t);
  Affine operator*(const Affine& o) const;  // this after o
  void apply(double x, double y, double& ox, double& oy) const;
};

class Armature : public Object {
 public:
  static constexpr double kDefaultFadeInTime = 0.3;

  Armature(std::shared_ptr<const SkeletonData> data, const ArmatureData& armature);
  ~Armature() override;

  const std::string& name() const { return data_->name; }
  const ArmatureData& data() const { return *data_; }

  void play(const std::string& animation, int playTimes = -1);
  void fadeIn(const std::string& animation, double fadeSeconds = -1, int playTimes = -1);
  void gotoAndStopByFrame(const std::string& animation, double frame);
  void gotoAndPlayByFrame(const std::string& animation, double frame, int playTimes = -1);
  void stop();
  bool isPlaying() const { return playing_; }
  bool isCompleted() const { return completed_; }
  // The animation started last (empty before the first).
  const std::string& lastAnimationName() const { return lastAnimation_; }
  // The frame shown, within the animation.
  double currentFrame() const;

  // Moves time on and updates the pose; child armatures advance with it.
  void advanceTime(double seconds);

  // The pose.
  const std::vector<Affine>& boneWorld() const { return world_; }
  struct SlotState {
    int displayIndex = 0;
    double alpha = 1;
    SlotColor color;
    // Texture: `texture` in place of the data display; Empty: nothing; Display: always the
    // data display `forcedDisplay`, whatever the animation keys say.
    enum class Override { None, Texture, Empty, Display } override = Override::None;
    std::string texture;
    int forcedDisplay = 0;
  };
  const std::vector<SlotState>& slots() const { return slots_; }
  int slotIndex(const std::string& name) const { return data_->slotIndex(name); }
  // What the slot shows now: a display of the data, or null (nothing or a texture override).
  const DisplayData* currentDisplay(int slot) const;

  // Shows `textureName` in the slot in place of its data display (false when there is no such
  // slot, with a log line).
  bool replaceSlotDisplay(const std::string& slot, const std::string& textureName);
  bool clearSlotDisplay(const std::string& slot);
  // Switches the slot to the display of that name in its list, dropping any override.
  bool showSlotDisplay(const std::string& slot, const std::string& displayName);
  // The child armature shown by a slot's armature display, or null.
  Armature* childArmature(const std::string& slot) const;
  void setChildArmature(int slot, int display, std::unique_ptr<Armature> child);

  EventDispatcher& events() { return events_; }
  // Where sound events go besides the event (the factory wires the sound manager here).
  std::function<void(const std::string&)> soundHook;

  // Bumped on every pose update, so displays know when to redraw.
  uint64_t poseVersion() const { return poseVersion_; }

 private:
  void start(const AnimationData* a, double frame, int playTimes, double fade, bool playing);
  void evaluate();
  void fireEvents(double fromTotal, double toTotal);

  std::shared_ptr<const SkeletonData> owner_;
  const ArmatureData* data_;
  const AnimationData* anim_ = nullptr;
  std::string lastAnimation_;
  double time_ = 0;  // seconds into the current animation
  int playTimes_ = 1;
  bool playing_ = false;
  bool completed_ = false;
  double fadeTotal_ = 0, fadeTime_ = 0;
  std::vector<BoneTransform> local_, fadeFromBones_;
  std::vector<SlotState> fadeFromSlots_;
  std::vector<Affine> world_;
  std::vector<SlotState> slots_;
  // children_[slot][display]
  std::vector<std::vector<std::unique_ptr<Armature>>> children_;
  EventDispatcher events_;
  uint64_t poseVersion_ = 0;
};

// Advances the armatures put on it. Several clocks can exist; an armature belongs to one.
class WorldClock {
 public:
  void add(Armature* a);
  void remove(Armature* a);
  bool contains(const Armature* a) const;
  void clear();
  size_t size() const;
  // Advances every live armature by `seconds`, in the order they were added.
  void advanceTime(double seconds);

 private:
  struct Entry {
    Armature* armature;
    LifeWatch watch;
  };
  std::vector<Entry> entries_;
};

}  // namespace engine
