// The creature's flight effects: the wings, the blast and the teleport poof.
#include "engine/core/Timers.h"
#include "engine/display/Image.h"
#include "engine/skeleton/ArmatureDisplay.h"
#include "engine/tween/Tween.h"
#include "game/elements/ActorLevel.h"
#include "game/sprites/FX_FlightBlast.h"
#include "game/sprites/FX_FlightWings.h"
#include "game/sprites/FX_TeleportPoof.h"

namespace {
// Shared by the poof's skeleton and by the puff's size at the start of its rise.
constexpr float kPoofScale = 0.5f;
constexpr float kPuffRise = 20;
constexpr double kShadowJumpVolume = 0.3;
}  // namespace

// ---- wings ---------------------------------------------------------------------------------

FX_FlightWings::FX_FlightWings(ActorLevel& level) : PooledEffect(level, 8) {
  if (auto d = skeleton("fx_wings")) db_ = view_->addChild(std::move(d));
}

void FX_FlightWings::initialize(const engine::Params&) {
  setGroup(8);
  keepOnClock(db_);
}

void FX_FlightWings::onRecycle() {
  playPanned("flightWings");
  playOnceThenLeave(db_, "fly", true);
}

// ---- blast ---------------------------------------------------------------------------------

FX_FlightBlast::FX_FlightBlast(ActorLevel& level) : PooledEffect(level, 8) {
  if (auto d = skeleton("flightBlast")) db_ = view_->addChild(std::move(d));
}

void FX_FlightBlast::initialize(const engine::Params&) {
  setGroup(8);
  keepOnClock(db_);
}

void FX_FlightBlast::onRecycle() {
  playPanned("flightBlast");
  // Written on every use because the object is pooled: a blast that faced left would otherwise
  // stay mirrored for the next one facing right.
  if (db_) db_->scaleX = direction == "left" ? -1.f : 1.f;
  playOnceThenLeave(db_, "blast", true);
}

// ---- teleport poof -------------------------------------------------------------------------

FX_TeleportPoof::FX_TeleportPoof(ActorLevel& level) : PooledEffect(level, 8) {
  puff_ = view_->addChild(picture("elements_cloud_puff", 0.5f, 1.f));
  puff_->visible = false;
  if (auto d = skeleton("teleport")) {
    d->setScale(kPoofScale);
    db_ = view_->addChild(std::move(d));
  }
}

void FX_TeleportPoof::initialize(const engine::Params&) {
  setGroup(8);
  keepOnClock(db_);
}

// The skeleton's animation and the puff run side by side, and the puff does not end the use: its
// tween only hides its picture.
void FX_TeleportPoof::onRecycle() {
  // An earlier use may have ended with the puff still in view, so it is hidden until the delay has
  // passed.
  puff_->visible = false;
  playPanned("plinkplink_shadow_jump", kShadowJumpVolume);
  playOnceThenLeave(db_, "disappear", false);
  // Tied to this use: the timer of a poof that went back to its pool never fires.
  level_.timers().setTimeout(
      kPuffDelayMs,
      [this] {
        // The poof may have been marked to leave, or have left the state, during the delay; then
        // no puff starts.
        if (!kill && onState()) startPuff();
      },
      lifetime().watch());
}

// Puts back each value the tween moves, since a finished puff is left at scale 1, alpha 0 and y
// -20; it then grows from 0.5 to 1 while it fades and rises by 20.
void FX_TeleportPoof::startPuff() {
  puff_->visible = true;
  puff_->setScale(kPoofScale);
  puff_->alpha = 1;
  puff_->y = 0;
  level_.tweens()
      .tween(puff_, kPuffMs)
      .to("scale", 1)
      .to("alpha", 0)
      .to("y", -kPuffRise)
      .ease("easeOut")
      .onComplete([this] { puff_->visible = false; });
}
