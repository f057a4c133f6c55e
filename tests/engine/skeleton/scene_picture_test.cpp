// A small arena drawn headless at frames 10 and 60: an armature in two poses, a particle fountain
// and falling physics bodies. The pictures are written to the build tree (pictures/) to be
// looked at; the test checks that each part moved between the frames.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Quad.h"
#include "engine/framework/StateObjects.h"
#include "engine/particles/ParticleDisplay.h"
#include "engine/physics/PhysicsObject.h"
#include "engine/render/SdlRenderer.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "support/DisplayFixtures.h"

using namespace engine;

namespace {

// A knight-like figure: a body with a swinging arm that holds a sword.
const char* kFigure = R"({
  "name": "scene", "frameRate": 24,
  "armatures": [{"name": "figure",
    "bones": [{"name": "root"}, {"name": "body", "parent": "root", "y": -60},
              {"name": "arm", "parent": "body", "x": 20, "y": -20},
              {"name": "sword", "parent": "arm", "x": 22}],
    "slots": [{"name": "body", "bone": "body", "displays": [{"name": "body"}]},
              {"name": "arm", "bone": "arm", "displays": [{"name": "arm", "pivotX": 0, "pivotY": 0.5}]},
              {"name": "sword", "bone": "sword", "displays": [{"name": "sword", "pivotX": 0, "pivotY": 0.5}]}],
    "animations": [{"name": "swing", "duration": 24, "playTimes": 0,
      "bones": {"arm": [{"frame": 0, "rotation": -80, "ease": "easeInOut"},
                        {"frame": 12, "rotation": 30, "ease": "easeInOut"},
                        {"frame": 24, "rotation": -80}]}}]}]})";

struct Box : PhysicsObject {};

}  // namespace

