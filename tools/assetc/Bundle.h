#pragma once
// Bundle: the compiler's steps, each writing one part of the bundle folder from the manifest
// and assets/src, and the check that manifest and bundle agree.
//
// Bundle layout (the asset manager reads it by these rules):
//   atlases/NAME.png + NAME.json   texture atlases (TexturePacker hash layout)
//   textures/NAME.png              standalone textures
//   fonts/NAME.fnt + NAME.png      bitmap fonts (BMFont text format) and their pages
//   sounds/NAME.wav                sounds (written by the sound recipes; placeholders here)
//   particles/NAME.json            particle settings
//   data/NAME.json                 JSON objects: the skeleton data, the credits (credits.json
//                                  of assets/src with the shipped fonts, their copyright and
//                                  licence added)
// The built-in pictures are not in the folder: they are compiled into the program from a
// generated source (BuiltinPictures.cpp).
//
// Every step returns false when it could not do its work; its messages say why.
#include <map>
#include <string>
#include <vector>

#include "tools/assetc/Inputs.h"
#include "tools/assetc/Manifest.h"

namespace assetc {

struct Messages {
  std::vector<std::string> lines;
  void add(std::string line) { lines.push_back(std::move(line)); }
};

bool buildAtlas(const Manifest& m, const Paths& p, const std::string& atlas, Messages& msg);
bool buildStandalone(const Manifest& m, const Paths& p, Messages& msg);
bool buildFonts(const Manifest& m, const Paths& p, Messages& msg);
bool buildData(const Manifest& m, const Paths& p, Messages& msg);
bool buildNative(const Manifest& m, const Paths& p, Messages& msg);
// Writes a placeholder tone for every manifest sound that has no WAV yet.
bool fillSounds(const Manifest& m, const Paths& p, Messages& msg);

struct Placeholder {
  std::string kind, name;
};

struct CheckReport {
  std::vector<std::string> errors;        // disagreements between manifest and bundle
  std::vector<Placeholder> placeholders;  // names still served by a placeholder
  std::map<std::string, int> produced;    // kind -> names found in the bundle
};

// Compares the manifest with what the bundle holds: every name produced exactly once, nothing
// produced that the manifest does not list, no art without a manifest line.
CheckReport checkBundle(const Manifest& m, const Paths& p);

}  // namespace assetc
