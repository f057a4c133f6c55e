/*
 * Builds the on-screen body of one creature life and runs its entrance. The constructor makes the
 * strike square and hangs the signs in the creature's alerts holder, prepPlinkplink dresses the
 * carried-over skeleton and takes it as a child, and animateWalk hops it in and then launches the
 * creature. prepPlinkplink has to come first, because it sets the facing that pans the hop sounds
 * and registers the listener that plays the landing. The signs belong to the holder and may die
 * before this view, so their raw pointers are used only after their watches are checked.
 */
#include "game/sprites/Plinkplink_Basic_InState.h"

#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"
#include "engine/core/Timers.h"
#include "engine/physics/Physics.h"
#include "engine/skeleton/ArmatureDisplay.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "engine/tween/Tween.h"
#include "game/core/GameEvents.h"
#include "game/core/PlinkPlink.h"
#include "game/elements/ActorLevel.h"
#include "game/elements/Plinkplink_Basic.h"
#include "game/sprites/HopIn.h"

// Tries the skeleton atlases first and the asset manager second, so a name present in both
// resolves to the atlas picture.
engine::TextureRegion plinkTexture(const std::string& name) {
  if (PlinkPlink::dbFactory)
    if (const engine::TextureRegion* t = PlinkPlink::dbFactory->getTexture(name)) return *t;
  if (PlinkPlink::assetManager)
    if (const engine::TextureRegion* t = PlinkPlink::assetManager->getTexture(name)) return *t;
  engine::log("PLINKPLINK TEXTURE MISSING: ", name);
  return {};
}

const char* const Plinkplink_Basic_InState::kColourSlots[7] = {
    "body", "wing_up", "wing_down", "eye_open", "eye_closed", "beak_open", "beak_closed"};

std::string Plinkplink_Basic_InState::slotTexture(const std::string& colour,
                                                  const std::string& slot) {
  if (slot == "crown" || slot == "crown_outline") {
    std::string crown;
    if (colour == "red")
      crown = "crown1";
    else if (colour == "yellow" || colour == "blue")
      crown = "crown2";
    else if (colour == "pink" || colour == "black")
      crown = "crown3";
    // A colour without a crown, such as "green", must leave here with "", or the code below would
    // build a name with no crown in it. "red" with "crown_outline" gives
    // "elements_common_plink_crown1_outline".
    if (crown.empty()) return "";
    return "elements_common_plink_" + crown + (slot == "crown" ? "" : "_outline");
  }
  return "elements_plink_basic_" + colour + "_" + slot;
}

Plinkplink_Basic_InState::Plinkplink_Basic_InState(Plinkplink_Basic& plinkplink)
    : plinkplink_(plinkplink) {
  name = "plinkplink_sprite";
  touchable = false;
  auto shape = std::make_unique<engine::Quad>(30.f, 30.f, 0x000000);
  shape->name = "reference_shape";
  // Half of the 30 px side, so the square is centred on the creature's origin.
  shape->pivotX = 15;
  shape->pivotY = 15;
  shape->alpha = 0;
  reference_shape = addChild(std::move(shape));

  engine::DisplayObjectContainer& alerts = *plinkplink_.alerts_sprite;
  auto arrow = std::make_unique<engine::Image>(plinkTexture("elements_plink_alert_arrow"));
  arrow->name = "alert_wrongWay";
  arrow->pivotX = arrow->width() / 2;
  arrow->pivotY = arrow->height() / 2;
  arrow->visible = false;
  arrow->alpha = 0;
  arrow->touchable = false;
  alert_wrongWay = alerts.addChild(std::move(arrow));
  // The holder owns the arrow from here on and can destroy it when emptied; the watch is what
  // tells later calls whether the pointer is still good.
  wrongWayAlive_ = alert_wrongWay->lifetime().watch();

  ActorLevel& level = plinkplink_.level();
  if (level.tutorialInSession()) {
    auto marker = std::make_unique<engine::Image>(plinkTexture("elements_plink_alert_tutorial"));
    marker->name = "alert_tutorial";
    marker->pivotX = marker->width() / 2;
    // The pivot is on the bottom edge, so the marker stands wholly above y -20 whatever its
    // height.
    marker->pivotY = marker->height();
    marker->y = -20;
    marker->touchable = false;
    alert_tutorial = alerts.addChild(std::move(marker));
    tutorialAlive_ = alert_tutorial->lifetime().watch();
    level.events().addEventListener(GameEvents::tutorial_finished, this,
                                    &Plinkplink_Basic_InState::takeDownTutorialAlert);
  }
}

Plinkplink_Basic_InState::~Plinkplink_Basic_InState() = default;

