// The level's pooled one-shot effects in a built level: each plays once and goes back to its
// pool when its picture is done (also past its pool's pre-made count), the screen flash of the
// strikes and clashes with its takeover, the stub's linger after its pop, the blast's mirror,
// the teleport poof's late puff and the bursts' one-shot emission.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Log.h"
#include "engine/framework/Pool.h"
#include "engine/particles/ParticleDisplay.h"
#include "engine/skeleton/ArmatureDisplay.h"
#include "engine/tween/Tween.h"
#include "game/core/GameEvents.h"
#include "game/sprites/FX_FlightBlast.h"
#include "game/sprites/FX_FlightWings.h"
#include "game/sprites/FX_JeebBlob.h"
#include "game/sprites/FX_Lightning.h"
#include "game/sprites/FX_PuffCloud.h"
#include "game/sprites/FX_StormWaterDrop.h"
#include "game/sprites/FX_Stub.h"
#include "game/sprites/FX_SwordClash.h"
#include "game/sprites/FX_TeleportPoof.h"
#include "game/sprites/PlinkTrail.h"
#include "support/FlightRig.h"
#include "support/PlayRig.h"

namespace {

constexpr double kFrameMs = 1000.0 / 60;

// A level of normal play with its play clock held, so only what a test places moves.
struct FxRig {
  PlayRig rig;
  World1_InfiniteLevel* level = nullptr;
  int quakes = 0;

  FxRig() {
    level = rig.enterRun();
    if (!level) return;
    level->gpm->pausePlayTime();
    level->addListener(GameEvents::quake, engine::ListenerKey::tagged(this, "quakes"),
                       [this](const engine::Event&) { ++quakes; });
  }
  engine::PoolBase& pool(const char* name) const {
    for (const auto& p : level->objects().pools())
      if (p->name() == name) return *p;
    ADD_FAILURE() << "no pool " << name;
    return *level->objects().pools().front();
  }
  // The object `place` handed out of `poolName`.
  engine::GameObject* placeOne(const char* poolName, const std::function<void()>& place) {
    engine::PoolBase& p = pool(poolName);
    const size_t before = p.inUseCount();
    place();
    if (p.inUseCount() != before + 1) return nullptr;
    return p.inUse().back();
  }
  float flashAlpha() const {
    const engine::GameObject* f = level->objects().getObjectByName("flashFX");
    return f && f->view() ? f->view()->alpha : -1.f;
  }
  // Frames until `done` holds (at most `max`; -1 if it never does).
  int framesUntil(const std::function<bool()>& done, int max) {
    for (int f = 1; f <= max; ++f) {
      rig.frames(1);
      if (done()) return f;
    }
    return -1;
  }
};

// The seconds of one animation of an effect's skeleton (0 when it has none).
double animationSeconds(const engine::ArmatureDisplay* d, const char* animation) {
  const engine::AnimationData* a = d ? d->armature().data().animation(animation) : nullptr;
  return a ? a->seconds() : 0;
}

}  // namespace

