/*
 * Drives one pooled enemy from its walk-in on a tower to its exit from the stage. initialize()
 * builds a fresh view around the lasting skeleton, onRecycle() draws the start and sets the walk
 * going, and jump() launches the body whenever the view or a knight asks. update() turns requests
 * left in newExpression into animations and watches the bounds; onDispose() undoes the life's
 * state. The skeleton passes between dbOwned_ and the view, while jeebjeeb_db_image points to it
 * in either place.
 */
#include "game/elements/Jeebjeeb_Basic.h"

#include "engine/core/Events.h"
#include "engine/core/Log.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/physics/Physics.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "engine/tween/Tween.h"
#include "game/configs/Specs.h"
#include "game/configs/Utils.h"
#include "game/core/GameEvents.h"
#include "game/core/PlinkPlink.h"
#include "game/elements/ActorLevel.h"
#include "game/elements/FlyerStart.h"
#include "game/elements/Plinkplink_Basic.h"
#include "game/sprites/Jeebjeeb_Basic_InState.h"

namespace {

constexpr double W = Specs::base_screenWidth;
constexpr double H = Specs::base_screenHeight;

// Sound events with other names in the skeleton are ignored.
bool playsOwnSound(const std::string& id) {
  return id == "jeebjeeb_die" || id == "sword_swoosh" || id == "jeebjeeb_shield_block";
}

}  // namespace

Jeebjeeb_Basic::Jeebjeeb_Basic(ActorLevel& level) : PooledActor(level.world(), 4), level_(level) {
  enableBodyOnHandOut = false;  // off through the walk-in, until the take-off
  createBody(level.world(),
             flyerBody(RADIUS, Specs::CATEGORY_JEEBJEEB_START, Specs::MASK_WALLS, this));
  view_->name = "jeebjeeb";

  if (PlinkPlink::dbFactory) dbOwned_ = PlinkPlink::dbFactory->buildArmatureDisplay("jeebjeeb");
  if (dbOwned_) {
    // Its sounds are its own, played only while it is in use.
    dbOwned_->armature().soundHook = nullptr;
    dbOwned_->touchable = false;
  } else {
    engine::log("JEEBJEEB SKELETON MISSING: the enemy jumps without its picture");
  }
  // Stays null when the skeleton could not be built; the uses in this class test it first, so the
  // enemy still flies and dies without a picture.
  jeebjeeb_db_image = dbOwned_.get();
}

Jeebjeeb_Basic::~Jeebjeeb_Basic() = default;

void Jeebjeeb_Basic::initialize(const engine::Params&) {
  setGroup(4);
  view_->touchable = false;
  // The skeleton belongs to the enemy; it leaves the old view before that view goes.
  if (jeebjeeb_db_image && jeebjeeb_db_image->parent())
    dbOwned_.reset(static_cast<engine::ArmatureDisplay*>(
        jeebjeeb_db_image->parent()->detachChild(jeebjeeb_db_image).release()));
  if (jeebjeeb_db_image) level_.tweens().removeTweens(jeebjeeb_db_image);
  view_->removeChildren();
  jeebjeeb_sprite = view_->addChild(std::make_unique<Jeebjeeb_Basic_InState>(*this));
  // Taken anew at each hand-out, because the old quad belonged to the view just removed.
  reference_shape = jeebjeeb_sprite->reference_shape;
  // onDispose() leaves the armature on the clock, so a later hand-out must not add it twice.
  if (jeebjeeb_db_image && !level_.animClock().contains(&jeebjeeb_db_image->armature()))
    level_.animClock().add(&jeebjeeb_db_image->armature());
}

void Jeebjeeb_Basic::onRecycle() {
  isDisposed = false;
  updateCallEnabled = true;
  view()->visible = true;
  body()->setEnabled(false);
  // Paired with the removal in onDispose(), so each life has one listener and a sound is not
  // played twice.
  if (jeebjeeb_db_image)
    jeebjeeb_db_image->armature().events().addEventListener("soundEvent", this,
                                                            &Jeebjeeb_Basic::onSoundEvent);
  const TowerStart start = drawTowerStart(x(), y(), "JEEBJEEB");
  directionToFace = start.facing;
  startAngle_ = start.angle;
  walkStart_ = start.walkStart;
  startGauge_ = start.gauge;
  // Must come before animateWalk(): this is where the view takes the skeleton that the walk moves.
  jeebjeeb_sprite->prepJeebjeeb(directionToFace, walkStart_);
  previousBottomY = y() + RADIUS;
  jeebjeeb_sprite->animateWalk(startAngle_, startGauge_);
}

