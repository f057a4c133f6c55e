#pragma once
// Queries over the headless host's display-list dumps and its script lines, shared by the
// scenario tests: nodes by name, a node's children and skeleton, the state on the stage, the
// creatures shown and a creature's track across frames, and the way from the title into a run.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/ScenarioRun.h"

namespace dumpq {

// Every node of a dump's subtree for which `keep` holds, in tree order.
inline void collect(const nlohmann::json& n, const std::function<bool(const nlohmann::json&)>& keep,
                    std::vector<nlohmann::json>& out) {
  if (!n.is_object()) return;
  if (keep(n)) out.push_back(n);
  if (n.contains("children"))
    for (const auto& c : n["children"]) collect(c, keep, out);
}

// Every node of the dump's stage named `name`.
inline std::vector<nlohmann::json> named(const nlohmann::json& dump, const std::string& name) {
  std::vector<nlohmann::json> out;
  if (dump.is_object() && dump.contains("stage"))
    collect(
        dump["stage"], [&](const nlohmann::json& n) { return n.value("name", "") == name; }, out);
  return out;
}

// Every node of `type` in a dump (from its stage) or under a node.
inline std::vector<nlohmann::json> ofType(const nlohmann::json& node, const std::string& type) {
  std::vector<nlohmann::json> out;
  collect(
      node.contains("stage") ? node["stage"] : node,
      [&](const nlohmann::json& n) { return n.value("type", "") == type; }, out);
  return out;
}

// A node's direct child named `name`, or null.
inline const nlohmann::json* child(const nlohmann::json& n, const std::string& name) {
  if (!n.contains("children")) return nullptr;
  for (const auto& c : n["children"])
    if (c.value("name", "") == name) return &c;
  return nullptr;
}

// A node's first skeleton child, or null.
inline const nlohmann::json* skeleton(const nlohmann::json& n) {
  if (!n.contains("children")) return nullptr;
  for (const auto& c : n["children"])
    if (c.value("type", "") == "Armature") return &c;
  return nullptr;
}

// The type of the state on the stage ("" for a missing or broken dump).
inline std::string stateOf(const nlohmann::json& dump) {
  return dump.is_object() && dump.contains("stage") ? dump["stage"].value("type", "") : "";
}

// The dump filter (ScenarioRun::run's `dumpOnly`) of passes that follow the creatures: all that
// creatures() and follow() read; the stage's root, and so stateOf(), stays too.
inline const std::vector<std::string> kCreaturesOnly = {"plinkplink_sprite"};

// The middle of a node's stage bounds.
struct Spot {
  double x = 0, y = 0;
};
inline Spot middle(const nlohmann::json& node) {
  const auto& b = node["bounds"];
  return {double(b[0]) + double(b[2]) / 2, double(b[1]) + double(b[3]) / 2};
}

// The visible creatures of a dump: the middles of their reference squares.
inline std::vector<Spot> creatures(const nlohmann::json& dump) {
  std::vector<Spot> out;
  for (const auto& v : named(dump, "plinkplink_sprite"))
    if (v.value("visible", false))
      if (const nlohmann::json* r = child(v, "reference_shape")) out.push_back(middle(*r));
  return out;
}

// One touch line of a script.
inline std::string at(int frame, const char* phase, int x, int y) {
  return std::to_string(frame) + " touch " + phase + " " + std::to_string(x) + " " +
         std::to_string(y) + "\n";
}
// A tap (began, ended two frames later) on the middle of a node's bounds.
inline std::string tap(int frame, const nlohmann::json& node) {
  const Spot m = middle(node);
  const int x = int(std::lround(m.x)), y = int(std::lround(m.y));
  return at(frame, "began", x, y) + at(frame + 2, "ended", x, y);
}

// A creature followed frame by frame over dumps start..last of `run`: each frame's creature
// nearest to the last place (from `seed`, or the first creature seen), until none is within
// 40 px.
inline std::map<int, Spot> follow(const ScenarioRun& run, int start, int last,
                                  std::optional<Spot> seed) {
  std::map<int, Spot> track;
  for (int f = start; f <= last; ++f) {
    const std::vector<Spot> cs = creatures(run.dump(f));
    if (!seed) {
      if (!cs.empty()) track[f] = *(seed = cs.front());
      continue;
    }
    const Spot* best = nullptr;
    for (const Spot& c : cs)
      if (!best || std::hypot(c.x - seed->x, c.y - seed->y) <
                       std::hypot(best->x - seed->x, best->y - seed->y))
        best = &c;
    if (!best || std::hypot(best->x - seed->x, best->y - seed->y) > 40) break;
    track[f] = *(seed = *best);
  }
  return track;
}

// From the title into a run: the tap on the play button (read from a first dump of the title)
// and L, the run's first frame.
inline void enterRun(ScenarioRun& run, std::string& intoRun, int& L) {
  ASSERT_EQ(run.run("", {190}, 191), 0);
  std::vector<nlohmann::json> play = named(run.dump(190), "btn_play");
  ASSERT_FALSE(play.empty());
  intoRun = tap(200, play.front());
  std::vector<int> early;
  for (int f = 200; f <= 320; ++f) early.push_back(f);
  ASSERT_EQ(run.run(intoRun, early, 321, {}, kCreaturesOnly), 0);
  for (int f = 200; f <= 320 && L < 0; ++f)
    if (stateOf(run.dump(f)) == "World1_InfiniteLevel") L = f;
  ASSERT_GE(L, 0) << "the run began";
}

}  // namespace dumpq