TEST(PooledEffects, EachPlaysOnceAndGoesBackToItsPoolWhenItsPictureIsDone) {
  FxRig t;
  ASSERT_TRUE(t.level);
  World1_InfiniteLevel& l = *t.level;
  struct Case {
    const char* pool;
    std::function<void()> place;
    // How long one use lasts, in ms, read from the effect placed (0: until its last particle
    // is gone).
    std::function<double(engine::GameObject&)> lastsMs;
  };
  auto fixed = [](double ms) { return [ms](engine::GameObject&) { return ms; }; };
  const Case cases[] = {
      {"plinktrail_bunntail", [&] { l.place_a_bunntail_plinktrail(300, 200); },
       fixed(PlinkTrail::kShrinkMs)},
      {"plinktrail_purrpaw", [&] { l.place_a_purrpaw_plinktrail(300, 200); },
       fixed(PlinkTrail::kShrinkMs)},
      {"puffCloud", [&] { l.place_a_puffCloud(300, 200); }, fixed(FX_PuffCloud::kPuffMs)},
      {"swordClash", [&] { l.place_a_swordClash(300, 200); },
       fixed(FX_SwordClash::kOpenMs + FX_SwordClash::kFadeMs)},
      {"stub", [&] { l.place_a_stub(300, 200); }, fixed(FX_Stub::kPopMs + FX_Stub::kLingerMs)},
      {"lightning", [&] { l.place_a_lightning(300, 0); },
       [](engine::GameObject& o) {
         return 1000 * animationSeconds(static_cast<FX_Lightning&>(o).db_image(), "strike");
       }},
      {"flightWings", [&] { l.place_a_flightWingsFX(300, 200); },
       [](engine::GameObject& o) {
         return 1000 * animationSeconds(static_cast<FX_FlightWings&>(o).db_image(), "fly");
       }},
      {"flightBlast", [&] { l.place_a_flightBlast(300, 200, "left"); },
       [](engine::GameObject& o) {
         return 1000 * animationSeconds(static_cast<FX_FlightBlast&>(o).db_image(), "blast");
       }},
      {"teleport", [&] { l.place_a_teleportDisappear(300, 200); },
       [](engine::GameObject& o) {
         return 1000 * animationSeconds(static_cast<FX_TeleportPoof&>(o).db_image(), "disappear");
       }},
      {"jeebBlob", [&] { l.place_a_jeebBlob(300, 200); }, fixed(0)},
      {"stormWaterDrop", [&] { l.place_a_stormWaterDrop(300, 200); }, fixed(0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pool);
    engine::PoolBase& pool = t.pool(c.pool);
    ASSERT_EQ(pool.inUseCount(), 0u);
    // One more than the pool holds: every one of them is shown.
    const size_t count = pool.size() + 1;
    std::vector<engine::GameObject*> placed;
    for (size_t i = 0; i < count; ++i) placed.push_back(t.placeOne(c.pool, c.place));
    ASSERT_EQ(pool.inUseCount(), count);
    engine::GameObject& first = *placed.front();
    const double lasts = c.lastsMs(first);
    ASSERT_GE(lasts, 0);
    EXPECT_TRUE(first.view() && first.view()->parent()) << "on the stage";
    std::vector<const engine::ParticleDisplay*> emitters;
    for (engine::GameObject* o : placed) {
      if (auto* b = dynamic_cast<FX_JeebBlob*>(o)) emitters.push_back(b->emitter());
      if (auto* d = dynamic_cast<FX_StormWaterDrop*>(o)) emitters.push_back(d->emitter());
    }
    auto particlesLeft = [&] {
      size_t n = 0;
      for (const engine::ParticleDisplay* e : emitters) n += e ? e->system().numParticles() : 0;
      return n;
    };
    int lastParticle = -1, frame = 0;
    const int gone = t.framesUntil(
        [&] {
          ++frame;
          if (!emitters.empty() && lastParticle < 0 && particlesLeft() == 0) lastParticle = frame;
          return pool.inUseCount() == 0;
        },
        400);
    ASSERT_GT(gone, 0) << "never went back to its pool";
    if (lasts > 0) {
      EXPECT_GE(gone * kFrameMs, lasts - kFrameMs);
      EXPECT_LE(gone * kFrameMs, lasts + 3 * kFrameMs);
    } else {
      ASSERT_EQ(emitters.size(), count);
      EXPECT_GT(lastParticle, 1) << "its particles showed for a while";
      EXPECT_LE(gone - lastParticle, 2) << "it left with its last particle";
    }
    for (engine::GameObject* o : placed) EXPECT_FALSE(o->onState());
  }
}

TEST(PooledEffects, ANewerFlashTakesTheOlderOverAndFallsFromItsOwnHeight) {
  FxRig t;
  ASSERT_TRUE(t.level);
  World1_InfiniteLevel& l = *t.level;
  auto strike = [&] { l.place_a_lightning(400, 0); };
  auto clash = [&] { l.place_a_swordClash(400, 300); };
  struct Case {
    const char* what;
    std::function<void()> first, second;  // second may be empty
    double firstFrom, from;
    int quakes;
  } cases[] = {
      {"a strike alone", strike, {}, FX_Lightning::kFlashFrom, FX_Lightning::kFlashFrom, 1},
      {"a clash alone", clash, {}, FX_SwordClash::kFlashFrom, FX_SwordClash::kFlashFrom, 0},
      {"two strikes", strike, strike, FX_Lightning::kFlashFrom, FX_Lightning::kFlashFrom, 2},
      {"a clash during a strike", strike, clash, FX_Lightning::kFlashFrom,
       FX_SwordClash::kFlashFrom, 1},
      {"a strike during a clash", clash, strike, FX_SwordClash::kFlashFrom,
       FX_Lightning::kFlashFrom, 1},
  };
  const double flashFrames = PooledEffect::kFlashMs / kFrameMs;
  // The alpha of a flash from `from` `frames` frames after it was placed, one frame either way.
  auto expectFlash = [&](double from, int frames) {
    const double later = from * std::max(0.0, 1 - (frames + 1) / flashFrames);
    const double sooner = from * std::max(0.0, 1 - (frames - 1) / flashFrames);
    EXPECT_GE(t.flashAlpha(), later - 1e-4) << frames << " frames in";
    EXPECT_LE(t.flashAlpha(), sooner + 1e-4) << frames << " frames in";
  };
  const int gap = int(flashFrames / 2);
  engine::SoundManager& sounds = t.rig.engine.sounds();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    t.rig.frames(60);  // every earlier flash and shake over
    ASSERT_EQ(t.flashAlpha(), 0.f);
    sounds.stopAll();
    t.quakes = 0;
    c.first();
    t.rig.frames(1);
    expectFlash(c.firstFrom, 1);
    if (c.second) {
      t.rig.frames(gap - 1);
      expectFlash(c.firstFrom, gap);
      c.second();
      t.rig.frames(1);
      expectFlash(c.from, 1);
    }
    // From here the flash is the last one's alone: it falls to 0 in its own time, past the
    // moment the first one would have ended.
    for (int f = 2; f <= int(flashFrames) - 1; ++f) {
      t.rig.frames(1);
      expectFlash(c.from, f);
    }
    EXPECT_GT(t.flashAlpha(), 0.f);
    t.rig.frames(2);
    EXPECT_EQ(t.flashAlpha(), 0.f);
    EXPECT_EQ(t.quakes, c.quakes);
    EXPECT_EQ(sounds.isPlaying("thunder"), c.quakes > 0);
  }
}

