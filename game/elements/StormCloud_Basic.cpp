/*
 * Runs a storm as a cycle on one reusable body. The constructor builds a hidden view, initialize
 * makes a disabled body, and beginStorm places, enables and starts it. From then on update drives
 * the crossing: it pans the sound, opens and closes the contact callbacks by position, and calls
 * endStorm past the far edge. Contacts lead to a delayed throw of the creature, with its isInStorm
 * flag preventing another while it is held. The body's enabled state doubles as the record that a
 * storm is in progress.
 */
#include "game/elements/StormCloud_Basic.h"

#include "engine/audio/SoundManager.h"
#include "engine/core/Log.h"
#include "engine/core/Timers.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/framework/StateObjects.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "engine/tween/Tween.h"
#include "game/configs/Specs.h"
#include "game/configs/Utils.h"
#include "game/core/GameEvents.h"
#include "game/core/PlinkPlink.h"
#include "game/elements/ActorLevel.h"
#include "game/elements/Plinkplink_Basic.h"

namespace {

constexpr double W = Specs::base_screenWidth;
constexpr double kOffStage = 75;                       // px beyond an edge where a storm starts
constexpr double kThrowLeft = 250, kThrowRight = -70;  // degrees: up and a little aside
constexpr double kDurationVolume = 0.1;

bool inArena(int32_t category) {
  return category == Specs::CATEGORY_PLINKPLINK_LBOUND ||
         category == Specs::CATEGORY_PLINKPLINK_RBOUND;
}

}  // namespace

StormCloud_Basic::StormCloud_Basic(ActorLevel& level, engine::SoundManager* sounds, double width,
                                   double height, double centreX, double centreY)
    : engine::PhysicsObject("stormCloud"),
      level_(level),
      sounds_(sounds),
      width_(width),
      height_(height) {
  GameObject::setX(centreX);
  GameObject::setY(centreY);
  setGroup(0);
  // Contacts and updates start off; beginStorm turns updates on, and update then decides when
  // contacts count.
  beginContactEnabled = endContactEnabled = preSolveEnabled = false;
  updateCallEnabled = false;
  followRotation = false;
  auto view = std::make_unique<engine::Sprite>();
  view->name = name();
  view->touchable = false;
  view->visible = false;
  std::unique_ptr<engine::ArmatureDisplay> db;
  if (PlinkPlink::dbFactory) db = PlinkPlink::dbFactory->buildArmatureDisplay("stormCloud");
  if (db) {
    db->touchable = false;
    // The view's origin is the centre of the box, so a height of 400 puts the skeleton at y =
    // -200, the top edge.
    db->y = float(-height / 2);
    stormCloud_db = view->addChild(std::move(db));
    stormCloud_db->armature().events().addEventListener("complete", this,
                                                        &StormCloud_Basic::onArmatureComplete);
  } else {
    engine::log("STORM CLOUD: no skeleton \"stormCloud\"; storms cross unseen");
  }
  setView(std::move(view));
}

StormCloud_Basic::~StormCloud_Basic() = default;

void StormCloud_Basic::initialize(const engine::Params&) {
  // Joining a state again reuses the body and its fixture.
  if (!body()) {
    engine::BodyDef def;
    def.type = engine::BodyType::Kinematic;
    def.position = {GameObject::x(), GameObject::y()};
    def.enabled = false;
    def.fixedRotation = true;
    engine::FixtureDef f;
    f.width = width_;
    f.height = height_;
    f.sensor = true;
    f.density = 1;
    f.friction = 0;
    f.restitution = 0.3;
    f.category = uint16_t(Specs::CATEGORY_STORMCLOUD);
    f.mask = uint16_t(Specs::MASK_PLINKPLINKS);
    f.userData = this;
    def.fixtures.push_back(f);
    createBody(level_.world(), def);
  }
  // A tint that is already set is kept, and without a state there is nothing to search.
  if (state() && !stormAtmosphere) {
    engine::GameObject* tint = state()->getObjectByName("stormAtmosphere");
    stormAtmosphere = tint ? tint->view() : nullptr;
    if (!stormAtmosphere) engine::log("STORM CLOUD: no \"stormAtmosphere\"; storms leave no tint");
  }
  // The contains test keeps a repeated initialize from adding the armature to the clock twice.
  if (stormCloud_db && !level_.animClock().contains(&stormCloud_db->armature()))
    level_.animClock().add(&stormCloud_db->armature());
}

bool StormCloud_Basic::inProgress() const {
  return body() && body()->isEnabled();
}

void StormCloud_Basic::setReacting(bool on) {
  beginContactEnabled = endContactEnabled = on;
}

