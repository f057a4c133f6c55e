#pragma once
// PhysicsWorldObject: the named object through which a scene's physics world is found, like any
// other object of the scene (StateObjects::createPhysicsWorld makes it). It observes the world;
// the scene owns the world, so killing or removing this object (a teardown) leaves the world
// and its bodies whole until the scene ends. It does nothing in its update: the scene steps the
// world itself, after its objects' updates.
#include <string>
#include <string_view>

#include "engine/framework/GameObject.h"

namespace engine {

class PhysicsWorld;
class StateObjects;

class PhysicsWorldObject : public GameObject {
 public:
  PhysicsWorldObject(std::string name, PhysicsWorld& world);

  PhysicsWorld& world() const { return *world_; }

  // The world of the scene's object named `name`, or null when no such world object is on the
  // scene.
  static PhysicsWorld* find(const StateObjects& scene, std::string_view name);

 private:
  PhysicsWorld* world_;
};

}  // namespace engine
