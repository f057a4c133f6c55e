// The arena's picture one-shots: the puff cloud, the lightning strike, the sword clash and the
// stub.
#include "engine/core/Timers.h"
#include "engine/display/Image.h"
#include "engine/skeleton/ArmatureDisplay.h"
#include "engine/tween/Tween.h"
#include "game/core/GameEvents.h"
#include "game/elements/ActorLevel.h"
#include "game/sprites/FX_Lightning.h"
#include "game/sprites/FX_PuffCloud.h"
#include "game/sprites/FX_Stub.h"
#include "game/sprites/FX_SwordClash.h"

// ---- puff cloud ----------------------------------------------------------------------------

FX_PuffCloud::FX_PuffCloud(ActorLevel& level) : PooledEffect(level, 9) {
  image_ = view_->addChild(picture("elements_cloud_puff"));
}

// The tween's end is what takes the cloud out of play, so kPuffMs is also the length of the use.
void FX_PuffCloud::onRecycle() {
  level_.tweens()
      .tween(image_, kPuffMs)
      .onStart([img = image_] {
        // The picture is reused and its last full run left it at scale 1, alpha 0 and y -20, so
        // the starting values are set again.
        img->setScale(0.5f);
        img->alpha = 1;
        img->y = 0;
      })
      .to("scale", 1)
      .to("alpha", 0)
      .to("y", -20)
      .ease("easeOut")
      .onComplete([this] { kill = true; });
}

// ---- lightning -----------------------------------------------------------------------------

FX_Lightning::FX_Lightning(ActorLevel& level) : PooledEffect(level, 2) {
  if (auto d = skeleton("lightning")) {
    db_ = view_->addChild(std::move(d));
    keepOnClock(db_);
  }
}

void FX_Lightning::initialize(const engine::Params&) {
  // The level's teardown empties the clock; a level built anew puts the skeleton back once.
  keepOnClock(db_);
}

// The flash, quake and thunder are asked for whether or not the skeleton was built; only the
// strike itself needs db_.
void FX_Lightning::onRecycle() {
  playOnceThenLeave(db_, "strike", false);
  flash(kFlashFrom);
  level_.events().dispatchEvent(GameEvents::quake, kQuakeFrames);
  level_.playSound("thunder", 1, 0);
}

// ---- sword clash ---------------------------------------------------------------------------

FX_SwordClash::FX_SwordClash(ActorLevel& level) : PooledEffect(level, 5) {
  image_ = view_->addChild(picture("elements_slash_swordClash"));
}

// Two tweens run in a row: the slash opens from no width to full width, then fades. The clash
// leaves at the end of the second, after kOpenMs plus kFadeMs.
void FX_SwordClash::onRecycle() {
  engine::Image* img = image_;
  level_.tweens()
      .tween(img, kOpenMs)
      .onStart([img] {
        img->scaleX = 0;
        img->alpha = 1;
      })
      .to("scaleX", 1)
      .ease("easeOut")
      .onComplete([this, img] {
        // Started from the first tween's end so that the fade begins at full width; alpha is still
        // 1 from onStart.
        level_.tweens().tween(img, kFadeMs).to("alpha", 0).onComplete([this] { kill = true; });
      });
  flash(kFlashFrom);
}

// ---- stub ----------------------------------------------------------------------------------

FX_Stub::FX_Stub(ActorLevel& level) : PooledEffect(level, 5) {
  image_ = view_->addChild(picture("elements_hit_wallBump"));
}

// The elastic ease carries the scale past 1 before it settles there; the stub then stays at full
// size for kLingerMs and goes without a fade.
void FX_Stub::onRecycle() {
  level_.tweens()
      .tween(image_, kPopMs)
      .onStart([img = image_] { img->setScale(0); })
      .to("scale", 1)
      .ease("easeOutElastic")
      .onComplete([this] {
        // Tied to this use, so a timer left from an earlier use cannot end a later one.
        level_.timers().setTimeout(
            kLingerMs, [this] { kill = true; }, lifetime().watch());
      });
}
