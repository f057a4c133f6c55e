// Every name of the manifest resolves through the asset manager, from the bundle the build made,
// and so does every display of the bundled armatures.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetManager.h"
#include "engine/assets/BuiltinPictures.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/NullRenderer.h"
#include "engine/skeleton/SkeletonData.h"
#include "tools/assetc/Image.h"
#include "tools/assetc/Manifest.h"

namespace assetc {
namespace {

// Compares the manifest in the source tree with the bundle in the build's output folder, so the
// bundle has to be built from the current manifest before this runs.
TEST(Bundle, EveryManifestNameResolvesAtRunTime) {
  Manifest m = Manifest::load(PLINK_SOURCE_DIR "/assets/manifest");
  ASSERT_TRUE(m.errors.empty());
  engine::NullRenderer renderer;
  engine::AssetManager assets(renderer);
  // Started before the load, so that a line logged while the bundle is read fails the test below
  // even if no file counts as failed.
  engine::LogCapture log;
  assets.enqueue(PLINK_ASSET_DISK_DIR);
  // Checked right after loadQueue returns: the completion callback must have run by then, and
  // exactly once.
  int completions = 0;
  assets.loadQueue(nullptr, [&] { ++completions; });
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(assets.failedFiles(), 0u);
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();

  // Filled by the skeleton entries, read by the armature entries after them, and walked again once
  // the loop is done.
  std::map<std::string, std::shared_ptr<engine::SkeletonData>> skeletons;
  for (const Entry& e : m.entries) {
    SCOPED_TRACE(std::string(kindName(e.kind)) + " " + e.name);
    switch (e.kind) {
      case Kind::Texture: {
        const engine::TextureRegion* t = assets.getTexture(e.name);
        ASSERT_NE(t, nullptr);
        EXPECT_GT(t->width(), 0);
        // Standalone textures have an empty atlas name and no atlas to look in.
        if (!e.atlas.empty()) {
          auto atlas = assets.getTextureAtlas(e.atlas);
          ASSERT_NE(atlas, nullptr);
          EXPECT_TRUE(atlas->has(e.name));
        }
        break;
      }
      case Kind::Font: {
        auto font = assets.getBitmapFont(e.name);
        ASSERT_NE(font, nullptr);
        for (uint32_t c : {uint32_t('A'), uint32_t('9'), uint32_t(0x2019)})
          EXPECT_NE(font->glyph(c), nullptr) << c;
        break;
      }
      case Kind::Sound: {
        auto s = assets.getSound(e.name);
        ASSERT_NE(s, nullptr);
        EXPECT_GT(s->lengthMs, 0);
        break;
      }
      case Kind::Particles: {
        const nlohmann::json* p = assets.getParticleSettings(e.name);
        ASSERT_NE(p, nullptr);
        // The settings may leave the texture out, but one they do name must agree with the
        // manifest's texture= parameter, which has to resolve either way.
        if (p->contains("texture")) {
          EXPECT_EQ((*p)["texture"], e.param("texture"));
        }
        // The parsed settings are dropped; what counts is that parsing them logs nothing.
        engine::LogCapture parseLog;
        engine::ParticleSettings::fromJson(*p, e.name);
        EXPECT_TRUE(parseLog.lines().empty()) << parseLog.lines().front();
        EXPECT_TRUE(assets.hasTexture(e.param("texture")));
        break;
      }
      case Kind::Skeleton: {
        const nlohmann::json* data = assets.getObject(e.name);
        ASSERT_NE(data, nullptr);
        skeletons[e.name] = engine::SkeletonData::parse(*data, e.name);
        EXPECT_NE(skeletons[e.name], nullptr);
        break;
      }
      case Kind::Object:
        EXPECT_NE(assets.getObject(e.name), nullptr);
        break;
      case Kind::Armature: {
        // The lookup adds a null entry for an unknown skeleton. The ASSERT then ends the whole
        // test, not just this entry, before the null is used.
        auto& data = skeletons[e.skeleton];  // the skeleton line comes first
        ASSERT_NE(data, nullptr);
        EXPECT_NE(data->armature(e.name), nullptr);
        break;
      }
      case Kind::Native: {
        // Native pictures are looked up by a free function and not through the asset manager.
        const engine::BuiltinPicture* p = engine::findBuiltinPicture(e.name);
        ASSERT_NE(p, nullptr);
        // A PNG file opens with an 8-byte signature whose bytes 1 to 3 spell "PNG"; the size is
        // checked before they are read.
        ASSERT_GT(p->size, 8u);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(p->png) + 1, 3), "PNG");
        EXPECT_GT(p->width, 0);
        break;
      }
    }
  }
  // What the armatures show: a display naming a texture the bundle lacks, or an armature the
  // data lacks, would draw nothing in the game (a log line at most).
  for (const auto& [name, data] : skeletons) {
    // A skeleton that failed to parse was already reported in the loop above.
    if (!data) continue;
    for (const engine::ArmatureData& arm : data->armatures)
      for (const engine::SlotData& slot : arm.slots)
        for (const engine::DisplayData& d : slot.displays) {
          SCOPED_TRACE(name + ": armature " + arm.name + ", slot " + slot.name);
          // A nested armature is sought in the same skeleton data, any other display among the
          // loaded textures.
          if (d.kind == engine::DisplayData::Kind::Armature)
            EXPECT_NE(data->armature(d.name), nullptr) << d.name;
          else
            EXPECT_TRUE(assets.hasTexture(d.name)) << d.name;
        }
  }
  // Information for the test log, not a check; 1048576 is 1024 * 1024, so 3145728 bytes print as
  // 3.0 MB.
  std::printf("bundle: %zu textures, %.1f MB of texture memory\n", assets.textureCount(),
              assets.textureMemory() / 1048576.0);
}

}  // namespace
}  // namespace assetc
