#include "engine/physics/PhysicsObject.h"

#include "engine/display/DisplayObject.h"
#include "engine/framework/StateObjects.h"

namespace engine {

PhysicsObject::~PhysicsObject() = default;

PhysicsBody* PhysicsObject::createBody(PhysicsWorld& world, const BodyDef& def) {
  BodyDef d = def;
  if (d.position == Vec2{}) d.position = {GameObject::x(), GameObject::y()};
  body_ = world.createBody(d, this);
  return body_.get();
}

float PhysicsObject::x() const {
  return body_ ? float(body_->position().x) : GameObject::x();
}
float PhysicsObject::y() const {
  return body_ ? float(body_->position().y) : GameObject::y();
}

void PhysicsObject::setX(float v) {
  if (body_) body_->setTransform({v, body_->position().y}, body_->angle());
  GameObject::setX(v);
}

void PhysicsObject::setY(float v) {
  if (body_) body_->setTransform({body_->position().x, v}, body_->angle());
  GameObject::setY(v);
}

void PhysicsObject::onHandOut() {
  if (body_) body_->setEnabled(true);
}

void PhysicsObject::onReturn() {
  if (body_) body_->setEnabled(false);
}

void PhysicsObject::syncView() {
  if (!body_) return;
  const Vec2 p = body_->position();
  GameObject::setX(float(p.x));
  GameObject::setY(float(p.y));
  if (followRotation)
    if (DisplayObject* v = view()) v->rotation = float(body_->angle());
}

void stepPhysics(PhysicsWorld& world, StateObjects& objects) {
  world.onPlayedFrame();
  // A snapshot: contact handlers ran inside the step, but nothing joins or leaves here.
  for (GameObject* o : objects.objects())
    if (auto* p = dynamic_cast<PhysicsObject*>(o)) p->syncView();
}

}  // namespace engine
