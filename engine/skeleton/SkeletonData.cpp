/*
 * Turns a JSON document into armatures whose keyframes and slots refer to bones and slots by list
 * index, so those names are resolved once, at load. Within an armature the order is fixed: bones,
 * then slots, then animations, because slots look up bones, and animations look up both and borrow
 * the slots' setup values. The small readers at the top swap a missing or wrongly typed field for
 * a fallback, which keeps damage local to one field or entry. Only a document without an armature
 * array yields null.
 */
#include "engine/skeleton/SkeletonData.h"

#include <algorithm>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {
namespace {

// A value of the wrong type counts as missing: "12" in quotes gives the fallback, not 12.
double num(const nlohmann::json& j, const char* key, double fallback) {
  auto it = j.find(key);
  return (it != j.end() && it->is_number()) ? it->get<double>() : fallback;
}
std::string str(const nlohmann::json& j, const char* key, const std::string& fallback = "") {
  auto it = j.find(key);
  return (it != j.end() && it->is_string()) ? it->get<std::string>() : fallback;
}

BoneTransform transform(const nlohmann::json& j, const BoneTransform& d = {}) {
  return {num(j, "x", d.x), num(j, "y", d.y), num(j, "rotation", d.rotation),
          num(j, "scaleX", d.scaleX), num(j, "scaleY", d.scaleY)};
}

SlotColor color(const nlohmann::json& j, const char* key) {
  SlotColor c;
  std::string hex = str(j, key);
  // Text of any other shape leaves the colour white. "#ff8000" gives r 1, g 128/255 (about 0.502)
  // and b 0.
  if (hex.size() == 7 && hex[0] == '#') {
    char* end = nullptr;
    const long v = std::strtol(hex.c_str() + 1, &end, 16);
    // strtol stops at the first character that is not a hex digit, so this check rejects "#12zz00"
    // instead of reading it as 0x12.
    if (end && *end == 0) {
      c.r = ((v >> 16) & 255) / 255.0;
      c.g = ((v >> 8) & 255) / 255.0;
      c.b = (v & 255) / 255.0;
    }
  }
  return c;
}

EasingFn ease(const nlohmann::json& j) {
  const std::string name = str(j, "ease", "linear");
  return easingByName(name);
}

void parseAnimation(const nlohmann::json& j, const ArmatureData& arm, double dataRate,
                    const std::string& origin, AnimationData& a) {
  a.name = str(j, "name");
  a.frameRate = num(j, "frameRate", dataRate);
  // The rate must be above zero because AnimationData::seconds() divides by it. A rate of 0 in
  // data running at 30 becomes 30, and 24 when the data's own rate is unusable too. The negated
  // test also catches NaN.
  if (!(a.frameRate > 0)) a.frameRate = dataRate > 0 ? dataRate : 24;
  a.duration = std::max(1.0, num(j, "duration", 1));
  // A negative count is clamped to 0 and so means endless, not unplayed.
  a.playTimes = std::max(0, static_cast<int>(num(j, "playTimes", 1)));
  a.fadeInTime = num(j, "fadeInTime", -1);
  if (auto it = j.find("bones"); it != j.end() && it->is_object()) {
    for (auto b = it->begin(); b != it->end(); ++b) {
      const int bi = arm.boneIndex(b.key());
      // The same log line covers a known bone whose value is not a list.
      if (bi < 0 || !b->is_array()) {
        log("skeleton: ", origin, ": animation '", a.name, "' names unknown bone '", b.key(), "'");
        continue;
      }
      // The entry is created even if no usable key follows, so readers of the map can meet an
      // empty key list.
      auto& keys = a.bones[bi];
      // Fields left out of a key mean no change from the setup pose: 0 for x, y and rotation, 1
      // for the scales. A key with only rotation 90 turns the bone by 90 degrees and leaves the
      // rest as set up.
      for (const auto& k : *b)
        if (k.is_object())
          keys.push_back({num(k, "frame", 0), transform(k, {0, 0, 0, 1, 1}), ease(k)});
      // A stable sort keeps keys that share a frame in the order the data lists them.
      std::stable_sort(keys.begin(), keys.end(),
                       [](const BoneKey& x, const BoneKey& y) { return x.frame < y.frame; });
    }
  }
  if (auto it = j.find("slots"); it != j.end() && it->is_object()) {
    for (auto s = it->begin(); s != it->end(); ++s) {
      const int si = arm.slotIndex(s.key());
      if (si < 0 || !s->is_array()) {
        log("skeleton: ", origin, ": animation '", a.name, "' names unknown slot '", s.key(), "'");
        continue;
      }
      const SlotData& slot = arm.slots[si];
      auto& keys = a.slots[si];
      for (const auto& k : *s) {
        if (!k.is_object()) continue;
        SlotKey key;
        key.frame = num(k, "frame", 0);
        // A field left out falls back to the slot's setup value, not to the previous key: after a
        // key with alpha 0, one without alpha returns to the slot's own alpha.
        key.displayIndex = static_cast<int>(num(k, "displayIndex", slot.displayIndex));
        key.alpha = num(k, "alpha", slot.alpha);
        // color() answers white for an absent field, which would drop the slot's tint, hence the
        // separate test. A malformed colour still becomes white.
        key.color = k.contains("color") ? color(k, "color") : slot.color;
        key.ease = ease(k);
        keys.push_back(key);
      }
      std::stable_sort(keys.begin(), keys.end(),
                       [](const SlotKey& x, const SlotKey& y) { return x.frame < y.frame; });
    }
  }
  if (auto it = j.find("events"); it != j.end() && it->is_array()) {
    for (const auto& e : *it)
      if (e.is_object()) a.events.push_back({num(e, "frame", 0), str(e, "name"), str(e, "sound")});
    std::stable_sort(
        a.events.begin(), a.events.end(),
        [](const FrameEventData& x, const FrameEventData& y) { return x.frame < y.frame; });
  }
}

}  // namespace

