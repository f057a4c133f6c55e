/*
 * Turns the length of a pull into one of three looks: spring at rest, spring partly charged, or
 * full picture blinking. animateGauge() is meant for repeated calls during a touch and sets the
 * visibility of the children each time; animateRelease() hides only the gauge itself and reads the
 * cancel sign's flag to decide on the sound. The tween on full_ also serves as state, because
 * fullIsAnimating() tells whether the full look is already running.
 */
#include "game/sprites/HUD_SpringGauge.h"

#include <cmath>

#include "engine/assets/AssetManager.h"
#include "engine/audio/SoundManager.h"
#include "engine/core/Log.h"
#include "engine/core/Timers.h"
#include "engine/display/Image.h"
#include "engine/framework/Engine.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "engine/tween/Tween.h"
#include "game/core/PlinkPlink.h"

namespace {
// A picture of the bundle with its pivot at (px, py) as fractions of its size; a bare sprite
// stands in for missing art so the gauge's rules still hold.
std::unique_ptr<engine::DisplayObject> picture(const char* name, float px, float py) {
  const engine::TextureRegion* t =
      PlinkPlink::assetManager ? PlinkPlink::assetManager->getTexture(name) : nullptr;
  if (!t) {
    engine::log("spring gauge: no texture \"", name, "\"");
    auto stand = std::make_unique<engine::Sprite>();
    stand->name = name;
    return stand;
  }
  auto img = std::make_unique<engine::Image>(*t);
  img->name = name;
  img->pivotX = img->width() * px;
  img->pivotY = img->height() * py;
  return img;
}
}  // namespace

HUD_SpringGauge::HUD_SpringGauge() {
  name = "springGauge";
  touchable = false;
  visible = false;
  // With the pivot at the bottom centre, the scaleY pop grows the picture upwards from a fixed
  // foot.
  full_ = addChild(picture("elements_elements_spring_gauge_full", 0.5f, 1));
  full_->y = -25;
  full_->visible = false;
  full_->touchable = false;
  cancel_ = addChild(picture("elements_elements_spring_gauge_cancel", 0.5f, 0.5f));
  cancel_->y = -100;
  cancel_->visible = false;
  cancel_->touchable = false;
  std::unique_ptr<engine::ArmatureDisplay> spring;
  if (PlinkPlink::dbFactory)
    spring = PlinkPlink::dbFactory->buildArmatureDisplay("springGauge", "elements");
  if (!spring) {
    engine::log("spring gauge: no skeleton \"springGauge\"; the spring does not show");
    // spring_ stays null from here on, so each later use of it is guarded.
    return;
  }
  spring->touchable = false;
  spring->armature().gotoAndStopByFrame("charge", 0);
  spring_ = addChild(std::move(spring));
}

HUD_SpringGauge::~HUD_SpringGauge() {
  // The blink has no end and its callback holds a raw pointer to full_, so both must go before the
  // picture does.
  if (PlinkPlink::engine && full_) PlinkPlink::engine->tweens().removeTweens(full_);
}

bool HUD_SpringGauge::fullIsAnimating() const {
  return PlinkPlink::engine && PlinkPlink::engine->tweens().isTweening(full_);
}

// Alpha and scaleY are left wherever the tween stood; the next pop-in resets both before it shows
// the picture.
void HUD_SpringGauge::stopFull() {
  if (PlinkPlink::engine) PlinkPlink::engine->tweens().removeTweens(full_);
  full_->visible = false;
}

void HUD_SpringGauge::animateGauge(double touch_displacement, bool touchDirectionUp) {
  double d = touch_displacement;
  visible = true;
  if (d <= 0) {
    d = 0;
    stopFull();
    if (spring_) spring_->visible = true;
    if (touchDirectionUp) cancel_->visible = true;
  } else if (std::floor(d) > 99) {
    // Whole pixels decide: a pull of 99.6 still holds the spring at its last frame.
    d = 99;
    cancel_->visible = false;
    // Without this check every further move past 99 would restart the pop-in and the blink would
    // never be seen.
    if (!fullIsAnimating()) {
      if (spring_) spring_->visible = false;
      full_->visible = true;
      full_->alpha = 1;
      full_->scaleY = 0.5f;
      if (PlinkPlink::engine) {
        engine::DisplayObject* full = full_;
        PlinkPlink::engine->tweens()
            .tween(full_, 100)
            .to("scaleY", 1)
            .ease("easeOutBack")
            .onComplete([full] {
              // The blink takes over when the pop-in completes and runs until stopFull() removes
              // it, swinging alpha between 1 and 0 in 50 ms steps.
              PlinkPlink::engine->tweens().tween(full, 50).to("alpha", 0).reverse().repeat(0);
            });
      } else {
        full_->scaleY = 1;
      }
    }
  } else {
    stopFull();
    if (spring_) spring_->visible = true;
    cancel_->visible = false;
  }
  // d is already clamped here: a pull of -5 gives frame 0, 42.7 gives 42 and 150 gives 99.
  frame_ = int(std::floor(d));
  if (spring_) spring_->armature().gotoAndStopByFrame("charge", frame_);
}

void HUD_SpringGauge::animateRelease() {
  visible = false;
  // Hiding the gauge does not change the sign's own flag, so it still tells how the last pull
  // ended.
  if (!cancel_->visible || !PlinkPlink::engine) return;
  PlinkPlink::engine->sounds().setVolume("gauge_cancel", 0.3);
  PlinkPlink::engine->sounds().playSound("gauge_cancel");
}
