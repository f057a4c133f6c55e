/*
 * Plays keyframed bone and slot animation on an armature and advances groups of armatures
 * together. Starting an animation sets a clock counted in seconds across all loops; each advance
 * moves it, rebuilds the pose, then fires the frame events passed on the way. The pose is rebuilt
 * from the setup pose each time, mixed with a snapshot while a fade runs, then turned into world
 * matrices. Slot overrides are kept apart from the animated values, so they survive these
 * rebuilds. The clock at the end holds unowned armatures and checks that each still lives before
 * advancing it.
 */
#include "engine/skeleton/Armature.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr double kDegToRad = std::numbers::pi / 180.0;

double lerp(double a, double b, double t) {
  return a + (b - a) * t;
}

// Rotation is mixed as a plain number, not along the shorter arc: halfway from 350 to 10 degrees
// is 180, not 0.
BoneTransform lerp(const BoneTransform& a, const BoneTransform& b, double t) {
  return {lerp(a.x, b.x, t), lerp(a.y, b.y, t), lerp(a.rotation, b.rotation, t),
          lerp(a.scaleX, b.scaleX, t), lerp(a.scaleY, b.scaleY, t)};
}

SlotColor lerp(const SlotColor& a, const SlotColor& b, double t) {
  return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t)};
}

// The keyed value at `frame`: before the first key the first, after the last the last.
template <class Key, class Value, class Get, class Mix>
Value sample(const std::vector<Key>& keys, double frame, Get get, Mix mix) {
  // `keys` must be non-empty and sorted by frame; evaluate() checks for emptiness before each
  // call.
  if (frame <= keys.front().frame) return get(keys.front());
  if (frame >= keys.back().frame) return get(keys.back());
  // The frame now lies strictly between the first and last key, so keys[i + 1] exists. With keys
  // at 0, 10 and 20, frame 15 stops at i = 1 and gives t = 0.5, which the left key's easing then
  // reshapes.
  size_t i = 0;
  while (i + 1 < keys.size() && keys[i + 1].frame <= frame) ++i;
  const Key& k0 = keys[i];
  const Key& k1 = keys[i + 1];
  const double span = k1.frame - k0.frame;
  const double t = span > 0 ? (frame - k0.frame) / span : 0;
  return mix(get(k0), get(k1), k0.ease(t));
}

}  // namespace

// Scales first, then rotates, then translates. With scaleX 2 and rotation 90, the point (1, 0)
// lands at (0, 2) plus the translation.
Affine Affine::from(const BoneTransform& t) {
  const double r = t.rotation * kDegToRad;
  const double cs = std::cos(r), sn = std::sin(r);
  return {cs * t.scaleX, sn * t.scaleX, -sn * t.scaleY, cs * t.scaleY, t.x, t.y};
}

