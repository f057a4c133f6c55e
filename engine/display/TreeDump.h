#pragma once
// TreeDump: the display list as JSON, hidden objects included. Each node:
//   {"type", "name", "x", "y", "scaleX" and "scaleY" (only where not 1), "bounds": [x, y, w, h]
//    (stage space), "alpha", "visible", "touchable", "blendMode", type-specific fields
//    ("texture", "text", "font", "color", an armature's "animation", "frame" and "slots": each
//    slot's dress, ...), "children": [...]}
// Numbers are rounded to 1/1000 so dumps compare exactly between runs.
#include <nlohmann/json_fwd.hpp>

#include "engine/display/DisplayObject.h"

namespace engine {

nlohmann::json dumpTree(const DisplayObject& root);

}  // namespace engine