TEST(PooledEffects, AStubLeavesAHundredMillisecondsAfterItsPopAndOnlyForItsOwnUse) {
  FxRig t;
  ASSERT_TRUE(t.level);
  World1_InfiniteLevel& l = *t.level;
  struct Case {
    const char* what;
    bool takenAgain;  // sent back right after its pop and handed out anew
  } cases[] = {{"left alone", false}, {"taken again before its linger is over", true}};
  const int lingerFrames = int(FX_Stub::kLingerMs / kFrameMs);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* stub = static_cast<FX_Stub*>(t.placeOne("stub", [&] { l.place_a_stub(200, 380); }));
    ASSERT_TRUE(stub);
    // The pop: from nothing to full size, then still.
    t.rig.frames(1);
    EXPECT_LT(stub->image()->scaleX, 0.5f);
    const int popped =
        t.framesUntil([&] { return !t.rig.engine.tweens().isTweening(stub->image()); }, 60);
    ASSERT_GT(popped, 0);
    EXPECT_NEAR((popped + 1) * kFrameMs, FX_Stub::kPopMs, 2 * kFrameMs);
    EXPECT_EQ(stub->image()->scaleX, 1.f);
    if (c.takenAgain) {
      t.rig.frames(1);
      stub->kill = true;
      t.rig.frames(1);
      ASSERT_FALSE(stub->onState());
      // The pool hands its free stubs out first come, first served: place until it is ours.
      engine::GameObject* again = nullptr;
      for (int i = 0; i < 40 && again != stub; ++i)
        again = t.placeOne("stub", [&] { l.place_a_stub(200, 380); });
      ASSERT_EQ(again, stub);
      // The old use's linger passes: the new use pops on.
      t.rig.frames(lingerFrames + 2);
      EXPECT_TRUE(stub->onState());
      EXPECT_TRUE(t.rig.engine.tweens().isTweening(stub->image()));
      ASSERT_GT(t.framesUntil([&] { return !t.rig.engine.tweens().isTweening(stub->image()); }, 60),
                0);
    }
    // It stays at full size, unfaded, for its linger; then it leaves (the pool takes it back
    // in the frame its timer sets the kill flag).
    int gone = 0;
    for (int f = 1; f <= 60 && stub->onState(); ++f) {
      EXPECT_EQ(stub->image()->scaleX, 1.f);
      EXPECT_EQ(stub->image()->alpha, 1.f);
      t.rig.frames(1);
      gone = f;
    }
    ASSERT_FALSE(stub->onState());
    EXPECT_NEAR(gone * kFrameMs, FX_Stub::kLingerMs, kFrameMs);
    // Clear the stubs the hunt for this one handed out.
    t.rig.frames(60);
    EXPECT_EQ(t.pool("stub").inUseCount(), 0u);
  }
}

