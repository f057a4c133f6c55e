// The spring gauge: which piece shows for a pull, the frame the spring holds, the full picture's
// pop-in and blink, the cancel sign kept between touches and the cancel sound's volume.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/framework/Engine.h"
#include "engine/render/NullRenderer.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "engine/tween/Tween.h"
#include "game/core/PlinkPlink.h"
#include "game/sprites/HUD_SpringGauge.h"

namespace {

struct GaugeRig {
  engine::NullRenderer renderer;
  engine::Engine eng{renderer};
  engine::SkeletonFactory factory;
  std::unique_ptr<HUD_SpringGauge> gauge;

  GaugeRig() {
    PlinkPlink::engine = &eng;
    nlohmann::json data = {{"name", "elements"}, {"frameRate", 24}};
    data["armatures"] = {{{"name", "springGauge"},
                          {"bones", {{{"name", "root"}}}},
                          {"animations", {{{"name", "charge"}, {"duration", 100}}}}}};
    factory.addSkeletonData(engine::SkeletonData::parse(data, "test"), "elements");
    PlinkPlink::dbFactory = &factory;
    gauge = std::make_unique<HUD_SpringGauge>();
  }
  ~GaugeRig() {
    gauge.reset();
    PlinkPlink::engine = nullptr;
    PlinkPlink::dbFactory = nullptr;
  }
  bool springShown() const { return gauge->spring()->visible; }
  bool fullShown() const { return gauge->fullPicture()->visible; }
  bool cancelShown() const { return gauge->cancelSign()->visible; }
};

}  // namespace

TEST(SpringGauge, PullsShowTheirPiece) {
  struct Case {
    double pull;
    bool up;
    int frame;
    bool spring, full, cancel;
  } cases[] = {
      {-5, true, 0, true, false, true},     {-5, false, 0, true, false, false},
      {0, true, 0, true, false, true},      {0.5, false, 0, true, false, false},
      {50, true, 50, true, false, false},   {99.6, false, 99, true, false, false},
      {100, false, 99, false, true, false}, {150, true, 99, false, true, false},
  };
  for (const Case& c : cases) {
    GaugeRig rig;
    rig.gauge->animateGauge(c.pull, c.up);
    SCOPED_TRACE(c.pull);
    EXPECT_TRUE(rig.gauge->visible);
    EXPECT_EQ(rig.gauge->springFrame(), c.frame);
    EXPECT_EQ(rig.gauge->spring()->armature().currentFrame(), c.frame);
    EXPECT_EQ(rig.springShown(), c.spring);
    EXPECT_EQ(rig.fullShown(), c.full);
    EXPECT_EQ(rig.cancelShown(), c.cancel);
  }
}

TEST(SpringGauge, FullPicturePopsInOnceThenBlinksUntilThePullDrops) {
  GaugeRig rig;
  rig.gauge->animateGauge(120, false);
  EXPECT_FLOAT_EQ(rig.gauge->fullPicture()->scaleY, 0.5f);
  rig.eng.tweens().advance(100);
  EXPECT_FLOAT_EQ(rig.gauge->fullPicture()->scaleY, 1);
  rig.eng.tweens().advance(25);
  const float blinking = rig.gauge->fullPicture()->alpha;
  EXPECT_LT(blinking, 1);
  // A second pull past the top lets the blink go on: no new pop-in.
  rig.gauge->animateGauge(140, false);
  EXPECT_FLOAT_EQ(rig.gauge->fullPicture()->scaleY, 1);
  rig.eng.tweens().advance(1000);
  EXPECT_TRUE(rig.gauge->fullIsAnimating()) << "the blink never ends by itself";
  // Back up past the line with an upward move: spring at 0 and the cancel sign.
  rig.gauge->animateGauge(-3, true);
  EXPECT_FALSE(rig.gauge->fullIsAnimating());
  EXPECT_FALSE(rig.fullShown());
  EXPECT_TRUE(rig.springShown());
  EXPECT_TRUE(rig.cancelShown());
  EXPECT_EQ(rig.gauge->springFrame(), 0);
}

TEST(SpringGauge, TheCancelSignOutlivesTheTouch) {
  GaugeRig rig;
  rig.gauge->animateGauge(40, false);
  rig.gauge->animateGauge(-1, true);
  rig.gauge->animateGauge(-1, false);  // sideways: the sign stays
  EXPECT_TRUE(rig.cancelShown());
  rig.gauge->animateRelease();
  EXPECT_FALSE(rig.gauge->visible);
  EXPECT_TRUE(rig.cancelShown()) << "kept for the next touch";
  // The next touch begins at the line: the sign is still up until a pull above 0.
  rig.gauge->animateGauge(0, false);
  EXPECT_TRUE(rig.cancelShown());
  rig.gauge->animateGauge(1, false);
  EXPECT_FALSE(rig.cancelShown());
}

TEST(SpringGauge, WorksWithoutItsArt) {
  engine::NullRenderer renderer;
  engine::Engine eng{renderer};
  PlinkPlink::engine = &eng;
  HUD_SpringGauge gauge;
  EXPECT_EQ(gauge.spring(), nullptr);
  gauge.animateGauge(120, false);
  EXPECT_TRUE(gauge.fullPicture()->visible);
  gauge.animateGauge(20, false);
  EXPECT_EQ(gauge.springFrame(), 20);
  gauge.animateRelease();
  PlinkPlink::engine = nullptr;
}
