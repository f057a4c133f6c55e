/*
 * Runs one flying creature from hand-out to disposal. initialize puts the display parts in place,
 * onRecycle picks a type and starts the walk-in, and update() then turns the mode flags and the
 * body's velocity into motion, tilt, animation and filter. Launches and contacts leave flags and
 * newExpression behind for the next update to act on. Body, skeleton, alerts holder and emitter
 * outlive a life, so onDispose has to undo what that life changed on them.
 */
#include "game/elements/Plinkplink_Basic.h"

#include <cmath>

#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"
#include "engine/core/Timers.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/particles/ParticleDisplay.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "engine/tween/Tween.h"
#include "game/configs/Specs.h"
#include "game/configs/Unlockables.h"
#include "game/configs/Utils.h"
#include "game/core/GameEvents.h"
#include "game/core/PlinkPlink.h"
#include "game/elements/ActorLevel.h"
#include "game/elements/ActorParticles.h"
#include "game/elements/FlyerStart.h"
#include "game/sprites/Plinkplink_Basic_InState.h"

namespace {

constexpr double W = Specs::base_screenWidth;
constexpr double H = Specs::base_screenHeight;

engine::ParticleSettings emitterSettings() {
  return bundleParticleSettings("particle", "PLINKPLINK EMITTER");
}

}  // namespace

// Raw pointers keep reaching the display parts after their ownership has moved to a display
// parent. Skeleton and emitter can stay null, so later code tests them before use.
Plinkplink_Basic::Plinkplink_Basic(ActorLevel& level)
    : PooledActor(level.world(), 4), level_(level) {
  enableBodyOnHandOut = false;  // off through the walk-in, until the take-off
  createBody(level.world(),
             flyerBody(RADIUS, Specs::CATEGORY_PLINKPLINK_START, Specs::MASK_WALLS, this));
  view_->name = "plinkplink";

  if (PlinkPlink::dbFactory) dbOwned_ = PlinkPlink::dbFactory->buildArmatureDisplay("plinkplink");
  if (!dbOwned_) engine::log("PLINKPLINK SKELETON MISSING: the creature flies without its picture");
  plinkplink_db_image = dbOwned_.get();

  alertsOwned_ = std::make_unique<engine::Sprite>();
  alertsOwned_->name = "alerts_sprite";
  alertsOwned_->touchable = false;
  alerts_sprite = alertsOwned_.get();

  if (PlinkPlink::random) {
    emitterOwned_ = std::make_unique<engine::ParticleDisplay>(
        emitterSettings(), plinkTexture("elements_spark_fire"), *PlinkPlink::random);
    emitterOwned_->name = "plinkplink_emitter";
    emitter_ = emitterOwned_.get();
  }
}

Plinkplink_Basic::~Plinkplink_Basic() = default;

void Plinkplink_Basic::initialize(const engine::Params&) {
  setGroup(4);
  engine::Sprite* wrapper = view_;
  wrapper->touchable = false;
  // The skeleton belongs to the creature; it leaves the old view before that view goes.
  if (plinkplink_db_image && plinkplink_db_image->parent())
    dbOwned_.reset(static_cast<engine::ArmatureDisplay*>(
        plinkplink_db_image->parent()->detachChild(plinkplink_db_image).release()));
  if (plinkplink_db_image) level_.tweens().removeTweens(plinkplink_db_image);
  // The signs of an earlier life go with it (that life's view is gone).
  alerts_sprite->removeChildren();
  if (alertsOwned_)
    level_.display().addChild(std::move(alertsOwned_));
  else
    level_.display().addChild(alerts_sprite);  // back on top
  wrapper->removeChildren();
  plinkplink_sprite = wrapper->addChild(std::make_unique<Plinkplink_Basic_InState>(*this));
  if (plinkplink_db_image && !level_.animClock().contains(&plinkplink_db_image->armature()))
    level_.animClock().add(&plinkplink_db_image->armature());
  joinParticleLayer(level_, emitterOwned_, emitter_, 50);
}