// Needs the body made by initialize, so that call must come first. The position is set before the
// body is enabled, so the cloud does not become active at the place where the last storm stopped.
void StormCloud_Basic::beginStorm(const std::string& direction) {
  step_ = direction == "left" ? -1 : 1;
  setX(step_ < 0 ? W + kOffStage : -kOffStage);
  if (stormCloud_db) stormCloud_db->armature().play("storm");
  if (stormAtmosphere) {
    // Removing the tint's tweens also drops a pending deactivation of an ending storm.
    level_.tweens().removeTweens(stormAtmosphere);
    level_.tweens().tween(stormAtmosphere, TINT_MS).to("alpha", TINT);
  }
  body()->setEnabled(true);
  body()->setLinearVelocity({double(step_), 0});
  updateCallEnabled = true;
  if (view()) view()->visible = true;
  if (sounds_) {
    sounds_->setVolume("storm_duration", kDurationVolume);
    stormSound_ = sounds_->playSound("storm_duration", 1, Utils::soundPan(x()));
  }
}

// Can be called at any point of the crossing, so it turns off updates and contacts itself. The
// body stays enabled until the tint has faded, which keeps inProgress true for those 300 ms; with
// no tint the body is disabled at once.
void StormCloud_Basic::endStorm() {
  // Without its end animation the cloud would never hide: it goes at once.
  if (stormCloud_db && stormCloud_db->armature().data().animation("endStorm"))
    stormCloud_db->armature().play("endStorm", 1);
  else if (view())
    view()->visible = false;
  if (stormAtmosphere) {
    level_.tweens().removeTweens(stormAtmosphere);
    level_.tweens().tween(stormAtmosphere, TINT_MS).to("alpha", 0).onComplete([this] {
      if (body()) body()->setEnabled(false);
    });
  } else if (body()) {
    body()->setEnabled(false);
  }
  updateCallEnabled = false;
  setReacting(false);
  level_.playSound("storm_cancel", 1, Utils::soundPan(x()));
  if (sounds_) sounds_->stopSound("storm_duration");
}

void StormCloud_Basic::onArmatureComplete(const engine::Event& e) {
  // The hide waits for the end animation only; a storm begun meanwhile plays "storm" instead.
  if (e.data.text() == "endStorm" && view()) view()->visible = false;
}

void StormCloud_Basic::update(double) {
  const double cx = x();
  if (stormSound_) stormSound_->setPan(Utils::soundPan(cx));
  // Both bounds are strict, so x = 50 is still outside. A cloud starting at -75 and moving 30 px a
  // second needs a little over 4 seconds to begin reacting.
  setReacting(cx > REACTION_INSET && cx < W - REACTION_INSET);
  // The direction has to be part of the test: a left-moving storm starts at W + 75, already beyond
  // W, and would otherwise end on its first update.
  if ((step_ > 0 && cx > W) || (step_ < 0 && cx < 0)) endStorm();
}

void StormCloud_Basic::handleBeginContact(engine::PhysicsContact& contact) {
  auto* creature = contact.otherObject<Plinkplink_Basic>();
  if (!creature || !contact.otherFixture || !inArena(contact.otherFixture->category())) return;
  if (creature->isInStorm) return;
  // The timer is tied to the creature's lifetime only, so the cloud's own is watched separately.
  // It is tested first in the callback, before anything is done through the captured pointer.
  engine::LifeWatch cloud = lifetime().watch();
  level_.timers().setTimeout(
      CATCH_DELAY_MS,
      [this, creature, cloud] {
        if (cloud.alive() && !creature->isDisposed) catchCreature(*creature);
      },
      creature->lifetime().watch());
}

void StormCloud_Basic::catchCreature(Plinkplink_Basic& creature) {
  // Clearing the velocity makes the throw start from rest, whatever speed the creature came in
  // with.
  creature.setVelocity({0, 0});
  const double angle = Utils::randomNumber(0, 1) == 0 ? kThrowLeft : kThrowRight;
  // A draw of 10 gives a strength of 0.1 and a draw of 100 gives 1.0.
  const double gauge = Utils::randomNumber(10, 100) / 100.0;
  if (creature.isPink())
    creature.featherJump(angle, gauge);
  else
    creature.jump(angle, gauge);
  creature.isInStorm = true;
  creature.cancelJumpStatuses();
  auto spot = std::make_shared<GameEvents::Spot>();
  spot->x = creature.x();
  spot->y = creature.y();
  level_.events().dispatchEvent(GameEvents::plinkCaughtInStorm, engine::EventData::record(spot));
  level_.playSound("storm_drench", 1, Utils::soundPan(x()));
}

void StormCloud_Basic::handleEndContact(engine::PhysicsContact& contact) {
  // Clears the flag whether or not the creature had been caught.
  if (auto* creature = contact.otherObject<Plinkplink_Basic>()) creature->isInStorm = false;
}
