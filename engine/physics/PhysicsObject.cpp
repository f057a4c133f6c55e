/*
 * Keeps a game object and its body in one place: setters write to both the body and the base
 * object's copy, getters prefer the body, and after a step syncView copies the body's place back.
 */
#include "engine/physics/PhysicsObject.h"

#include "engine/display/DisplayObject.h"
#include "engine/framework/StateObjects.h"

namespace engine {

PhysicsObject::~PhysicsObject() = default;

PhysicsBody* PhysicsObject::createBody(PhysicsWorld& world, const BodyDef& def) {
  BodyDef d = def;
  // The qualified calls read the base copy; plain x() would answer the place of a body being
  // replaced.
  if (d.position == Vec2{}) d.position = {GameObject::x(), GameObject::y()};
  body_ = world.createBody(d, this);
  return body_.get();
}

double PhysicsObject::x() const {
  return body_ ? body_->position().x : GameObject::x();
}
double PhysicsObject::y() const {
  return body_ ? body_->position().y : GameObject::y();
}

void PhysicsObject::setX(double v) {
  if (body_) body_->setTransform({v, body_->position().y}, body_->angle());
  GameObject::setX(v);
}

void PhysicsObject::setY(double v) {
  // During a step position() answers the pending place, so from (10, 20) setX(50) then setY(60)
  // ends at (50, 60).
  if (body_) body_->setTransform({body_->position().x, v}, body_->angle());
  GameObject::setY(v);
}

void PhysicsObject::onHandOut() {
  if (body_ && enableBodyOnHandOut) body_->setEnabled(true);
}

void PhysicsObject::onReturn() {
  if (body_) body_->setEnabled(false);
}

void PhysicsObject::syncView() {
  if (!body_) return;
  const Vec2 p = body_->position();
  // Base setters only: the virtual setX would send a transform back to the body.
  GameObject::setX(p.x);
  GameObject::setY(p.y);
  if (followRotation)
    if (DisplayObject* v = view()) v->rotation = float(body_->angle());
}

void stepPhysics(PhysicsWorld& world, StateObjects& objects) {
  const uint64_t steps = world.stepCount();
  world.onPlayedFrame();
  if (world.stepCount() == steps) return;  // bodies move only in steps
  // A snapshot: contact handlers ran inside the step, but nothing joins or leaves here.
  for (GameObject* o : objects.objects())
    if (auto* p = dynamic_cast<PhysicsObject*>(o)) p->syncView();
}

}  // namespace engine