// Needs the view built by initialize, and x and y, from which drawTowerStart derives facing,
// angle, gauge and walk offset. The body stays off here; physics would otherwise pull the creature
// down during the walk-in.
void Plinkplink_Basic::onRecycle() {
  isDisposed = false;
  updateCallEnabled = true;
  beginContactEnabled = true;
  view()->visible = true;
  body()->setEnabled(false);
  chooseAPlinkPlink();
  const TowerStart start = drawTowerStart(x(), y(), "PLINKPLINK");
  directionToFace = start.facing;
  startAngle_ = start.angle;
  walkStart_ = start.walkStart;
  plinkplink_sprite->prepPlinkplink(directionToFace, walkStart_);
  startGauge_ = start.gauge;
  plinkplink_sprite->animateWalk(startAngle_, startGauge_);
}

// Draws by rejection: a candidate is picked evenly, then kept or thrown back according to its
// spawnRate. With rates 100 and 24 the chances per pick are 101/101 and 25/101, so the first type
// flies in about 80% of lives. A rate below 0 excludes a type.
void Plinkplink_Basic::chooseAPlinkPlink() {
  SaveGame& save = *PlinkPlink::saveGame;
  auto usable = [&](const std::string& key) {
    auto r = save.unlocked_plinkplinks.get(key);
    return r && r->spawnRate() >= 0 ? r : nullptr;
  };
  std::vector<std::string> candidates;
  if (save.plinkplink_onDemand) {
    // The request is used up before it is checked, so a refused one is not tried again in the next
    // life.
    std::string wanted = *save.plinkplink_onDemand;
    save.plinkplink_onDemand.reset();
    if (usable(wanted))
      candidates.push_back(wanted);
    else
      engine::log("PLINKPLINK ON DEMAND \"", wanted, "\" IS NOT UNLOCKED: drawn by weight");
  }
  // A usable request stays the only candidate, so the loop below ends with it however low its
  // rate.
  if (candidates.empty())
    for (const std::string& key : save.unlocked_plinkplinks.keys())
      if (usable(key)) candidates.push_back(key);
  std::shared_ptr<Unlockable_Character> chosen;
  if (candidates.empty()) {
    engine::log("NO PLINKPLINK UNLOCKED: a red one flies");
    chosen = std::make_shared<Unlockable_Character>(Unlockables::PLINKPLINK_RED);
  }
  // Each pick is accepted with a chance of (spawnRate + 1) / 101 > 0, so the draw ends.
  while (!chosen) {
    auto record = usable(candidates[size_t(Utils::randomNumber(0, double(candidates.size()) - 1))]);
    if (Utils::randomNumber(0, 100) <= int(record->spawnRate())) chosen = record;
  }
  // The pink body has 0.007 of the normal density and so needs far smaller forces, as in
  // featherJump. resetPhysicsProperties takes these values back in onDispose, before another type
  // uses the body.
  if (chosen->charSubType() == "pink") {
    fixture()->setDensity(0.007);
    body()->setLinearDamping(0.8);
    body()->setSleepingAllowed(false);
  }
  specialJump_name = chosen->specialJumpName();
  currentType = chosen;
}

// The physics reset runs for any type, since a creature that flew off has a kinematic body.
// Emptying both expressions keeps updateExpression idle until something asks for a new one.
void Plinkplink_Basic::onDispose() {
  isDisposed = true;
  updateCallEnabled = false;
  beginContactEnabled = false;
  cancelJumpStatuses();
  stopEmitter(true);
  view()->visible = false;
  hasReachedGoal = hasJumped = isInStorm = false;
  currentExpression.clear();
  newExpression.clear();
  directionToFace.clear();
  walkStart_ = startAngle_ = startGauge_ = lastAngle_ = lastBoost_ = 0;
  rotation_ = 0;
  view()->rotation = 0;
  bottoms_.clear();
  resetPhysicsProperties();
  setFilter(Specs::CATEGORY_PLINKPLINK_START, Specs::MASK_WALLS);
  body()->setEnabled(false);
  if (plinkplink_db_image) level_.tweens().removeTweens(plinkplink_db_image);
  // The alerts holder and the emitter come back to the creature until its next life.
  if (alerts_sprite->parent())
    alertsOwned_.reset(static_cast<engine::DisplayObjectContainer*>(
        alerts_sprite->parent()->detachChild(alerts_sprite).release()));
  if (emitter_ && emitter_->parent())
    emitterOwned_.reset(
        static_cast<engine::ParticleDisplay*>(emitter_->parent()->detachChild(emitter_).release()));
}

int32_t Plinkplink_Basic::category() const {
  return fixture() ? fixture()->category() : 0;
}

