/*
 * Draws a simple test scene and keeps one part of it moving. The gem's pixels are computed in code
 * and uploaded as a texture when the scene is built, so no picture needs loading. initialize keeps
 * a pointer to the gem, which update then turns on each call.
 */
#include "game/states/FirstState.h"

#include <cmath>
#include <vector>

#include "engine/display/Quad.h"
#include "engine/display/TextField.h"
#include "engine/framework/Engine.h"

namespace game {
namespace {

// A round gem with a soft light spot, 128 x 128, straight alpha.
std::shared_ptr<engine::Texture> makeGemTexture(engine::Renderer& r) {
  constexpr int kSize = 128;
  std::vector<uint8_t> px(size_t(kSize) * kSize * 4, 0);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // Maps the pixel's centre to -1..1 across the picture: x 0 gives about -0.992 and x 127
      // about 0.992.
      const float dx = (x + 0.5f) / kSize * 2 - 1, dy = (y + 0.5f) / kSize * 2 - 1;
      const float d = std::sqrt(dx * dx + dy * dy);
      // Pixels outside the circle keep the zeros they were filled with and stay transparent.
      if (d > 1) continue;
      const float lx = dx + 0.35f, ly = dy + 0.35f;
      // The light is centred up and to the left, at (-0.35, -0.35), and fades to 0 at a distance
      // of about 0.71.
      const float light = std::max(0.f, 1 - std::sqrt(lx * lx + ly * ly) * 1.4f);
      uint8_t* p = &px[(size_t(y) * kSize + x) * 4];
      // At full light the three channels reach 230 + 25, 60 + 195 and 110 + 145, all 255, so the
      // spot's centre is white.
      p[0] = uint8_t(std::min(255.f, 230 + 25 * light));
      p[1] = uint8_t(std::min(255.f, 60 + 195 * light));
      p[2] = uint8_t(std::min(255.f, 110 + 145 * light));
      // One pixel is 1/64 in these units, so alpha drops from full to 0 within the outermost pixel
      // of the radius.
      p[3] = uint8_t(255 * std::min(1.f, (1 - d) * kSize / 2));  // a smooth edge
    }
  }
  return r.createTexture(kSize, kSize, px.data(), "first_gem");
}

}  // namespace

void FirstState::initialize() {
  using namespace engine;
  backgroundColor = 0x2E5A88;
  name = "FirstState";
  auto ground = std::make_unique<Quad>(float(kStageWidth), 150, 0x3C8D3F);
  ground->name = "ground";
  ground->y = kStageHeight - 150;
  addChild(std::move(ground));

  const uint32_t colours[] = {0xF2C14E, 0xF78154, 0x4D9078, 0xB4436C};
  for (int i = 0; i < 4; ++i) {
    auto q = std::make_unique<Quad>(90, 90, colours[i]);
    q->name = "block" + std::to_string(i);
    q->x = 180 + i * 140;
    q->y = kStageHeight - 150 - 90;
    q->pivotX = 45;
    // Centred on 1.5, so the four blocks lean by -0.18, -0.06, 0.06 and 0.18 radians.
    q->rotation = (i - 1.5f) * 0.12f;
    addChild(std::move(q));
  }

  auto gem = std::make_unique<Image>(TextureRegion(makeGemTexture(engine()->renderer())));
  gem->name = "gem";
  // Half of the texture's 128, so the gem turns about its own centre.
  gem->pivotX = gem->pivotY = 64;
  gem->x = 1000;
  gem->y = 330;
  gem_ = addChild(std::move(gem));

  auto title = std::make_unique<TextField>(engine()->fonts(), float(kStageWidth), 80,
                                           "Plinkplink is starting up", kDebugFont, 48, 0xFFFFFF);
  title->name = "caption";
  title->y = 60;
  addChild(std::move(title));
}

void FirstState::update(double timeDelta) {
  State::update(timeDelta);
  // Scaled by the time passed, so the speed does not depend on the frame rate.
  if (gem_) gem_->rotation += float(timeDelta * 0.8);
}

}  // namespace game
