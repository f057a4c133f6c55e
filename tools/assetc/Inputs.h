#pragma once
// Inputs: where the compiler finds each manifest entry's sources, and the build's view of them.
// The rules live here once: the compiler's steps read their sources by them, and the build
// (tools/assetc/CMakeLists.txt) learns each step's inputs from cmakeInputs(), written at
// configure time by the manifest-inputs program, instead of reading the manifest itself.
// Depends on the standard library and the manifest only.
#include <string>

#include "tools/assetc/Manifest.h"

namespace assetc {

struct Paths {
  std::string src;  // assets/src
  std::string out;  // the bundle folder
  std::string gen;  // folder of generated sources
};

// `file` as given when absolute, else under assets/src.
std::string resolvePath(const Paths& p, const std::string& file);
// Where the art of a texture or native picture is looked for.
std::string artPath(const Paths& paths, const Entry& entry);
// The palette table a texture's art is filled from ("palette=TABLE:ROW"), or "" for none.
std::string paletteTablePath(const Paths& paths, const Entry& entry);

// CMake commands that set, from the manifest:
//   ASSETC_ATLASES          the atlas names, in order of first appearance
//   ASSETC_ART_<section>    the existing art files and palette tables of each atlas's
//                           textures (<section> = the atlas name) and of the standalone ones
//                           (<section> = standalone)
//   ASSETC_FONT_FILES       the fonts' faces and licences
std::string cmakeInputs(const Manifest& m, const Paths& paths);

}  // namespace assetc