void Plinkplink_Basic::setFilter(int32_t category, int32_t mask) {
  if (fixture()) fixture()->setFilter(uint16_t(category), uint16_t(mask));
}

engine::Vec2 Plinkplink_Basic::velocity() const {
  return body()->linearVelocity();
}
void Plinkplink_Basic::setVelocity(engine::Vec2 v) {
  body()->setLinearVelocity(v);
}
void Plinkplink_Basic::applyImpulse(engine::Vec2 ns) {
  body()->applyLinearImpulse(ns);
}

const std::string& Plinkplink_Basic::lastAnimation() const {
  static const std::string none;
  return plinkplink_db_image ? plinkplink_db_image->armature().lastAnimationName() : none;
}

void Plinkplink_Basic::playExpression(const std::string& animation, int playTimes) {
  if (plinkplink_db_image) plinkplink_db_image->armature().fadeIn(animation, -1, playTimes);
}

void Plinkplink_Basic::update(double) {
  syncView();
  if (emitter_) {
    emitter_->system().settings().emitterX = x();
    emitter_->system().settings().emitterY = y() - 5;
  }
  // Rotation comes first so that a "falling" it asks for is played in the same frame.
  updateRotation();
  updateExpression();

  const int32_t cat = category();
  if (!hasReachedGoal) {
    alerts_sprite->visible =
        cat != Specs::CATEGORY_PLINKPLINK_START && cat != Specs::CATEGORY_PLINKPLINK_DEAD;
    if (alerts_sprite->visible) {
      alerts_sprite->x = x();
      alerts_sprite->y = y();
    }
  } else {
    alerts_sprite->removeChildren();
  }

  // The front is the previous frame's edge, the back this one's: y 300 and then 304 leave 315 and
  // 319, and previousBottomY answers 315.
  bottoms_.push_back(y() + RADIUS);
  while (bottoms_.size() > 2) bottoms_.pop_front();

  const double side = facingRight() ? 1 : -1;
  // Both modes overwrite the velocity on each update, so gravity cannot build up. If both flags
  // are set, slow motion wins by coming second.
  if (isStriking) setVelocity({30 * side, -0.2});
  if (isInSlowMo) setVelocity({2 * side, -0.2});
  // The glide waits for the top of the arc: not before the launch's force has acted (a launch
  // leaves the creature at rest until the next physics step).
  if (isSwoopReady && level_.world().stepCount() > launchStep_ && velocity().y >= 0) {
    setVelocity({0, 0});
    isSwoopReady = false;
    isSwooping = true;
    playExpression("c_glide");
    level_.place_a_flightBlast(x(), y(), directionToFace);
  }
  // The push grows by 0.4 per frame, then holds: facing right it starts at 1, passes 10 after 23
  // frames and stays at 10.2. Facing left mirrors this to -10.2.
  if (isSwooping) {
    body()->applyForce({swoopConstant_, 0});
    if (swoopConstant_ >= -10 && swoopConstant_ <= 10) swoopConstant_ += 0.4 * side;
  }

  // The start filter is kept until the creature is more than 100 px from both sides. Dead
  // creatures are left out, or this would put them back in play.
  if (hasJumped && cat != Specs::CATEGORY_PLINKPLINK_DEAD && x() > 100 && x() < W - 100) {
    const int32_t bound =
        facingRight() ? Specs::CATEGORY_PLINKPLINK_RBOUND : Specs::CATEGORY_PLINKPLINK_LBOUND;
    if (cat != bound || fixture()->mask() != Specs::MASK_WALLS_AND_JEEBS)
      setFilter(bound, Specs::MASK_WALLS_AND_JEEBS);
  }

  const bool dead = category() == Specs::CATEGORY_PLINKPLINK_DEAD;
  // A live creature leaving sideways is removed without gameOver, and a live one above the top may
  // fall back. The last case is how a creature sent up by fly() leaves, also without gameOver.
  if (x() < -35 || x() > W + 25) {
    kill = true;
    if (dead) level_.events().dispatchEvent(GameEvents::gameOver);
  } else if (y() > H) {
    kill = true;
    level_.events().dispatchEvent(GameEvents::gameOver);
  } else if (y() < -20 && dead) {
    kill = true;
  }
}

