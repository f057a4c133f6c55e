#pragma once
// PhysicsObject: a game object with one physics body. It owns the body, is the ContactHandler
// of its body (override handleBeginContact and friends; the switches of ContactHandler turn
// each callback off), and its view follows the body: syncView() puts the view at the body's
// centre (and turns it with the body unless followRotation is off). Setting x or y moves the
// body. In a pool, a hand-out switches the body on and a return switches it off; contacts tied
// to a returned use die with it (the object's lifetime is its contact watch).
//
// stepPhysics() is the physics part of a play state's frame step 3: the world steps when a
// step is due, then every physics object on the state moves its view to its body.
#include <memory>

#include "engine/framework/GameObject.h"
#include "engine/physics/Physics.h"

namespace engine {

class StateObjects;

class PhysicsObject : public GameObject, public ContactHandler {
 public:
  explicit PhysicsObject(std::string name = {}) : GameObject(std::move(name)) {}
  ~PhysicsObject() override;

  // Makes the body (replacing any earlier one). Call once, e.g. from the pool's create handler
  // or the object's constructor; the object's x and y move it from then on.
  PhysicsBody* createBody(PhysicsWorld& world, const BodyDef& def);
  PhysicsBody* body() const { return body_.get(); }
  PhysicsFixture* fixture(size_t i = 0) const { return body_ ? body_->fixture(i) : nullptr; }

  float x() const override;
  float y() const override;
  void setX(float v) override;
  void setY(float v) override;

  void onHandOut() override;
  void onReturn() override;

  LifeWatch contactWatch() const override { return lifetime().watch(); }

  // Moves the view to the body (called after each physics step by stepPhysics).
  void syncView();
  bool followRotation = true;

 private:
  std::unique_ptr<PhysicsBody> body_;
};

void stepPhysics(PhysicsWorld& world, StateObjects& objects);

}  // namespace engine
