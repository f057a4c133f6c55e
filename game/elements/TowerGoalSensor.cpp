/*
 * Applies the tower rules by reading each visitor's collision category, which records its phase,
 * together with its horizontal velocity. Leaving a spot toward the arena swaps the category, and a
 * later entry reads it to tell a score from a wrong-way return. Horizontal values are multiplied
 * by a side of 1 or -1, so the same code serves both towers.
 */
#include "game/elements/TowerGoalSensor.h"

#include "engine/core/Events.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Quad.h"
#include "game/core/GameEvents.h"
#include "game/elements/ActorLevel.h"
#include "game/elements/Jeebjeeb_Basic.h"
#include "game/elements/Plinkplink_Basic.h"
#include "game/sprites/Plinkplink_Basic_InState.h"

void TowerGoalSensor::addWindowBackdrop() {
  auto view = std::make_unique<engine::Sprite>();
  view->name = name();
  view->touchable = false;
  auto quad = std::make_unique<engine::Quad>(float(width() + 15), float(height()), 0x666666);
  quad->pivotX = quad->quadWidth / 2;
  quad->pivotY = quad->quadHeight / 2;
  // The shift is half the extra width, so all 15 px fall on the arena side. A sensor 60 wide gets
  // a quad from -30 to 45 around its centre.
  quad->x = leftTower_ ? 7.5f : -7.5f;
  quad->touchable = false;
  view->addChild(std::move(quad));
  view->x = float(centreX());
  view->y = float(centreY());
  setView(std::move(view));
  followRotation = false;
}

void TowerGoalSensor::handleBeginContact(engine::PhysicsContact& contact) {
  const double side = leftTower_ ? 1 : -1;  // toward the arena
  if (auto* j = contact.otherObject<Jeebjeeb_Basic>()) {
    if (j->fixture() && j->fixture()->category() == Specs::CATEGORY_JEEBJEEB_INSTATE) {
      j->body()->setLinearVelocity({0, 0});
      j->body()->applyLinearImpulse({1 * side, -3});
    }
    return;
  }
  Plinkplink_Basic* c = contact.otherObject<Plinkplink_Basic>();
  if (!c) return;
  const int32_t cat = c->category();
  const int32_t goal =
      leftTower_ ? Specs::CATEGORY_PLINKPLINK_LBOUND : Specs::CATEGORY_PLINKPLINK_RBOUND;
  const int32_t wrong =
      leftTower_ ? Specs::CATEGORY_PLINKPLINK_RBOUND : Specs::CATEGORY_PLINKPLINK_LBOUND;
  if (cat == goal) {
    c->setVelocity({0, 0});
    c->hasReachedGoal = true;
    c->resetPhysicsProperties();
    // Dispatched last, so listeners find the creature already stopped and marked as having reached
    // its goal.
    c->level().events().dispatchEvent(GameEvents::plinkplinkReachedATower, name());
    return;
  }
  const double vx = c->velocity().x;
  // A negative product means moving away from the arena: at the right tower, vx = 2 times -1 gives
  // -2.
  if (cat == wrong && vx * side < 0) {
    c->setVelocity({0, 0});
    // Pink creatures get a far weaker push, 0.03 each way against 1 and 3.
    c->applyImpulse(c->isPink() ? engine::Vec2{0.03 * side, -0.03} : engine::Vec2{1 * side, -3});
    if (c->plinkplink_sprite)
      c->plinkplink_sprite->animateAlert("wrongWay", leftTower_ ? "right" : "left");
  }
}

void TowerGoalSensor::handleEndContact(engine::PhysicsContact& contact) {
  const double side = leftTower_ ? 1 : -1;
  if (auto* j = contact.otherObject<Jeebjeeb_Basic>()) {
    if (j->fixture() && j->fixture()->category() == Specs::CATEGORY_JEEBJEEB_START &&
        j->body()->linearVelocity().x * side > 0) {
      j->fixture()->setFilter(uint16_t(jeebjeeb_arenaFilter.category),
                              uint16_t(jeebjeeb_arenaFilter.mask));
      j->hasJumped = true;
    }
    hasJumpingJeebjeeb = false;
    return;
  }
  Plinkplink_Basic* c = contact.otherObject<Plinkplink_Basic>();
  if (!c) return;
  if (c->category() == Specs::CATEGORY_PLINKPLINK_START && c->velocity().x * side > 0) {
    // The new category is the one this tower treats as wrong, so a creature falling back here is
    // turned round and does not score.
    c->setFilter(plinkplink_arenaFilter.category, plinkplink_arenaFilter.mask);
    c->hasJumped = true;
  }
  // Cleared even when the creature left away from the arena and kept its old category, since the
  // spot is empty either way.
  hasJumpingPlinkPlink = false;
}
