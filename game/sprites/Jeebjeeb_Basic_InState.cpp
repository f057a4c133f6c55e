/*
 * Brings the enemy in over its tower edge: prepJeebjeeb poses the skeleton at the start point and
 * takes it in as a child, then animateWalk hops it home, charges and launches the jump. They must
 * be called in that order, and both do nothing to the display if the enemy has no skeleton.
 * `landAfterAscend_` links the hop callbacks to the skeleton's "complete" event.
 */
#include "game/sprites/Jeebjeeb_Basic_InState.h"

#include "engine/core/Timers.h"
#include "engine/physics/Physics.h"
#include "engine/skeleton/ArmatureDisplay.h"
#include "engine/tween/Tween.h"
#include "game/elements/ActorLevel.h"
#include "game/elements/Jeebjeeb_Basic.h"
#include "game/sprites/HopIn.h"
#include "game/sprites/ReferenceQuad.h"

Jeebjeeb_Basic_InState::Jeebjeeb_Basic_InState(Jeebjeeb_Basic& jeebjeeb) : jeebjeeb_(jeebjeeb) {
  name = "jeebjeeb_sprite";
  touchable = false;
  reference_shape = addReferenceQuad(*this, 30, 30, "reference_shape");
  reference_shape->color = engine::Color::fromRgb(0x000000);
}

Jeebjeeb_Basic_InState::~Jeebjeeb_Basic_InState() = default;

void Jeebjeeb_Basic_InState::prepJeebjeeb(const std::string& directionToFace,
                                          double walkStartPoint) {
  facing_ = directionToFace;
  engine::ArmatureDisplay* db = jeebjeeb_.jeebjeeb_db_image;
  if (!db) return;
  db->scaleX = directionToFace == "left" ? -1.f : 1.f;
  db->x = float(walkStartPoint);
  // The resting height of the walk: each hop goes from here to -20 and back, so the display stands
  // at 15 again on arrival.
  db->y = 15;
  engine::Armature& arm = db->armature();
  ActorLevel& level = jeebjeeb_.level();
  // Guards against putting the same armature on the clock twice if the enemy is prepared again.
  if (!level.animClock().contains(&arm)) level.animClock().add(&arm);
  arm.fadeIn("j_bounce_ascend", -1, 1);
  if (auto owned = jeebjeeb_.takeSkeleton()) addChild(std::move(owned));
  arm.events().addEventListener("complete", this, &Jeebjeeb_Basic_InState::onSkeletonComplete);
}

void Jeebjeeb_Basic_InState::onSkeletonComplete(const engine::Event& e) {
  // Only an ascend begun by a landing is followed by the land animation; the one started in
  // prepJeebjeeb finds the flag down. Clearing it gives one land per landing.
  if (landAfterAscend_ && e.data.text() == "j_bounce_ascend") {
    landAfterAscend_ = false;
    jeebjeeb_.jeebjeeb_db_image->armature().fadeIn("j_bounce_land", 0.2, 1);
  }
}

// With a walkTime of 1.6 s each leg lasts 200 ms: the bounce sounds at 0, 400, 800 and 1200 ms,
// the charge starts at 1600 and the jump follows at 2100.
void Jeebjeeb_Basic_InState::animateWalk(double starting_boost_angle, double starting_boost) {
  engine::ArmatureDisplay* db = jeebjeeb_.jeebjeeb_db_image;
  if (!db) return;
  ActorLevel& level = jeebjeeb_.level();
  HopInSteps steps;
  steps.firstLeg = [this] { jeebjeeb_.level().playSound("jeebjeeb_bounce", 1, hopPan()); };
  steps.landed = [this] {
    jeebjeeb_.level().playSound("jeebjeeb_bounce", 1, hopPan());
    landAfterAscend_ = true;
    jeebjeeb_.jeebjeeb_db_image->armature().fadeIn("j_bounce_ascend", -1, 1);
  };
  steps.arrived = [this, starting_boost_angle, starting_boost] {
    Jeebjeeb_Basic& j = jeebjeeb_;
    j.jeebjeeb_db_image->armature().fadeIn("j_jump_charge", -1, 1);
    j.level().timers().setTimeout(
        500,
        [this, starting_boost_angle, starting_boost] {
          Jeebjeeb_Basic& e = jeebjeeb_;
          // Ends any tween still on the display before the jump takes over its movement.
          e.level().tweens().removeTweens(e.jeebjeeb_db_image);
          // A level off the stage keeps the enemy on its tower, its body off.
          if (!e.level().onStage() || e.isDisposed) return;
          // The body is switched on before jump, which gives it the starting boost.
          e.body()->setEnabled(true);
          e.level().playSound("jeebjeeb_jump", 1, hopPan());
          e.jump(starting_boost_angle, starting_boost);
        },
        jeebjeeb_.lifetime().watch());
  };
  hopIn(level.tweens(), db, walkTime, std::move(steps));
}
