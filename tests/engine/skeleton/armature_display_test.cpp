/*
 * Tests how armatures and particles are drawn, by reading back the batches a NullRenderer
 * collected. SkeletonFactory joins skeleton data and a texture atlas registered under the same key
 * and builds the display; the test then poses its armature, renders the tree and compares vertex
 * positions. The dump tests read the slots' names as JSON instead. Batches are looked at after
 * endFrame().
 */
#include <gtest/gtest.h>

#include <functional>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/TreeDump.h"
#include "engine/particles/ParticleDisplay.h"
#include "engine/render/NullRenderer.h"
#include "engine/skeleton/SkeletonFactory.h"

using namespace engine;

namespace {

// The pole rests at (100, 50) and "wave" moves it by 0 to 40 px in x over ten frames. Pivots of 0
// put a picture's top left corner right on its bone, so vertex positions can be read as bone
// positions. "gem" is the name of a slot, an armature and a picture at once.
const char* kData = R"({
  "name": "t", "frameRate": 10,
  "armatures": [
    {"name": "flag",
     "bones": [{"name": "root"}, {"name": "pole", "parent": "root", "x": 100, "y": 50}],
     "slots": [{"name": "cloth", "bone": "pole", "displays": [{"name": "cloth", "pivotX": 0, "pivotY": 0}]},
               {"name": "gem", "bone": "pole", "displays": [{"type": "armature", "name": "gem"}]}],
     "animations": [{"name": "wave", "duration": 10,
                     "bones": {"pole": [{"frame": 0, "x": 0}, {"frame": 10, "x": 40}]}}]},
    {"name": "gem", "bones": [{"name": "root", "x": 5}],
     "slots": [{"name": "g", "bone": "root", "displays": [{"name": "gem", "pivotX": 0, "pivotY": 0}]}]}
  ]})";

// A neutral start for renderTree(): identity matrix, full alpha, normal blending, so vertices come
// out in the display's own coordinates.
RenderState rootState(Renderer& r) {
  return {&r, Matrix{}, 1, BlendMode::Normal};
}

}  // namespace

TEST(ArmatureDisplay, DrawsSlotsOnTheirBonesWithChildArmatures) {
  NullRenderer r;
  auto atlas = std::make_shared<TextureAtlas>(r.createTexture(64, 64, nullptr, "atlas"));
  atlas->addRegion("cloth", {0, 0, 20, 10});
  atlas->addRegion("gem", {20, 0, 4, 4});
  SkeletonFactory f;
  // The data and the atlas share the key "elements", which is how the factory finds pictures for
  // the armatures it builds.
  f.addSkeletonData(SkeletonData::parse(nlohmann::json::parse(kData), "t"), "elements");
  f.addTextureAtlas(atlas, "elements");
  auto display = f.buildArmatureDisplay("flag");
  ASSERT_TRUE(display);

  // Halfway through, at frame 5, the pole has moved 40 / 2 = 20 px, so the cloth starts at 100 +
  // 20 = 120.
  struct Case {
    double frame;
    float clothX;
  } cases[] = {{0, 100}, {5, 120}, {10, 140}};
  for (const Case& c : cases) {
    display->armature().gotoAndStopByFrame("wave", c.frame);
    r.beginFrame({});
    display->renderTree(rootState(r));
    r.endFrame();
    ASSERT_EQ(r.batches().size(), 1u);  // one atlas: cloth and the child's gem in one batch
    ASSERT_EQ(r.batches()[0].quads, 2);
    const auto& v = r.batches()[0].vertices;
    EXPECT_FLOAT_EQ(v[0].position.x, c.clothX) << c.frame;
    EXPECT_FLOAT_EQ(v[0].position.y, 50);
    // Vertices 0 to 3 are the cloth, with 3 its bottom right corner, 20 px to the right. Vertex 4
    // starts the gem's quad.
    EXPECT_FLOAT_EQ(v[3].position.x, c.clothX + 20);
    EXPECT_FLOAT_EQ(v[4].position.x, c.clothX + 5);  // the gem, 5 px along its own root
  }
  // The pose is still frame 10. The 4 x 4 gem at (145, 50) lies inside the cloth's 20 x 10 at
  // (140, 50), so it adds nothing to the bounds.
  EXPECT_EQ(display->getBounds(nullptr), (Rect{140, 50, 20, 10}));

  // A replaced slot draws the new picture; an unknown texture draws nothing, once logged.
  LogCapture cap;
  display->armature().replaceSlotDisplay("cloth", "gem");
  // Empties the slot of the child armature, which leaves the replaced cloth as the one quad.
  display->armature().clearSlotDisplay("gem");
  r.beginFrame({});
  display->renderTree(rootState(r));
  r.endFrame();
  ASSERT_EQ(r.batches().size(), 1u);
  EXPECT_EQ(r.batches()[0].quads, 1);
  display->armature().replaceSlotDisplay("cloth", "nothing_here");
  // Three renders, one log line: a missing picture must not fill the log frame after frame.
  for (int i = 0; i < 3; ++i) display->renderTree(rootState(r));
  EXPECT_EQ(cap.count("has no texture 'nothing_here'"), 1u);

  // The factory frees its data but the display keeps the pictures it found.
  f.clear();
  EXPECT_FALSE(f.hasSkeletonData("elements"));
  EXPECT_FALSE(f.hasTextureAtlas("elements"));
  // Asking the emptied factory for a picture gives null instead of failing.
  EXPECT_EQ(f.getTexture("gem"), nullptr);
}

