#pragma once
// TreeDump: the display list as JSON, hidden objects included. Each node:
//   {"type", "name", "x", "y", "scaleX" and "scaleY" (only where not 1), "bounds": [x, y, w, h]
//    (stage space), "alpha", "visible", "touchable", "blendMode", type-specific fields
//    ("texture", "text", "font", "color", an armature's "animation", "frame" and "slots": each
//    slot's dress, ...), "children": [...]}
// Numbers are rounded to 1/1000 so dumps compare exactly between runs.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/display/DisplayObject.h"

namespace engine {

nlohmann::json dumpTree(const DisplayObject& root);

// The root's own node with, as its "children", the whole dump of every object below it whose
// name is one of `names`, in tree order (nothing below a kept object is looked at again). Much
// smaller than the whole tree, for following a few objects frame by frame; with no names it is
// dumpTree(root).
nlohmann::json dumpTree(const DisplayObject& root, const std::vector<std::string>& names);

}  // namespace engine