TEST(ScenePicture, ArmatureParticlesAndBodiesMoveBetweenTwoFrames) {
  auto r = SdlRenderer::offscreen(kStageWidth / 2, kStageHeight / 2);
  ASSERT_TRUE(r);
  Viewport v;
  v.screenWidth = kStageWidth / 2;
  v.screenHeight = kStageHeight / 2;
  // The scale halves along with the screen size, so the scene below is laid out in full stage
  // coordinates while the pixels come out at half: the figure at (300, 600) lands at (150, 300) in
  // the picture.
  v.scaleX = v.scaleY = 0.5f;
  r->setViewport(v);

  DisplayObjectContainer root;
  StateObjects scene(root);
  auto atlasTex = r->createTexture(64, 64, nullptr, "atlas");
  // One atlas of solid parts: body (blue), arm (skin), sword (grey).
  std::vector<uint8_t> px(64 * 64 * 4, 255);
  // A rectangle has to fit the 64 by 64 sheet, since x and y index px directly; arm and sword end
  // exactly at its right edge, 40 + 24 = 64. Texels that no call covers stay opaque white.
  auto paint = [&](int x0, int y0, int w, int h, uint32_t rgb) {
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) {
        // Rows are 64 texels of four bytes, so the sword's first texel (40, 10) starts at byte (10
        // * 64 + 40) * 4 = 2720.
        uint8_t* p = &px[(y * 64 + x) * 4];
        p[0] = rgb >> 16, p[1] = (rgb >> 8) & 255, p[2] = rgb & 255, p[3] = 255;
      }
  };
  paint(0, 0, 40, 60, 0x1E405A);
  paint(40, 0, 24, 10, 0xF2C79A);
  paint(40, 10, 24, 6, 0xB8C4CC);
  auto tex = r->createTexture(64, 64, px.data(), "parts");
  auto atlas = std::make_shared<TextureAtlas>(tex);
  // The regions repeat the painted rectangles, and their names match the displays in kFigure's
  // slots, so a change to either has to be made in both places.
  atlas->addRegion("body", {0, 0, 40, 60});
  atlas->addRegion("arm", {40, 0, 24, 10});
  atlas->addRegion("sword", {40, 10, 24, 6});
  (void)atlasTex;

  SkeletonFactory factory;
  factory.addSkeletonData(SkeletonData::parse(nlohmann::json::parse(kFigure), "scene"), "elements");
  factory.addTextureAtlas(atlas, "elements");
  auto* figure = root.addChild(factory.buildArmatureDisplay("figure"));
  figure->x = 300;
  figure->y = 600;
  figure->setScale(2);
  WorldClock clock;
  clock.add(&figure->armature());
  // At the data's 24 frames a second a swing lasts one second. Ten steps of 1/60 s reach animation
  // frame 4 and sixty complete the loop, so the two pictures are taken at different poses.
  figure->armature().play("swing");

  Random random(5);
  ParticleSettings ps;
  // At 120 a second and 1.2 s of life about 144 particles are alive at once, so the limit of 200
  // is not what holds the number down. At frame 60, one second in, about 120 have been emitted,
  // well above the 50 checked below.
  ps.maxParticles = 200;
  ps.lifespan = 1.2;
  ps.emissionRate = 120;
  ps.speed = 260;
  ps.speedVariance = 60;
  ps.emitAngle = 270;
  ps.emitAngleVariance = 25;
  ps.gravityY = 300;
  ps.startSize = 14;
  ps.endSize = 4;
  ps.startColor = {1, 0.81, 0, 1};
  ps.endColor = {0.64, 0.16, 0.32, 0.2};
  ps.blendSource = "SRC_ALPHA";
  ps.blendDestination = "ONE_MINUS_SRC_ALPHA";
  auto* fountain = root.addChild(std::make_unique<ParticleDisplay>(
      ps, TextureRegion(fixtures::solidTexture(*r, 4, 4, 0xFFFFFF, "dot")), random));
  fountain->x = 1000;
  fountain->y = 650;
  ParticleClock particles;
  particles.add(fountain);
  fountain->start();

  PhysicsWorld world;
  BodyDef floorDef;
  floorDef.type = BodyType::Static;
  // A body's position is its centre and a Quad's is its top left corner, so the floor of height 20
  // has its body at 700 and its view at 690.
  floorDef.position = {667, 700};
  FixtureDef fb;
  fb.width = 1334;
  fb.height = 20;
  floorDef.fixtures.push_back(fb);
  auto floor = world.createBody(floorDef, nullptr);
  auto* floorView = root.addChild(std::make_unique<Quad>(1334, 20, 0x3B596F));
  floorView->y = 690;
  std::vector<Box*> boxes;
  for (int i = 0; i < 5; ++i) {
    auto b = std::make_unique<Box>();
    auto view = std::make_unique<Quad>(40, 40, i % 2 ? 0xA32951 : 0xFFCF00);
    view->pivotX = view->pivotY = 20;
    b->setView(std::move(view));
    b->setX(550 + i * 60);
    b->setY(100 + i * 50);
    BodyDef d;
    FixtureDef f;
    f.width = f.height = 40;
    f.restitution = 0.4;
    d.fixtures.push_back(f);
    // The definition gets an angle but no position: the x and y set on the object are the only
    // placement given, and they are set before createBody.
    d.angle = 0.2 * i;
    b->createBody(world, d);
    boxes.push_back(scene.add(std::move(b)));
  }

  auto frame = [&] {
    scene.update(1.0 / 60);
    stepPhysics(world, scene);
    clock.advanceTime(1.0 / 60);
    // The particle clock takes milliseconds, while the scene and the armature clock take seconds.
    particles.advance(1000.0 / 60);
  };
  auto shoot = [&](const std::string& file, std::vector<uint8_t>& out) {
    r->beginFrame(Color::fromRgb(0x9FD3E8));
    root.renderTree({r.get(), r->baseMatrix(), 1, BlendMode::Normal});
    r->endFrame();
    const auto dir = std::filesystem::current_path() / "pictures";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(r->saveScreenshot((dir / file).string()));
    int w = 0, h = 0;
    ASSERT_TRUE(r->readPixels(out, w, h));
  };

  std::vector<uint8_t> a, b;
  for (int i = 0; i < 10; ++i) frame();
  const float boxY0 = boxes[0]->y();
  const double pose0 = figure->armature().currentFrame();
  shoot("scene-frame10.png", a);
  for (int i = 0; i < 50; ++i) frame();
  shoot("scene-frame60.png", b);

  EXPECT_NE(figure->armature().currentFrame(), pose0);
  EXPECT_GT(boxes[0]->y(), boxY0 + 20);
  EXPECT_GT(fountain->system().numParticles(), 50u);
  // Each part changed the picture in its own region (half-size picture coordinates).
  auto changed = [&](int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const size_t i = (size_t(y) * (kStageWidth / 2) + x) * 4;
        n += (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2]);
      }
    return n;
  };
  // These rectangles surround the stage positions after halving: the figure stands at (150, 300),
  // the fountain at (500, 325), and the falling bodies start between x 275 and 395.
  EXPECT_GT(changed(100, 150, 250, 300), 100) << "armature";
  EXPECT_GT(changed(420, 150, 580, 340), 100) << "particles";
  EXPECT_GT(changed(250, 30, 500, 340), 100) << "bodies";
}