int ArmatureData::boneIndex(const std::string& n) const {
  // On duplicate names the first bone wins, here and in the parent, slot and keyframe lookups
  // built on this.
  for (size_t i = 0; i < bones.size(); ++i)
    if (bones[i].name == n) return static_cast<int>(i);
  return -1;
}

int ArmatureData::slotIndex(const std::string& n) const {
  for (size_t i = 0; i < slots.size(); ++i)
    if (slots[i].name == n) return static_cast<int>(i);
  return -1;
}

const AnimationData* ArmatureData::animation(const std::string& n) const {
  // The result points into the list, so it lasts only while the list is unchanged and its owner
  // lives.
  for (const auto& a : animations)
    if (a.name == n) return &a;
  return nullptr;
}

const ArmatureData* SkeletonData::armature(const std::string& n) const {
  for (const auto& a : armatures)
    if (a.name == n) return &a;
  return nullptr;
}

std::shared_ptr<SkeletonData> SkeletonData::parse(const nlohmann::json& json,
                                                  const std::string& origin) {
  // The contains test must come before the indexing: operator[] on a const json object is
  // undefined for an absent key.
  if (!json.is_object() || !json.contains("armatures") || !json["armatures"].is_array()) {
    log("skeleton: ", origin, " is not skeleton data (no armature list)");
    return nullptr;
  }
  auto data = std::make_shared<SkeletonData>();
  data->name = str(json, "name");
  data->frameRate = num(json, "frameRate", 24);
  for (const auto& aj : json["armatures"]) {
    if (!aj.is_object()) continue;
    ArmatureData arm;
    arm.name = str(aj, "name");
    if (arm.name.empty()) {
      log("skeleton: ", origin, ": an armature has no name; skipped");
      continue;
    }
    if (auto it = aj.find("bones"); it != aj.end() && it->is_array()) {
      for (const auto& bj : *it) {
        if (!bj.is_object()) continue;
        BoneData b;
        b.name = str(bj, "name");
        b.setup = transform(bj);
        const std::string parent = str(bj, "parent");
        if (!parent.empty()) {
          // Only bones already added can be found, so a parent's index is always below its
          // child's. With hip listed before leg, leg gets parent 0; listed the other way round,
          // leg gets -1.
          b.parent = arm.boneIndex(parent);
          if (b.parent < 0)
            log("skeleton: ", origin, ": bone '", b.name, "' of '", arm.name,
                "' names a parent not listed before it; made a root");
        }
        arm.bones.push_back(b);
      }
    }
    // Guarantees at least one bone, so that bones[0] below exists and bone index 0 is valid for
    // every slot.
    if (arm.bones.empty()) arm.bones.push_back(BoneData{"root", -1, {}});
    if (auto it = aj.find("slots"); it != aj.end() && it->is_array()) {
      for (const auto& sj : *it) {
        if (!sj.is_object()) continue;
        SlotData s;
        s.name = str(sj, "name");
        // An unknown bone name gives -1, which is raised to 0: the slot hangs on the first bone.
        s.bone = std::max(0, arm.boneIndex(str(sj, "bone", arm.bones[0].name)));
        s.displayIndex = static_cast<int>(num(sj, "displayIndex", 0));
        s.alpha = num(sj, "alpha", 1);
        s.color = color(sj, "color");
        if (auto d = sj.find("displays"); d != sj.end() && d->is_array()) {
          for (const auto& dj : *d) {
            if (!dj.is_object()) continue;
            DisplayData dd;
            dd.kind = str(dj, "type", "image") == "armature" ? DisplayData::Kind::Armature
                                                             : DisplayData::Kind::Image;
            dd.name = str(dj, "name");
            dd.offset = transform(dj);
            dd.pivotX = num(dj, "pivotX", 0.5);
            dd.pivotY = num(dj, "pivotY", 0.5);
            s.displays.push_back(dd);
          }
        }
        arm.slots.push_back(s);
      }
    }
    if (auto it = aj.find("animations"); it != aj.end() && it->is_array()) {
      for (const auto& anj : *it) {
        if (!anj.is_object()) continue;
        AnimationData a;
        parseAnimation(anj, arm, data->frameRate, origin, a);
        // Animations are found by name, so one without a name could not be asked for sensibly and
        // is dropped.
        if (a.name.empty()) continue;
        arm.animations.push_back(std::move(a));
      }
    }
    // The name is stored as given, without checking that such an animation was parsed.
    arm.defaultAnimation = str(aj, "defaultAnimation");
    data->armatures.push_back(std::move(arm));
  }
  return data;
}

}  // namespace engine