void Plinkplink_Basic_InState::prepPlinkplink(const std::string& directionToFace,
                                              double walkStartPoint) {
  facing_ = directionToFace;
  engine::ArmatureDisplay* db = plinkplink_.plinkplink_db_image;
  if (!db) return;
  // A creature without a type is dressed as "red", which also gives it crown1.
  const std::string colour =
      plinkplink_.currentType ? plinkplink_.currentType->charSubType() : std::string("red");
  engine::Armature& arm = db->armature();
  for (const char* slot : kColourSlots) arm.replaceSlotDisplay(slot, slotTexture(colour, slot));
  for (const char* slot : {"crown", "crown_outline"}) {
    const std::string t = slotTexture(colour, slot);
    // The skeleton may still wear the crown of an earlier life, so a crownless colour has to clear
    // the slot rather than skip it.
    if (t.empty())
      arm.clearSlotDisplay(slot);
    else
      arm.replaceSlotDisplay(slot, t);
  }
  db->scaleX = directionToFace == "left" ? -1.f : 1.f;
  db->x = float(walkStartPoint);
  db->y = 15;
  ActorLevel& level = plinkplink_.level();
  // The skeleton outlives single views and may already be on the clock from an earlier life.
  if (!level.animClock().contains(&arm)) level.animClock().add(&arm);
  // Ownership moves into this view only if the creature still holds the skeleton; the raw
  // `plinkplink_db_image` is what the other methods keep using.
  if (auto owned = plinkplink_.takeSkeleton()) addChild(std::move(owned));
  arm.events().addEventListener("complete", this, &Plinkplink_Basic_InState::onSkeletonComplete);
  arm.fadeIn("c_bounce_ascend", -1, 1);
}

// The same ascend animation also plays at set-up, where its end must not trigger a landing. The
// flag, raised only by the `landed` step, tells the two apart and is lowered so one landing
// follows.
void Plinkplink_Basic_InState::onSkeletonComplete(const engine::Event& e) {
  if (landAfterAscend_ && e.data.text() == "c_bounce_ascend") {
    landAfterAscend_ = false;
    plinkplink_.plinkplink_db_image->armature().fadeIn("c_bounce_land", 0.2, 1);
  }
}

// The hop helper calls the three steps at their moments; the launch values are captured by copy
// because they are needed long after this call returns.
void Plinkplink_Basic_InState::animateWalk(double starting_boost_angle, double starting_boost) {
  engine::ArmatureDisplay* db = plinkplink_.plinkplink_db_image;
  if (!db) return;
  HopInSteps steps;
  steps.firstLeg = [this] { plinkplink_.level().playSound("plinkplink_soft_bounce", 1, hopPan()); };
  steps.landed = [this] {
    plinkplink_.level().playSound("plinkplink_soft_bounce", 1, hopPan());
    landAfterAscend_ = true;
    plinkplink_.plinkplink_db_image->armature().fadeIn("c_bounce_ascend", -1, 1);
  };
  steps.arrived = [this, starting_boost_angle, starting_boost] {
    Plinkplink_Basic& p = plinkplink_;
    p.plinkplink_db_image->armature().fadeIn("c_jump_charge", -1, 1);
    if (p.currentType && p.currentType->charSubType() == "black")
      p.level().place_a_teleportDisappear(p.x(), p.y() + 25);
    // The launch waits 500 ms so the charge animation can show. The watch ties the timer to this
    // view, so a view destroyed in the meantime is not called back.
    p.level().timers().setTimeout(
        500,
        [this, starting_boost_angle, starting_boost] {
          Plinkplink_Basic& c = plinkplink_;
          c.level().tweens().removeTweens(c.plinkplink_db_image);
          // The creature may have left the stage or been disposed during the wait; its body must
          // then stay as it is and no launch may happen.
          if (!c.level().onStage() || c.isDisposed) return;
          c.body()->setEnabled(true);
          c.level().playSound("plinkplink_jump", 1, hopPan());
          if (c.currentType)
            c.launchByName(c.currentType->startingJumpName(), starting_boost_angle, starting_boost);
        },
        lifetime().watch());
  };
  hopIn(plinkplink_.level().tweens(), db, walkTime, std::move(steps));
}

void Plinkplink_Basic_InState::animateAlert(const std::string& alertType,
                                            const std::string& directionToFace) {
  // The order matters: the watch is asked before parent() is called, since a dead arrow may not be
  // touched. The parent check then skips an arrow that was taken out of the holder but lives on.
  if (alertType != "wrongWay" || !alert_wrongWay || !wrongWayAlive_.alive() ||
      alert_wrongWay->parent() != plinkplink_.alerts_sprite)
    return;
  engine::Image* arrow = alert_wrongWay;
  arrow->scaleX = directionToFace == "right" ? -1.f : 1.f;
  arrow->x = directionToFace == "right" ? 50.f : -50.f;
  arrow->y = -15;
  arrow->visible = true;
  engine::TweenManager& tweens = plinkplink_.level().tweens();
  // A repeated alert may find the arrow in mid-blink; dropping the old tween and zeroing alpha
  // makes the new blinks start from invisible.
  tweens.removeTweens(arrow);
  arrow->alpha = 0;
  // Six alternating passes of 200 ms, up then down, make the three blinks and last 1.2 s in all.
  tweens.tween(arrow, 200).to("alpha", 1).reverse().repeat(6).onComplete([arrow] {
    arrow->visible = false;
  });
}

void Plinkplink_Basic_InState::takeDownTutorialAlert() {
  plinkplink_.level().events().removeEventListener(
      GameEvents::tutorial_finished, this, &Plinkplink_Basic_InState::takeDownTutorialAlert);
  if (alert_tutorial && tutorialAlive_.alive() &&
      alert_tutorial->parent() == plinkplink_.alerts_sprite)
    plinkplink_.alerts_sprite->removeChild(alert_tutorial);
  // Cleared even when the marker was already gone, so no stale pointer is left behind.
  alert_tutorial = nullptr;
}
