// The creature's launches: every one zeroes the velocity and applies one force for one physics
// step (a force, not an impulse), growing the lower the creature is; the special jumps add
// their states (strike, dash, slow motion, glide) on top.
#include <cmath>
#include <map>

#include "engine/core/Log.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/particles/ParticleDisplay.h"
#include "engine/skeleton/ArmatureDisplay.h"
#include "game/configs/Specs.h"
#include "game/configs/Utils.h"
#include "game/core/GameEvents.h"
#include "game/core/PlinkPlink.h"
#include "game/elements/ActorLevel.h"
#include "game/elements/Plinkplink_Basic.h"
#include "game/elements/TowerGoalSensor.h"
#include "game/sprites/Plinkplink_Basic_InState.h"

namespace {

constexpr double W = Specs::base_screenWidth;
constexpr double H = Specs::base_screenHeight;
constexpr double MIN_BOOST = 100;
constexpr double MAX_BOOST = 320;

using Launch = void (Plinkplink_Basic::*)(double, double);
// Both knowsLaunch and launchByName read this table, so a new launch must be added here.
// std::less<> lets find take a string_view directly.
const std::map<std::string, Launch, std::less<>>& launches() {
  static const std::map<std::string, Launch, std::less<>> table = {
      {"jump", &Plinkplink_Basic::jump},
      {"swoopJump", &Plinkplink_Basic::swoopJump},
      {"featherJump", &Plinkplink_Basic::featherJump},
      {"shadowJump", &Plinkplink_Basic::shadowJump},
      {"strikeJump", &Plinkplink_Basic::strikeJump},
      {"zoom", &Plinkplink_Basic::zoom},
      {"timeJump", &Plinkplink_Basic::timeJump},
  };
  return table;
}

}  // namespace

// Linear in y: halfway between the lines gives 100 + 0.5 * 220 = 210, and a quarter of the span
// above the roof line gives 45.
double Plinkplink_Basic::boostAt(double y) {
  return MIN_BOOST + ((y - H * Specs::ROOF_LINE_RATIO) /
                      (H * (Specs::FLOOR_LINE_RATIO - Specs::ROOF_LINE_RATIO))) *
                         (MAX_BOOST - MIN_BOOST) * (H / 750);
}

// Negative angles point up: strength 210 at -60 degrees and gauge 1 gives about (105, -182).
engine::Vec2 Plinkplink_Basic::forceFor(double y, double angle, double gauge) {
  const double boost = boostAt(y);
  const double a = Utils::D2R(angle);
  return {boost * std::cos(a) * gauge, boost * std::sin(a) * gauge};
}

bool Plinkplink_Basic::knowsLaunch(std::string_view name) {
  return launches().find(name) != launches().end();
}

bool Plinkplink_Basic::launchByName(std::string_view name, double angle, double gaugeValue) {
  auto it = launches().find(name);
  if (it == launches().end()) {
    engine::log("PLINKPLINK HAS NO LAUNCH \"", name, "\"");
    return false;
  }
  (this->*(it->second))(angle, gaugeValue);
  return true;
}

// Clearing the velocity first makes the result independent of an earlier fall or climb. The force
// acts only in the next physics step, so launchStep_ lets update() tell when that has happened.
void Plinkplink_Basic::launch(engine::Vec2 force) {
  launchStep_ = level_.world().stepCount();
  setVelocity({0, 0});
  body()->applyForce(force);
  newExpression = "justJumped";
}

void Plinkplink_Basic::restartEmitter(const std::string& texture) {
  if (!emitter_) return;
  emitter_->stop();
  emitter_->setTexture(plinkTexture(texture));
  emitter_->blendMode = engine::BlendMode::Normal;
  emitter_->start();
  emitterTexture_ = texture;
}

void Plinkplink_Basic::stopEmitter(bool clear) {
  if (emitter_) emitter_->stop(clear);
  emitterTexture_.clear();
}

void Plinkplink_Basic::jump(double angle, double gaugeValue) {
  lastAngle_ = angle;
  lastBoost_ = boostAt(y());
  launch(forceFor(y(), angle, gaugeValue));
}

// Only arms the glide, which update() starts at the top of the arc. Clearing isSwooping keeps an
// earlier glide from pushing during the climb.
void Plinkplink_Basic::swoopJump(double angle, double gaugeValue) {
  isSwoopReady = true;
  isSwooping = false;
  swoopConstant_ = facingRight() ? 1 : -1;
  jump(angle, gaugeValue);
}

// The tilt flattens the climb towards the facing: -70 becomes -60 facing right, -110 becomes -120
// facing left. At density 0.007, the factor 0.012 still gives about 1.7 times the speed a normal
// body gets from the full force.
void Plinkplink_Basic::featherJump(double angle, double gaugeValue) {
  const double tilted = angle + (facingRight() ? 10 : -10);
  engine::Vec2 f = forceFor(y(), tilted, gaugeValue);
  lastAngle_ = tilted;
  lastBoost_ = boostAt(y());
  launch({f.x * 0.012, f.y * 0.012});
  hasJumped = true;
}

// Teleports instead of launching, so both arguments are ignored. The creature arrives at rest near
// the top, at x 165 to 1169, and falls from there.
void Plinkplink_Basic::shadowJump(double, double) {
  // Looks 70 px behind the creature for a tower spot it is leaving. The teleport skips the flight
  // out, so the spot is freed and the arena filter set here.
  const engine::Vec2 probe{facingRight() ? x() - 70 : x() + 70, y()};
  if (engine::PhysicsFixture* f = level_.world().firstFixtureAt(probe))
    if (auto* sensor = dynamic_cast<TowerGoalSensor*>(f->body().handler())) {  // a tower spot
      sensor->hasJumpingPlinkPlink = false;
      setFilter(sensor->plinkplink_arenaFilter.category, sensor->plinkplink_arenaFilter.mask);
    }
  const double nx = Utils::randomNumber(165, W - 165);
  const double ny = Utils::randomNumber(0, 50);
  setX(nx);
  setY(ny);
  setVelocity({0, 0});
  level_.place_a_puffCloud(nx, ny);
  level_.playSound("plinkplink_teleport", 0.75, Utils::soundPan(nx));
  playExpression("c_fly_descend");
  hasJumped = true;
}

