/*
 * Writes display objects as JSON, either a whole tree or just the named parts of one. Both forms
 * build a node's own fields the same way and differ in how they fill "children": by recursion into
 * each child, or by a search that dumps matches in full.
 */
#include "engine/display/TreeDump.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/display/DisplayObjectContainer.h"

namespace engine {
namespace {

// Works in double, so 1.23456 becomes 1234.56, then 1235, and is written as 1.235.
double rounded(float v) {
  return std::round(double(v) * 1000.0) / 1000.0;
}

// A node's own fields, without its children.
nlohmann::json fields(const DisplayObject& o) {
  nlohmann::json j = nlohmann::json::object();
  j["type"] = o.typeName();
  j["name"] = o.name;
  j["x"] = rounded(o.x);
  j["y"] = rounded(o.y);
  // Scales only where they are not 1 (a mirrored picture has scaleX -1).
  if (o.scaleX != 1) j["scaleX"] = rounded(o.scaleX);
  if (o.scaleY != 1) j["scaleY"] = rounded(o.scaleY);
  const Rect b = o.getBounds(nullptr);
  j["bounds"] = {rounded(b.x), rounded(b.y), rounded(b.width), rounded(b.height)};
  j["alpha"] = rounded(o.alpha);
  j["visible"] = o.visible;
  j["touchable"] = o.touchable;
  j["blendMode"] = blendModeName(o.blendMode);
  // Comes after the common fields, so the object adds its own to a node that already has them.
  o.describe(j);
  return j;
}

// Matches from different depths land side by side in `out`; the containers between them and the
// root are not written.
void keepNamed(const DisplayObjectContainer& c, const std::vector<std::string>& names,
               nlohmann::json& out) {
  for (const auto& child : c.children()) {
    if (std::find(names.begin(), names.end(), child->name) != names.end())
      out.push_back(dumpTree(*child));
    else if (const DisplayObjectContainer* below = child->asContainer())
      keepNamed(*below, names, out);
  }
}

}  // namespace

nlohmann::json dumpTree(const DisplayObject& o) {
  nlohmann::json j = fields(o);
  // An empty container gets an empty "children" array, while an object that is no container gets
  // no such key.
  if (const DisplayObjectContainer* c = o.asContainer()) {
    nlohmann::json kids = nlohmann::json::array();
    for (const auto& child : c->children()) kids.push_back(dumpTree(*child));
    j["children"] = std::move(kids);
  }
  return j;
}

nlohmann::json dumpTree(const DisplayObject& root, const std::vector<std::string>& names) {
  if (names.empty()) return dumpTree(root);
  nlohmann::json j = fields(root);
  nlohmann::json kept = nlohmann::json::array();
  // The search starts below the root, whose own name is not compared. Without a match "children"
  // is still there, empty.
  if (const DisplayObjectContainer* c = root.asContainer()) keepNamed(*c, names, kept);
  j["children"] = std::move(kept);
  return j;
}

}  // namespace engine
