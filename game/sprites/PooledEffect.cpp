/*
 * Supplies the building blocks from which pooled one-shot effects are assembled. Constructors take
 * pictures and skeletons from the two static builders and keep them; each use then starts its
 * animation, sound or flash through the other helpers. An effect ends by setting `kill`, here
 * either when its animation completes or at once when there is nothing to play.
 */
#include "game/sprites/PooledEffect.h"

#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"
#include "engine/display/Image.h"
#include "engine/framework/StateObjects.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "engine/tween/Tween.h"
#include "game/configs/Utils.h"
#include "game/core/PlinkPlink.h"
#include "game/elements/ActorLevel.h"

std::unique_ptr<engine::Image> PooledEffect::picture(const std::string& texture, float px,
                                                     float py) {
  const engine::TextureRegion* t =
      PlinkPlink::assetManager ? PlinkPlink::assetManager->getTexture(texture) : nullptr;
  if (!t) engine::log("effect: no texture \"", texture, "\"; its picture stays empty");
  auto img = std::make_unique<engine::Image>(t ? *t : engine::TextureRegion{});
  img->name = texture;
  img->touchable = false;
  // The pivot is a fraction of the real size: a 40 x 20 picture with the default 0.5 turns about
  // (20, 10).
  img->pivotX = img->width() * px;
  img->pivotY = img->height() * py;
  return img;
}

std::unique_ptr<engine::ArmatureDisplay> PooledEffect::skeleton(const std::string& name) {
  std::unique_ptr<engine::ArmatureDisplay> d;
  if (PlinkPlink::dbFactory) d = PlinkPlink::dbFactory->buildArmatureDisplay(name, "elements");
  if (!d) {
    engine::log("effect: no skeleton \"", name, "\"; the effect shows nothing");
    return d;
  }
  d->name = name;
  d->touchable = false;
  return d;
}

void PooledEffect::keepOnClock(engine::ArmatureDisplay* display) {
  if (display && !level_.animClock().contains(&display->armature()))
    level_.animClock().add(&display->armature());
}

void PooledEffect::playOnceThenLeave(engine::ArmatureDisplay* display, const std::string& animation,
                                     bool fade) {
  // Without the animation no "complete" would ever arrive, so the effect is ended here instead of
  // waiting.
  if (!display || !display->armature().data().animation(animation)) {
    if (display)
      engine::log("effect: skeleton \"", display->armature().name(), "\" has no animation \"",
                  animation, "\"; the effect leaves at once");
    kill = true;
    return;
  }
  engine::Armature& arm = display->armature();
  // Tied to this use: a completion after the effect went back to its pool reaches nothing.
  arm.events().addListener(
      "complete", engine::ListenerKey::tagged(this, "effect_complete"),
      [this, &arm, animation](const engine::Event& e) {
        // The armature reports the end of whichever animation finished, so one left over from
        // before must not end this use.
        if (e.data.text() != animation) return;
        arm.events().removeListener("complete",
                                    engine::ListenerKey::tagged(this, "effect_complete"));
        kill = true;
      },
      lifetime().watch());
  if (fade)
    arm.fadeIn(animation, -1, 1);
  else
    arm.play(animation, 1);
}

void PooledEffect::playPanned(const std::string& id, double volume) {
  // The pan is taken from x at the moment of the call and does not follow a moving effect.
  level_.playSound(id, volume, Utils::soundPan(x()));
}

void PooledEffect::flash(double from) {
  // The lookup is marked done only once a state exists, so an earlier call tries again later;
  // after that a missing quad is logged once and not searched for again.
  if (!flashLookedUp_ && state()) {
    flashLookedUp_ = true;
    flash_ = state()->getObjectByName("flashFX");
    if (flash_)
      flashWatch_ = flash_->lifetime().watch();
    else
      engine::log("effect: no \"flashFX\" on the level; strikes and clashes do not flash");
  }
  engine::DisplayObject* quad = flash_ && flashWatch_.alive() ? flash_->view() : nullptr;
  if (!quad) return;
  // The quad is hidden until the tween starts, and only then jumps to `from`: 0.5 falls from half
  // opacity to 0 over 200 ms.
  quad->alpha = 0;
  level_.tweens().removeTweens(quad);
  level_.tweens().tween(quad, kFlashMs).to("alpha", 0).onStart([quad, from] {
    quad->alpha = float(from);
  });
}