// A dash takes two forward launches. The first loses its sideways part, (105, -182) becoming (0,
// -182), and sets isStrikeReady; as launch() also clears the speed, the next call finds x velocity
// 0 and may dash. A launch against the facing keeps its full force and the flag.
void Plinkplink_Basic::strikeJump(double angle, double gaugeValue) {
  engine::Vec2 f = forceFor(y(), angle, gaugeValue);
  if (velocity().x != 0) {
    if (towardFacing(f.x)) {
      f.x = 0;
      isStrikeReady = true;
      restartEmitter("elements_spark_hiss");
    }
  } else if (towardFacing(f.x)) {
    if (isStrikeReady) {
      isStrikeReady = false;
      isStriking = true;
      playExpression("c_glide");
      stopEmitter(true);
      restartEmitter("elements_spark_fire");
      level_.place_a_flightBlast(x(), y(), directionToFace);
    } else {
      f.x = 0;
      isStrikeReady = true;
      restartEmitter("elements_spark_hiss");
      playExpression("c_fly_ascend");
    }
  }
  lastAngle_ = angle;
  lastBoost_ = boostAt(y());
  launch(f);
}

void Plinkplink_Basic::zoom(double angle, double gaugeValue) {
  const engine::Vec2 f = forceFor(y(), angle, gaugeValue);
  if (towardFacing(f.x)) {
    isStriking = true;
    playExpression("c_glide");
    level_.place_a_flightBlast(x(), y(), directionToFace);
  } else if (isPink()) {
    // featherJump has already launched; going on would add the unscaled force, some 83 times
    // larger, to the light body.
    featherJump(angle, gaugeValue);
    return;
  }
  lastAngle_ = angle;
  lastBoost_ = boostAt(y());
  launch(f);
}

// The first forward launch stops the creature and starts slow motion, in which update() moves it.
// The next one, in either direction, ends slow motion and acts with its full force.
void Plinkplink_Basic::timeJump(double angle, double gaugeValue) {
  engine::Vec2 f = forceFor(y(), angle, gaugeValue);
  if (!isInSlowMo) {
    if (towardFacing(f.x)) {
      f = {0, 0};
      isInSlowMo = true;
      restartEmitter("elements_spark_star");
      level_.place_a_flightBlast(x(), y(), directionToFace);
    }
  } else {
    isInSlowMo = false;
    stopEmitter();
  }
  lastAngle_ = angle;
  lastBoost_ = boostAt(y());
  launch(f);
  playExpression("c_fly_ascend");
}

void Plinkplink_Basic::fly() {
  setVelocity({0, 0});
  // Any mode left on would let update() overwrite or push the rise that follows.
  isStrikeReady = isStriking = isInSlowMo = isSwooping = isSwoopReady = false;
  stopEmitter();
  applyImpulse(isPink() ? engine::Vec2{0, -0.05} : engine::Vec2{0, -3});
  // An empty expression has no animation, so updateExpression does not play over "c_trying".
  newExpression.clear();
  playExpression("c_trying", 1);
  level_.place_a_flightWingsFX(x(), y());
  if (PlinkPlink::saveGame) PlinkPlink::saveGame->currentPlinkGoals += 1;
  // The dead category also stops update() from restoring a bound filter on the way up.
  setFilter(Specs::CATEGORY_PLINKPLINK_DEAD, Specs::MASK_NOTHING);
  if (plinkplink_db_image)
    plinkplink_db_image->armature().events().addEventListener("complete", this,
                                                              &Plinkplink_Basic::onTryingComplete);
}

// Other animations ending on this armature arrive here too and are passed over. The listener is
// removed before the stage test, or an early return would leave it in place for the next life.
void Plinkplink_Basic::onTryingComplete(const engine::Event& e) {
  if (e.data.text() != "c_trying") return;
  plinkplink_db_image->armature().events().removeEventListener("complete", this,
                                                               &Plinkplink_Basic::onTryingComplete);
  if (!level_.onStage() || isDisposed) return;
  // Gravity does not act on a kinematic body, so the upward speed holds until update() removes the
  // creature above the stage.
  body()->setType(engine::BodyType::Kinematic);
  setVelocity({0, -5});
  playExpression("c_fly_descend");
  level_.events().dispatchEvent(GameEvents::xpEarned,
                                engine::EventData::record(std::make_shared<GameEvents::XpEarned>(
                                    GameEvents::XpEarned{2, static_cast<engine::Object*>(this)})));
  level_.events().dispatchEvent(GameEvents::plinkplinkFlew);
  if (level_.tutorialInSession()) level_.pauseGame(facingRight() ? "bunntail" : "purrpaw");
}

void Plinkplink_Basic::cancelJumpStatuses() {
  isInSlowMo = isStrikeReady = isStriking = isSwooping = isSwoopReady = false;
}

// Undoes the pink values from chooseAPlinkPlink and the kinematic type from onTryingComplete.
void Plinkplink_Basic::resetPhysicsProperties() {
  fixture()->setDensity(1);
  body()->setSleepingAllowed(true);
  body()->setLinearDamping(0);
  body()->setType(engine::BodyType::Dynamic);
}
