#pragma once
// Manifest: the list of every asset of the bundle (assets/manifest), parsed into entries.
// Owns the entries; promises that each (kind, name) appears once (a second one is an error
// naming both lines) and that every entry has what its kind needs (a size for textures, a face
// for fonts). The file's grammar is described at the top of assets/manifest.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace assetc {

enum class Kind { Texture, Native, Font, Sound, Particles, Skeleton, Armature, Object };

const char* kindName(Kind kind);

struct Entry {
  Kind kind = Kind::Texture;
  std::string name;
  int width = 0, height = 0;  // textures and native pictures: the placeholder's size
  int lengthMs = 300;         // sounds: the placeholder tone's length
  std::string atlas;          // textures: the atlas they are packed into; empty = standalone
  std::string skeleton;       // armatures: the skeleton data they belong to
  std::map<std::string, std::string> params;  // key=value words (face, size, texture, ...)
  int line = 0;

  std::string param(const std::string& key, const std::string& fallback = "") const;
};

struct Manifest {
  std::vector<Entry> entries;
  std::vector<std::string> errors;  // "manifest:LINE: what is wrong"

  static Manifest parse(std::string_view text, std::string_view origin = "manifest");
  // Reads and parses the file; an unreadable file is one error.
  static Manifest load(const std::string& path);

  std::vector<const Entry*> of(Kind kind) const;
  // Textures of one atlas, in manifest order (atlas "" = the standalone textures).
  std::vector<const Entry*> texturesOf(const std::string& atlas) const;
  // Atlas names in order of first appearance.
  std::vector<std::string> atlases() const;
  const Entry* find(Kind kind, std::string_view name) const;
};

// Splits a line into words; "double quoted" words may hold blanks. Returns false on an
// unterminated quote.
bool splitWords(std::string_view line, std::vector<std::string>& words);

}  // namespace assetc