void Jeebjeeb_Basic::onDispose() {
  isDisposed = true;
  updateCallEnabled = false;
  view()->visible = false;
  if (jeebjeeb_db_image) {
    jeebjeeb_db_image->armature().events().removeEventListener("soundEvent", this,
                                                               &Jeebjeeb_Basic::onSoundEvent);
    // Stops a walk-in under way.
    level_.tweens().removeTweens(jeebjeeb_db_image);
  }
  hasJumped = false;
  isDestroyed = false;
  currentExpression.clear();
  newExpression.clear();
  directionToFace.clear();
  walkStart_ = startAngle_ = startGauge_ = 0;
  view()->rotation = 0;
  bottoms_.clear();
  // Back to the start phase, by which jump() recognises the next life's first jump.
  if (fixture())
    fixture()->setFilter(uint16_t(Specs::CATEGORY_JEEBJEEB_START), uint16_t(Specs::MASK_WALLS));
  if (body()) body()->setEnabled(false);
  if (level_.showsJeebjeebCaption()) level_.removeCopy_jeebjeeb();
}

void Jeebjeeb_Basic::jump(double angle, double gaugeValue) {
  // Launches from the arena, such as a knight's knock, leave the expression alone; only the jump
  // off the tower asks for the ascent.
  const bool onTower = fixture() && fixture()->category() == Specs::CATEGORY_JEEBJEEB_START;
  // Clears the old speed so that the launch depends only on height, angle and gauge, not on how
  // fast the enemy was moving.
  body()->setLinearVelocity({0, 0});
  body()->applyForce(Plinkplink_Basic::forceFor(y(), angle, gaugeValue));
  if (onTower) newExpression = "justJumped";
}

void Jeebjeeb_Basic::playExpression(const std::string& animation, int playTimes) {
  if (jeebjeeb_db_image) jeebjeeb_db_image->armature().fadeIn(animation, -1, playTimes);
}

void Jeebjeeb_Basic::update(double) {
  syncView();
  // Plays an animation only when the request changes, so a long fall does not restart
  // "j_jump_descend" at each update.
  if (newExpression != currentExpression) {
    currentExpression = newExpression;
    if (currentExpression == "justJumped")
      playExpression("j_jump_ascend");
    else if (currentExpression == "falling")
      playExpression("j_jump_descend");
    else if (currentExpression == "gotHurt")
      playExpression("j_jump_shield", 1);
  }
  const bool dead = fixture() && fixture()->category() == Specs::CATEGORY_JEEBJEEB_DEAD;
  // Runs after the expression step, so a fall seen now is played at the next update. A dead enemy
  // asks for the empty expression instead, which starts no animation and leaves its present one in
  // place.
  if (body() && body()->linearVelocity().y > 0) newExpression = dead ? "" : "falling";

  // Holds at most two edges, the front one being the older: with y at 200 and then 203 it keeps
  // 215 and 218, and previousBottomY is 215.
  bottoms_.push_back(y() + RADIUS);
  while (bottoms_.size() > 2) bottoms_.pop_front();
  previousBottomY = bottoms_.front();

  // Once in a life: the kill flag stays up until the pool takes the enemy back.
  if (kill) return;
  // Left of -35, right of 1359 or below 750 ends the life. There is no upper limit, so an enemy
  // launched above the stage can fall back in.
  if (x() < -35 || x() > W + 25 || y() > H) {
    // Raised before the event goes out, so hearers already find the enemy marked.
    kill = true;
    level_.events().dispatchEvent(GameEvents::jeebjeebKilled, engine::EventData::actor(this));
  }
}

void Jeebjeeb_Basic::onSoundEvent(const engine::Event& e) {
  const std::string& id = e.data.text();
  if (!isDisposed && playsOwnSound(id)) level_.playSound(id, 1, Utils::soundPan(x()));
}
