#include "tools/assetc/Inputs.h"

#include <filesystem>
#include <map>
#include <vector>

namespace fs = std::filesystem;

namespace assetc {

std::string resolvePath(const Paths& p, const std::string& file) {
  if (file.empty() || file[0] == '/') return file;
  return (fs::path(p.src) / file).string();
}

std::string artPath(const Paths& p, const Entry& e) {
  std::string source = e.param("source");
  if (!source.empty()) return resolvePath(p, source);
  std::string folder = e.kind == Kind::Native ? "art/native" : "art";
  return (fs::path(p.src) / folder / (e.name + ".svg")).string();
}

std::string paletteTablePath(const Paths& p, const Entry& e) {
  const std::string palette = e.param("palette");
  const size_t colon = palette.rfind(':');
  if (colon == std::string::npos || colon == 0) return "";
  return resolvePath(p, palette.substr(0, colon));
}

namespace {

// A CMake bracket argument holding the list `items` (";"-separated), whatever they contain.
std::string cmakeList(const std::vector<std::string>& items) {
  std::string list;
  for (const std::string& i : items) list += (list.empty() ? "" : ";") + i;
  std::string fence = "=";
  while (list.find("]" + fence + "]") != std::string::npos) fence += "=";
  return "[" + fence + "[" + list + "]" + fence + "]";
}

}  // namespace

std::string cmakeInputs(const Manifest& m, const Paths& p) {
  std::string out = "# Written by assetc's manifest-inputs from the manifest; do not edit.\n";
  const std::vector<std::string> atlases = m.atlases();
  out += "set(ASSETC_ATLASES " + cmakeList(atlases) + ")\n";
  std::vector<std::string> sections = atlases;
  sections.push_back("");
  for (const std::string& atlas : sections) {
    std::vector<std::string> files;
    for (const Entry* e : m.texturesOf(atlas)) {
      for (const std::string& f : {artPath(p, *e), paletteTablePath(p, *e)})
        if (!f.empty() && fs::exists(f)) files.push_back(f);
    }
    out += "set(ASSETC_ART_" + (atlas.empty() ? std::string("standalone") : atlas) + " " +
           cmakeList(files) + ")\n";
  }
  std::vector<std::string> fonts;
  for (const Entry* e : m.of(Kind::Font))
    for (const char* key : {"face", "licence"})
      if (std::string f = resolvePath(p, e->param(key)); !f.empty()) fonts.push_back(f);
  out += "set(ASSETC_FONT_FILES " + cmakeList(fonts) + ")\n";
  return out;
}

}  // namespace assetc