TEST(ParticleDisplay, DrawsEveryParticleInOneBatchWithItsBlendPair) {
  NullRenderer r;
  Random random(3);
  ParticleSettings s;
  s.maxParticles = 40;
  s.lifespan = 2;
  s.emissionRate = 20;
  s.blendSource = "ONE";
  s.blendDestination = "ONE";
  auto tex = r.createTexture(8, 8, nullptr, "spark");
  ParticleDisplay p(s, TextureRegion(tex), random);
  ParticleClock clock;
  clock.add(&p);
  p.start();
  // Sixty steps of 1000 / 60 ms make one second. At 20 particles a second about 20 are alive,
  // below the maximum of 40 and younger than their lifespan of 2, so the check for more than 15
  // leaves some room.
  for (int i = 0; i < 60; ++i) clock.advance(1000.0 / 60);
  ASSERT_GT(p.system().numParticles(), 15u);
  r.beginFrame({});
  p.renderTree(rootState(r));
  r.endFrame();
  ASSERT_EQ(r.batches().size(), 1u);
  EXPECT_EQ(r.batches()[0].quads, int(p.system().numParticles()));
  // The source and destination pair ONE, ONE adds colours, and is expected to map to the Additive
  // mode.
  EXPECT_EQ(r.batches()[0].mode, BlendMode::Additive);
  // Particles are no target for touches, so whatever lies beneath them can still be hit.
  EXPECT_EQ(p.hitTest({0, 0}), nullptr);
  {
    // Destroyed at the end of this block while still registered. The clock has to let go of it, or
    // the next advance would reach a dead object; p alone remains, hence the size of 1.
    auto gone = std::make_unique<ParticleDisplay>(s, TextureRegion(tex), random);
    clock.add(gone.get());
  }
  clock.advance(16);
  EXPECT_EQ(clock.size(), 1u);
}

// The display-list dump names what each slot is dressed in, so a scenario can read a
// creature's colour whatever its pose shows at that frame.
TEST(ArmatureDisplay, DumpNamesWhatEachSlotShows) {
  NullRenderer r;
  SkeletonFactory f;
  // No atlas is added here: the dump reports names, which do not need a texture to exist.
  f.addSkeletonData(SkeletonData::parse(nlohmann::json::parse(kData), "t"), "elements");
  auto display = f.buildArmatureDisplay("flag");
  ASSERT_TRUE(display);
  struct Case {
    const char* what;
    std::function<void(Armature&)> change;
    const char* cloth;
  };
  // The changes are applied one after another to the same armature, so a replacement lasts until a
  // later case overrides it. "nothing" comes last, after which the slot reads as empty text.
  const std::vector<Case> cases = {
      {"the data's picture", [](Armature&) {}, "cloth"},
      {"a replacement", [](Armature& a) { a.replaceSlotDisplay("cloth", "flag_red"); }, "flag_red"},
      {"hidden by the pose, still dressed",
       [](Armature& a) {
         a.replaceSlotDisplay("cloth", "flag_blue");
         a.gotoAndStopByFrame("wave", 0);
       },
       "flag_blue"},
      {"nothing", [](Armature& a) { a.clearSlotDisplay("cloth"); }, ""},
  };
  for (const Case& c : cases) {
    c.change(display->armature());
    // A fresh object for each case, so a name left over from the previous one cannot satisfy the
    // check.
    nlohmann::json out;
    display->describe(out);
    EXPECT_EQ(out["slots"]["cloth"], c.cloth) << c.what;
    EXPECT_EQ(out["slots"]["gem"], "gem") << c.what;  // a child armature shows its name
  }
  // The tree dump carries a scale only where it is not 1: a mirrored picture reads -1.
  EXPECT_FALSE(dumpTree(*display).contains("scaleX"));
  display->scaleX = -1;
  EXPECT_EQ(dumpTree(*display)["scaleX"], -1);
  EXPECT_FALSE(dumpTree(*display).contains("scaleY"));
}
