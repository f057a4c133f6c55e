#pragma once
// WorldKeeper: keeps the physics world alive for as long as a body of it may still be destroyed.
// An object with a body inherits it before its physics base, so the body goes first and the
// world, when this was its last holder, after it (base classes are destroyed in reverse order).
#include <memory>

#include "engine/physics/Physics.h"

struct WorldKeeper {
  explicit WorldKeeper(std::shared_ptr<engine::PhysicsWorld> w) : keptWorld(std::move(w)) {}
  std::shared_ptr<engine::PhysicsWorld> keptWorld;
};