// The product applies `o` first and this matrix second, so a parent goes on the left and its child
// on the right.
Affine Affine::operator*(const Affine& o) const {
  return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
          b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

// The inputs are taken by value, so a caller may pass the same variables as outputs.
void Affine::apply(double x, double y, double& ox, double& oy) const {
  ox = a * x + c * y + tx;
  oy = b * x + d * y + ty;
}

// `armature` must belong to `data`: data_ is a bare pointer, and owner_ is what keeps its target
// alive.
Armature::Armature(std::shared_ptr<const SkeletonData> data, const ArmatureData& armature)
    : owner_(std::move(data)), data_(&armature) {
  local_.resize(data_->bones.size());
  world_.resize(data_->bones.size());
  slots_.resize(data_->slots.size());
  children_.resize(data_->slots.size());
  for (size_t i = 0; i < data_->slots.size(); ++i) {
    children_[i].resize(data_->slots[i].displays.size());
    slots_[i].displayIndex = data_->slots[i].displayIndex;
    slots_[i].alpha = data_->slots[i].alpha;
    slots_[i].color = data_->slots[i].color;
  }
  // Needs the vectors sized above, since it writes them by index; it makes a pose available before
  // anything is played.
  evaluate();
}

Armature::~Armature() = default;

void Armature::play(const std::string& animation, int playTimes) {
  fadeIn(animation, -1, playTimes);
}

void Armature::fadeIn(const std::string& animation, double fadeSeconds, int playTimes) {
  const AnimationData* a = data_->animation(animation);
  if (!a) {
    log("skeleton: armature '", data_->name, "' has no animation '", animation, "'");
    return;
  }
  double fade = fadeSeconds;
  // A negative fade means the animation's own fade time, or the default when that is negative too.
  if (fade < 0) fade = a->fadeInTime >= 0 ? a->fadeInTime : kDefaultFadeInTime;
  // Without a current animation there is nothing to fade from, so the first one starts at full
  // weight.
  start(a, 0, playTimes, anim_ ? fade : 0, true);
}

void Armature::gotoAndStopByFrame(const std::string& animation, double frame) {
  const AnimationData* a = data_->animation(animation);
  if (!a) {
    log("skeleton: armature '", data_->name, "' has no animation '", animation, "'");
    return;
  }
  // Zero fade also cancels a fade in progress, so the requested frame shows exactly.
  start(a, frame, 1, 0, false);
}

void Armature::gotoAndPlayByFrame(const std::string& animation, double frame, int playTimes) {
  const AnimationData* a = data_->animation(animation);
  if (!a) {
    log("skeleton: armature '", data_->name, "' has no animation '", animation, "'");
    return;
  }
  start(a, frame, playTimes, 0, true);
}

void Armature::start(const AnimationData* a, double frame, int playTimes, double fade,
                     bool playing) {
  // The snapshot must be taken before evaluate() overwrites the pose. It may itself be a
  // half-finished mix, which lets a new fade interrupt an old one without a jump.
  if (fade > 0) {
    fadeFromBones_ = local_;
    fadeFromSlots_ = slots_;
    fadeTotal_ = fade;
    fadeTime_ = 0;
  } else {
    fadeTotal_ = 0;
  }
  anim_ = a;
  lastAnimation_ = a->name;
  // A negative count takes the animation's own; a resulting count of 0 loops without end.
  playTimes_ = playTimes < 0 ? a->playTimes : playTimes;
  // Frames outside the animation are clamped to its ends. At 24 frames a second, frame 12 becomes
  // 0.5 seconds.
  time_ = std::clamp(frame, 0.0, a->duration) / a->frameRate;
  playing_ = playing;
  completed_ = false;
  evaluate();
  // Events on the starting frame fire with the first advance.
  if (playing_) time_ -= 1e-9;
}

void Armature::stop() {
  playing_ = false;
}

double Armature::currentFrame() const {
  if (!anim_) return 0;
  // time_ sits slightly below zero just after a start at frame 0, hence the clamp.
  const double total = std::max(0.0, time_) * anim_->frameRate;
  // A finished run holds its last frame. With duration 30 played twice, total 60 gives 30, where
  // fmod would wrap to 0.
  if (playTimes_ > 0 && total >= playTimes_ * anim_->duration) return anim_->duration;
  return std::fmod(total, anim_->duration);
}

void Armature::advanceTime(double seconds) {
  // Children advance first, and do so even when this armature is stopped or has no animation.
  for (auto& list : children_)
    for (auto& c : list)
      if (c) c->advanceTime(seconds);
  if (!anim_ || !playing_ || !(seconds > 0)) {
    // A fade still runs to its end while the animation itself stands still.
    if (fadeTotal_ > 0 && seconds > 0) {
      fadeTime_ += seconds;
      evaluate();
    }
    return;
  }
  const double before = time_ * anim_->frameRate;
  time_ += seconds;
  if (fadeTotal_ > 0) fadeTime_ += seconds;
  double after = time_ * anim_->frameRate;
  const double end = playTimes_ > 0 ? playTimes_ * anim_->duration : -1;
  bool finished = false;
  // Clamping to the end keeps the clock and the events from running past the last loop.
  if (end >= 0 && after >= end) {
    after = end;
    time_ = end / anim_->frameRate;
    finished = true;
  }
  // The pose is rebuilt before events go out, so hearers see the new frame.
  evaluate();
  const std::string name = anim_->name;
  const AnimationData* running = anim_;
  fireEvents(before, after);
  // A hearer of a frame event may have started another animation.
  if (finished && anim_ == running && playing_) {
    // The state is settled before the dispatch, so a hearer of "complete" can start another
    // animation without having it stopped here.
    playing_ = false;
    completed_ = true;
    events_.dispatchEvent("complete", name);
  }
}

// Fires events in the interval (fromTotal, toTotal], in frames counted across loops; leaving out
// the start keeps an event from firing twice in adjoining advances. With duration 30 and an event
// at frame 5, going from 28 to 36 visits loops 0 and 1 and fires only at 35.
void Armature::fireEvents(double fromTotal, double toTotal) {
  if (anim_->events.empty() || toTotal <= fromTotal) return;
  const AnimationData* a = anim_;
  const double d = a->duration;
  const long firstLoop = static_cast<long>(std::floor(std::max(0.0, fromTotal) / d));
  const long lastLoop = static_cast<long>(std::floor(toTotal / d));
  for (long loop = firstLoop; loop <= lastLoop; ++loop) {
    for (const FrameEventData& e : a->events) {
      const double at = loop * d + e.frame;
      if (at <= fromTotal || at > toTotal) continue;
      // Landing exactly on the end also reaches the first frame of a loop that is not played: two
      // plays of 30 end at 60, where loop 2 would fire its frame 0 event.
      if (playTimes_ > 0 && loop >= playTimes_) continue;
      // An event carrying a sound goes out as "soundEvent" whatever its own name.
      if (e.name == "soundEvent" || !e.sound.empty()) {
        events_.dispatchEvent("soundEvent", e.sound);
        if (soundHook) soundHook(e.sound);
      } else {
        events_.dispatchEvent(e.name, a->name);
      }
      if (anim_ != a) return;  // a hearer switched animations
    }
  }
}

void Armature::evaluate() {
  const size_t nb = data_->bones.size();
  const double frame = currentFrame();
  for (size_t i = 0; i < nb; ++i) {
    const BoneTransform& setup = data_->bones[i].setup;
    BoneTransform t = setup;
    if (anim_) {
      auto it = anim_->bones.find(static_cast<int>(i));
      if (it != anim_->bones.end() && !it->second.empty()) {
        const BoneTransform off = sample<BoneKey, BoneTransform>(
            it->second, frame, [](const BoneKey& k) { return k.value; },
            [](const BoneTransform& x, const BoneTransform& y, double e) { return lerp(x, y, e); });
        // Bone keys are relative to the setup pose: positions and rotations add, scales multiply.
        // Setup x 10 with key x 3 gives 13; setup scale 2 with key scale 0.5 gives 1.
        t = {setup.x + off.x, setup.y + off.y, setup.rotation + off.rotation,
             setup.scaleX * off.scaleX, setup.scaleY * off.scaleY};
      }
    }
    local_[i] = t;
  }
  for (size_t i = 0; i < slots_.size(); ++i) {
    const SlotData& sd = data_->slots[i];
    SlotState& s = slots_[i];
    s.displayIndex = sd.displayIndex;
    s.alpha = sd.alpha;
    s.color = sd.color;
    // A forced display is applied again on each rebuild, because the line resetting displayIndex
    // has just dropped it.
    if (s.override == SlotState::Override::Display) s.displayIndex = s.forcedDisplay;
    if (!anim_) continue;
    auto it = anim_->slots.find(static_cast<int>(i));
    if (it == anim_->slots.end() || it->second.empty()) continue;
    const auto& keys = it->second;
    size_t k = 0;
    while (k + 1 < keys.size() && keys[k + 1].frame <= frame) ++k;
    // Display indices cannot be mixed, so the latest key at or before the frame holds; before the
    // first key, the first one does.
    if (s.override != SlotState::Override::Display) s.displayIndex = keys[k].displayIndex;
    s.alpha = sample<SlotKey, double>(
        keys, frame, [](const SlotKey& key) { return key.alpha; },
        [](double x, double y, double e) { return lerp(x, y, e); });
    s.color = sample<SlotKey, SlotColor>(
        keys, frame, [](const SlotKey& key) { return key.color; },
        [](const SlotColor& x, const SlotColor& y, double e) { return lerp(x, y, e); });
  }
  if (fadeTotal_ > 0) {
    // The weight belongs to the new pose: 0.05 seconds into a 0.2 second fade it is 0.25. Only
    // bones, alpha and color are mixed; the display switches at once.
    const double w = std::min(1.0, fadeTime_ / fadeTotal_);
    for (size_t i = 0; i < nb && i < fadeFromBones_.size(); ++i)
      local_[i] = lerp(fadeFromBones_[i], local_[i], w);
    for (size_t i = 0; i < slots_.size() && i < fadeFromSlots_.size(); ++i) {
      slots_[i].alpha = lerp(fadeFromSlots_[i].alpha, slots_[i].alpha, w);
      slots_[i].color = lerp(fadeFromSlots_[i].color, slots_[i].color, w);
    }
    if (w >= 1) fadeTotal_ = 0;
  }
  // Bones must be listed with parents before children, since world_[p] has to be from this same
  // pass.
  for (size_t i = 0; i < nb; ++i) {
    const Affine l = Affine::from(local_[i]);
    const int p = data_->bones[i].parent;
    world_[i] = p >= 0 ? world_[p] * l : l;
  }
  ++poseVersion_;
}

// Null means no display from the skeleton data is shown: the slot is emptied, uses a replacement
// texture, or has an index outside its list.
const DisplayData* Armature::currentDisplay(int slot) const {
  if (slot < 0 || slot >= static_cast<int>(slots_.size())) return nullptr;
  const SlotState& s = slots_[slot];
  if (s.override == SlotState::Override::Texture || s.override == SlotState::Override::Empty)
    return nullptr;
  const auto& displays = data_->slots[slot].displays;
  if (s.displayIndex < 0 || s.displayIndex >= static_cast<int>(displays.size())) return nullptr;
  return &displays[s.displayIndex];
}

bool Armature::replaceSlotDisplay(const std::string& slot, const std::string& textureName) {
  const int i = data_->slotIndex(slot);
  if (i < 0) {
    log("skeleton: armature '", data_->name, "' has no slot '", slot, "'");
    return false;
  }
  // The animation goes on updating displayIndex beneath this override, but currentDisplay()
  // ignores it.
  slots_[i].override = SlotState::Override::Texture;
  slots_[i].texture = textureName;
  ++poseVersion_;
  return true;
}

bool Armature::clearSlotDisplay(const std::string& slot) {
  const int i = data_->slotIndex(slot);
  if (i < 0) {
    log("skeleton: armature '", data_->name, "' has no slot '", slot, "'");
    return false;
  }
  slots_[i].override = SlotState::Override::Empty;
  slots_[i].texture.clear();
  ++poseVersion_;
  return true;
}

bool Armature::showSlotDisplay(const std::string& slot, const std::string& displayName) {
  const int i = data_->slotIndex(slot);
  if (i < 0) {
    log("skeleton: armature '", data_->name, "' has no slot '", slot, "'");
    return false;
  }
  const auto& displays = data_->slots[i].displays;
  for (size_t d = 0; d < displays.size(); ++d) {
    if (displays[d].name != displayName) continue;
    slots_[i].override = SlotState::Override::Display;
    slots_[i].forcedDisplay = static_cast<int>(d);
    // Set here as well as in forcedDisplay, so the change is visible before the next rebuild.
    slots_[i].displayIndex = static_cast<int>(d);
    slots_[i].texture.clear();
    ++poseVersion_;
    return true;
  }
  log("skeleton: slot '", slot, "' of '", data_->name, "' has no display '", displayName, "'");
  return false;
}

// Prefers the child of the current display, then falls back to the first child of the slot. The
// armature keeps ownership of the result.
Armature* Armature::childArmature(const std::string& slot) const {
  const int i = data_->slotIndex(slot);
  if (i < 0) return nullptr;
  const auto& list = children_[i];
  const int d = slots_[i].displayIndex;
  if (d >= 0 && d < static_cast<int>(list.size()) && list[d]) return list[d].get();
  for (const auto& c : list)
    if (c) return c.get();
  return nullptr;
}

// Replaces and destroys an earlier child at that place; with an index out of range, the passed
// child is destroyed instead.
void Armature::setChildArmature(int slot, int display, std::unique_ptr<Armature> child) {
  if (slot < 0 || slot >= static_cast<int>(children_.size())) return;
  auto& list = children_[slot];
  if (display < 0 || display >= static_cast<int>(list.size())) return;
  list[display] = std::move(child);
}

void WorldClock::add(Armature* a) {
  // A second entry would advance the armature twice per step. Dead entries don't count, so a new
  // armature at a reused address can still be added.
  if (!a || contains(a)) return;
  entries_.push_back({a, a->lifetime().watch()});
}

void WorldClock::remove(Armature* a) {
  std::erase_if(entries_, [a](const Entry& e) { return e.armature == a; });
}

bool WorldClock::contains(const Armature* a) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [a](const Entry& e) { return e.armature == a && e.watch.alive(); });
}

void WorldClock::clear() {
  entries_.clear();
}

// Dead entries stay in the list until the next advance, so only living ones are counted.
size_t WorldClock::size() const {
  return std::count_if(entries_.begin(), entries_.end(),
                       [](const Entry& e) { return e.watch.alive(); });
}

void WorldClock::advanceTime(double seconds) {
  std::erase_if(entries_, [](const Entry& e) { return !e.watch.alive(); });
  // A snapshot: armatures added while advancing start with the next advance.
  auto snapshot = entries_;
  // Both checks are repeated at each step, because event hearers of one armature may destroy or
  // remove a later one.
  for (const Entry& e : snapshot)
    if (e.watch.alive() && contains(e.armature)) e.armature->advanceTime(seconds);
}

}  // namespace engine