TEST(PooledEffects, TheBlastIsMirroredOnlyForALeftwardFlight) {
  FxRig t;
  ASSERT_TRUE(t.level);
  struct Case {
    const char* direction;
    float scaleX;
  } cases[] = {{"left", -1}, {"right", 1}, {"", 1}, {"left", -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.direction);
    auto* blast = static_cast<FX_FlightBlast*>(
        t.placeOne("flightBlast", [&] { t.level->place_a_flightBlast(600, 300, c.direction); }));
    ASSERT_TRUE(blast && blast->db_image());
    EXPECT_EQ(blast->db_image()->scaleX, c.scaleX);
    EXPECT_EQ(blast->db_image()->armature().lastAnimationName(), "blast");
    EXPECT_DOUBLE_EQ(blast->y(), 290);
  }
}

TEST(PooledEffects, TheTeleportPuffComesOnlyWhileItsPoofIsStillShown) {
  FxRig t;
  ASSERT_TRUE(t.level);
  const int delayFrames = int(FX_TeleportPoof::kPuffDelayMs / kFrameMs);
  struct Case {
    const char* what;
    int endsAt;  // frame at which its use is ended early, or -1
  } cases[] = {{"still shown", -1}, {"ended before the puff", delayFrames / 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* poof = static_cast<FX_TeleportPoof*>(
        t.placeOne("teleport", [&] { t.level->place_a_teleportDisappear(500, 110); }));
    ASSERT_TRUE(poof);
    EXPECT_FALSE(poof->puff()->visible);
    for (int f = 1; f <= delayFrames + 3; ++f) {
      if (f == c.endsAt) poof->kill = true;
      t.rig.frames(1);
      if (f < delayFrames - 1) {
        EXPECT_FALSE(poof->puff()->visible) << f;
      }
    }
    if (c.endsAt < 0) {
      EXPECT_TRUE(poof->puff()->visible);
      EXPECT_GT(poof->puff()->scaleX, 0.5f);
      EXPECT_LT(poof->puff()->alpha, 1.f);
      EXPECT_LT(poof->puff()->y, 0.f);
    } else {
      EXPECT_FALSE(poof->onState());
      EXPECT_FALSE(poof->puff()->visible);
    }
    t.rig.frames(120);
    EXPECT_EQ(t.pool("teleport").inUseCount(), 0u);
    EXPECT_FALSE(poof->puff()->visible) << "hidden again after its rise";
  }
}

TEST(PooledEffects, TheBlobBurstsAtOnceAndTheDropsKeepFalling) {
  FxRig t;
  ASSERT_TRUE(t.level);
  auto* blob = static_cast<FX_JeebBlob*>(
      t.placeOne("jeebBlob", [&] { t.level->place_a_jeebBlob(500, 300); }));
  auto* drops = static_cast<FX_StormWaterDrop*>(
      t.placeOne("stormWaterDrop", [&] { t.level->place_a_stormWaterDrop(500, 300); }));
  ASSERT_TRUE(blob && blob->emitter() && drops && drops->emitter());
  // The blob's whole emission is out as it is placed; the drops still come.
  EXPECT_FALSE(blob->emitter()->system().isEmitting());
  EXPECT_GT(blob->emitter()->system().numParticles(), 0u);
  EXPECT_TRUE(drops->emitter()->system().isEmitting());
  t.rig.frames(int(FX_StormWaterDrop::kEmitSeconds * 60) + 2);
  EXPECT_FALSE(drops->emitter()->system().isEmitting());
  EXPECT_GT(drops->emitter()->system().numParticles(), 0u);
  // Sent back early, each emitter is stopped and cleared for its next use.
  drops->kill = true;
  t.rig.frames(1);
  EXPECT_EQ(drops->emitter()->system().numParticles(), 0u);
  EXPECT_TRUE(drops->emitter()->system().onComplete.size() == 0);
}

TEST(PooledEffects, WithoutItsSkeletonAnEffectSaysSoAndLeavesAtOnce) {
  FlightRig rig;
  engine::SkeletonFactory empty;
  engine::SkeletonFactory* before = PlinkPlink::dbFactory;
  PlinkPlink::dbFactory = &empty;
  engine::LogCapture log;
  FX_FlightWings wings(rig.level);
  PlinkPlink::dbFactory = before;
  EXPECT_TRUE(log.contains("fx_wings"));
  EXPECT_FALSE(wings.db_image());
  wings.onRecycle();
  EXPECT_TRUE(wings.kill);
  ASSERT_EQ(rig.level.sounds.size(), 1u);
  EXPECT_EQ(rig.level.sounds[0].rfind("flightWings", 0), 0u);
}
