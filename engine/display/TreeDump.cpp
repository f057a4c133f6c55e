#include "engine/display/TreeDump.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/display/DisplayObjectContainer.h"

namespace engine {
namespace {

double rounded(float v) {
  return std::round(double(v) * 1000.0) / 1000.0;
}

}  // namespace

nlohmann::json dumpTree(const DisplayObject& o) {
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
  o.describe(j);
  if (const DisplayObjectContainer* c = o.asContainer()) {
    nlohmann::json kids = nlohmann::json::array();
    for (const auto& child : c->children()) kids.push_back(dumpTree(*child));
    j["children"] = std::move(kids);
  }
  return j;
}

}  // namespace engine
