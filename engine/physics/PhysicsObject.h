#pragma once
// PhysicsObject: a game object with one physics body. It owns the body, is the ContactHandler
// of its body (override handleBeginContact and friends; the switches of ContactHandler turn
// each callback off), and its view follows the body: syncView() puts the view at the body's
// centre (and turns it with the body unless followRotation is off).
//
// x and y are the body's place: setting them moves the body (inside a contact callback the
// move waits for the step's end, but x and y answer the new place at once), and reading them
// gives exactly what was set until the simulation moves the body.
//
// In a pool, a hand-out switches the body on (unless enableBodyOnHandOut is off: a creature
// that walks in first keeps its body off until its take-off) and a return switches it off;
// contacts tied to a returned use die with it (the object's lifetime is its contact watch).
//
// A scene that owns its physics world (StateObjects::createPhysicsWorld) steps it and syncs
// the views itself; stepPhysics() does the same for a world kept anywhere else.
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
  // or the object's constructor; the object's x and y move it from then on. A definition at
  // (0, 0) takes the object's own place.
  PhysicsBody* createBody(PhysicsWorld& world, const BodyDef& def);
  PhysicsBody* body() const { return body_.get(); }
  PhysicsFixture* fixture(size_t i = 0) const { return body_ ? body_->fixture(i) : nullptr; }

  double x() const override;
  double y() const override;
  void setX(double v) override;
  void setY(double v) override;

  void onHandOut() override;
  void onReturn() override;
  // Whether a pool hand-out switches the body on (on by default).
  bool enableBodyOnHandOut = true;

  LifeWatch contactWatch() const override { return lifetime().watch(); }
  Object* contactObject() override { return this; }

  // Moves the view to the body (after each physics step).
  void syncView();
  bool followRotation = true;

 private:
  std::unique_ptr<PhysicsBody> body_;
};

// Steps `world` when a step is due, then moves the views of the scene's physics objects to
// their bodies (frame step 3 for a world the scene does not own).
void stepPhysics(PhysicsWorld& world, StateObjects& objects);

}  // namespace engine
