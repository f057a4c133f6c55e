/*
 * Lets code that holds just the scene reach its physics world by name; objects of other types
 * under the same name are passed over.
 */
#include "engine/physics/PhysicsWorldObject.h"

#include "engine/framework/StateObjects.h"

namespace engine {

PhysicsWorldObject::PhysicsWorldObject(std::string name, PhysicsWorld& world)
    : GameObject(std::move(name)), world_(&world) {
  updateCallEnabled = false;
}

PhysicsWorld* PhysicsWorldObject::find(const StateObjects& scene, std::string_view name) {
  for (GameObject* o : scene.getObjectsByName(name))
    if (auto* w = dynamic_cast<PhysicsWorldObject*>(o)) return &w->world();
  return nullptr;
}

}  // namespace engine
