// skeleton-view: draws an armature's animation as a strip of frames into a PNG.
//
//   skeleton-view --armature NAME --animation NAME [--frames N] [--out strip.png]
//                 [--data FILE.json] [--bundle DIR] [--cell WxH] [--bones]
//
// The skeleton data is FILE.json when given, else the bundle's "elements_db_ske"; textures come
// from the bundle's atlases (default: this build's bundle). Each cell shows one frame, evenly
// spaced over the animation, with the armature's origin at the cell's bottom centre; --bones
// marks every bone's origin with a small square, which shows the pose even without art.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"
#include "engine/display/Quad.h"
#include "engine/render/Png.h"
#include "engine/render/SdlRenderer.h"
#include "engine/skeleton/SkeletonFactory.h"

using namespace engine;

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: skeleton-view --armature NAME --animation NAME [--frames N] [--out PNG]\n"
               "                     [--data FILE.json] [--bundle DIR] [--cell WxH] [--bones]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string armatureName, animation, out = "strip.png", dataFile, bundle = PLINK_ASSET_DISK_DIR;
  int frames = 8, cellW = 300, cellH = 300;
  bool bones = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (a == "--armature")
      armatureName = next();
    else if (a == "--animation")
      animation = next();
    else if (a == "--frames")
      frames = std::max(1, std::atoi(next().c_str()));
    else if (a == "--out")
      out = next();
    else if (a == "--data")
      dataFile = next();
    else if (a == "--bundle")
      bundle = next();
    else if (a == "--bones")
      bones = true;
    else if (a == "--cell") {
      if (std::sscanf(next().c_str(), "%dx%d", &cellW, &cellH) != 2) return usage();
    } else
      return usage();
  }
  if (armatureName.empty() || animation.empty()) return usage();

  auto renderer = SdlRenderer::offscreen(cellW * frames, cellH);
  if (!renderer) return 1;
  Viewport v;
  v.screenWidth = cellW * frames;
  v.screenHeight = cellH;
  renderer->setViewport(v);
  AssetManager assets(*renderer);
  assets.enqueue(bundle);
  assets.loadQueue({}, {});

  nlohmann::json json;
  if (!dataFile.empty()) {
    std::ifstream in(dataFile);
    std::stringstream text;
    text << in.rdbuf();
    json = nlohmann::json::parse(text.str(), nullptr, false);
  } else if (const nlohmann::json* obj = assets.getObject("elements_db_ske")) {
    json = *obj;
  }
  auto data = SkeletonData::parse(json, dataFile.empty() ? "elements_db_ske" : dataFile);
  if (!data) return 1;

  SkeletonFactory factory;
  factory.addSkeletonData(data, "elements");
  for (const char* atlas : {"elements_screens-0", "elements_gameplay-0", "elements_tutorial-0"})
    if (auto a = assets.getTextureAtlas(atlas)) factory.addTextureAtlas(a, "elements");
  auto display = factory.buildArmatureDisplay(armatureName);
  if (!display) return 1;
  const AnimationData* anim = display->armature().data().animation(animation);
  if (!anim) {
    log("skeleton-view: armature '", armatureName, "' has no animation '", animation, "'");
    return 1;
  }

  renderer->beginFrame(Color::fromRgb(0xE8EEF2));
  for (int k = 0; k < frames; ++k) {
    const double span = anim->playTimes == 0 ? anim->duration * k / frames
                                             : anim->duration * k / std::max(1, frames - 1);
    display->armature().gotoAndStopByFrame(animation, span);
    const Matrix cell = Matrix::translation(cellW * (k + 0.5f), cellH * 0.85f);
    // The cell's frame line and origin cross, then the armature.
    Quad line(1, float(cellH), 0xB0BCC6);
    line.x = float(cellW * k);
    line.renderTree({renderer.get(), Matrix{}, 1, BlendMode::Normal});
    display->renderTree({renderer.get(), cell, 1, BlendMode::Normal});
    if (bones) {
      for (const Affine& b : display->armature().boneWorld()) {
        Quad dot(4, 4, 0xA32951);
        dot.x = float(b.tx) - 2;
        dot.y = float(b.ty) - 2;
        dot.renderTree({renderer.get(), cell, 1, BlendMode::Normal});
      }
    }
  }
  renderer->endFrame();
  if (!renderer->saveScreenshot(out)) return 1;
  std::printf("%s: %d frames of %s/%s\n", out.c_str(), frames, armatureName.c_str(),
              animation.c_str());
  return 0;
}
