// assetc: the asset compiler. Builds one part of the bundle folder per call, from
// assets/manifest and assets/src, so that the build can run the parts in parallel and redo
// only what changed:
//
//   assetc STEP --manifest FILE --src DIR --out DIR [--gen DIR] [--inputs DIGEST] [ATLAS]
//
//   atlas ATLAS  rasterise and pack one atlas      standalone  the standalone textures
//   fonts        bake the bitmap fonts + credits   data        skeleton data, particle settings
//   native       the built-in pictures' source     sounds      placeholder tones where missing
//   check        compare manifest and bundle, print the placeholders left (exit 1 on errors)
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/assetc/Bundle.h"

// librsvg, fontconfig and pango keep process-wide caches that are never freed; they are not
// leaks of ours.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig\nleak:libpango\nleak:libglib\nleak:librsvg\nleak:libgobject\n"
         "leak:libcairo\nleak:libharfbuzz\nleak:libgio\n";
}

int main(int argc, char** argv) {
  std::string step, manifestPath, atlas, ignored;
  assetc::Paths paths;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](std::string& into) {
      if (i + 1 < argc) into = argv[++i];
    };
    if (a == "--manifest")
      value(manifestPath);
    else if (a == "--src")
      value(paths.src);
    else if (a == "--out")
      value(paths.out);
    else if (a == "--gen")
      value(paths.gen);
    else if (a == "--inputs")
      value(ignored);  // the build's digest of the step's inputs
    else if (step.empty())
      step = a;
    else
      atlas = a;
  }
  if (step.empty() || manifestPath.empty() || paths.src.empty() || paths.out.empty()) {
    std::fprintf(stderr,
                 "usage: assetc STEP --manifest FILE --src DIR --out DIR [--gen DIR] [ATLAS]\n");
    return 2;
  }
  assetc::Manifest manifest = assetc::Manifest::load(manifestPath);
  if (step != "check" && !manifest.errors.empty()) {
    for (const auto& e : manifest.errors) std::fprintf(stderr, "assetc: %s\n", e.c_str());
    return 1;
  }
  assetc::Messages msg;
  bool ok = false;
  if (step == "atlas")
    ok = assetc::buildAtlas(manifest, paths, atlas, msg);
  else if (step == "standalone")
    ok = assetc::buildStandalone(manifest, paths, msg);
  else if (step == "fonts")
    ok = assetc::buildFonts(manifest, paths, msg);
  else if (step == "data")
    ok = assetc::buildData(manifest, paths, msg);
  else if (step == "native")
    ok = assetc::buildNative(manifest, paths, msg);
  else if (step == "sounds")
    ok = assetc::fillSounds(manifest, paths, msg);
  else if (step == "check") {
    assetc::CheckReport r = assetc::checkBundle(manifest, paths);
    for (const auto& e : r.errors) std::fprintf(stderr, "assetc: %s\n", e.c_str());
    int total = 0;
    for (auto& [k, n] : r.produced) total += n;
    std::printf("assetc: bundle holds %d listed assets, %zu placeholders left\n", total,
                r.placeholders.size());
    for (const auto& ph : r.placeholders)
      std::printf("assetc: placeholder: %s %s\n", ph.kind.c_str(), ph.name.c_str());
    return r.errors.empty() ? 0 : 1;
  } else {
    std::fprintf(stderr, "assetc: unknown step '%s'\n", step.c_str());
    return 2;
  }
  for (const auto& line : msg.lines)
    std::fprintf(ok ? stdout : stderr, "assetc: %s\n", line.c_str());
  return ok ? 0 : 1;
}