// Tilts the creature along its path; with y down, positive t means falling. Flying right at (5, 3)
// gives 30, just steep enough for "falling". Flying left at (-5, 5) gives 135, then 315, then -45.
// Movement against the facing shows 0, and outside flight the tilt shrinks by 30% per frame.
void Plinkplink_Basic::updateRotation() {
  const std::string& last = lastAnimation();
  if (hasJumped && !hasReachedGoal && last != "c_stand" && last != "c_trying") {
    const engine::Vec2 v = velocity();
    double t = std::floor(std::atan2(v.y, v.x) * 180 / Utils::PI);
    if (t <= -180) t += 360;
    if (v.x > 0 && facingRight()) {
      rotation_ = t;
      if (rotation_ >= 30) newExpression = "falling";
    } else if (v.x < 0 && directionToFace == "left") {
      rotation_ = t + 180;
      if (rotation_ > 180) rotation_ -= 360;
      if (rotation_ <= -30) newExpression = "falling";
    } else {
      rotation_ = 0;
    }
  } else {
    rotation_ += (0 - rotation_) * 0.3;
  }
  view()->rotation = float(Utils::D2R(rotation_));
}

// Acts on changes only, so a second "justJumped" in a row does not restart the animation. Names
// without a case below, the empty string included, leave the running animation alone.
void Plinkplink_Basic::updateExpression() {
  if (newExpression == currentExpression) return;
  currentExpression = newExpression;
  const engine::Vec2 v = velocity();
  auto boosted = [&](bool withIt) {
    if (withIt) {
      playExpression("c_fly_ascend");
      return;
    }
    static const char* const kAgainst[] = {"c_glide", "c_fly_scared", "c_fly_descend"};
    playExpression(kAgainst[Utils::randomNumber(0, 2)]);
    // Matches no case in the next frame, but moves currentExpression off the boost name, so
    // another boost of the same kind counts as a change.
    newExpression = "wrongWay";
    plinkplink_sprite->animateAlert("wrongWay", directionToFace);
  };
  if (currentExpression == "justJumped") {
    playExpression("c_fly_ascend");
  } else if (currentExpression == "falling") {
    playExpression(Utils::randomNumber(0, 1) == 0 ? "c_fly_scared" : "c_fly_descend");
  } else if (currentExpression == "gotHurt") {
    playExpression("c_hurt", 1);
  } else if (currentExpression == "bunntailBoosted") {
    boosted(v.x > 0 && facingRight());
  } else if (currentExpression == "purrpawBoosted") {
    boosted(v.x < 0 && directionToFace == "left");
  }
}

// Pickups do not interrupt a dash or glide. A body without a game object has an empty name and
// counts as an obstacle.
void Plinkplink_Basic::handleBeginContact(engine::PhysicsContact& contact) {
  const engine::GameObject* other = contactOther(contact);
  const std::string& name = other ? other->name() : std::string();
  const bool pickup = name == "item" || name == "goldcoin";
  const bool bridge = name == "drawBridge";
  const bool wall = name.size() > 4 && name.compare(name.size() - 4, 4, "Wall") == 0;
  if (!pickup) {
    isStriking = false;
    isSwooping = false;
    stopEmitter();
  }
  // The drawbridge does not end slow motion; other obstacles do, and throw the creature back: 250
  // degrees is up and left for one facing right, -70 up and right for one facing left.
  if (!bridge && !pickup && isInSlowMo) {
    isInSlowMo = false;
    const double back = facingRight() ? 250 : -70;
    // The timer moves the launch out of the contact callback. By then the creature may have
    // reached its goal or returned to the pool, where the object lives on, so both are tested on
    // firing.
    level_.timers().setTimeout(
        5,
        [this, back] {
          if (!hasReachedGoal && !isDisposed) jump(back, 1);
        },
        lifetime().watch());
  }
  if (wall || bridge) {
    isStrikeReady = false;
    const engine::Vec2 v = velocity();
    if ((std::abs(v.x) > 5 || std::abs(v.y) > 5) && !contact.worldPoints.empty()) {
      const engine::Vec2 p = contact.worldPoints.front();
      if (std::abs(p.x - x()) < 16)
        level_.events().dispatchEvent(GameEvents::stubbed,
                                      engine::EventData::record(std::make_shared<GameEvents::Spot>(
                                          GameEvents::Spot{p.x, p.y})));
    }
  }
}

const engine::GameObject* Plinkplink_Basic::contactOther(const engine::PhysicsContact& contact) {
  return contact.otherObject<engine::GameObject>();
}
