/*
 * Scans the built-in table from the start and returns a pointer into it, not a copy.
 */
#include "engine/assets/BuiltinPictures.h"

#include "engine/core/Log.h"

namespace engine {

const BuiltinPicture* findBuiltinPicture(std::string_view name) {
  for (const BuiltinPicture& p : builtinPictures())
    if (name == p.name) return &p;
  log("assets: no built-in picture '", name, "'");
  return nullptr;
}

}  // namespace engine
