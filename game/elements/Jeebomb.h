#pragma once
// Jeebomb: a sinking bomb (pool and object name "jeebomb", display group 3), placed with no
// parameters; it chooses its own start. A kinematic circle, inert (category 512) until it
// enters the arena. Sinking, lighting and exploding are the bomb's own rules.
#include "game/configs/Specs.h"
#include "game/elements/PooledActor.h"

class Jeebomb : public PooledActor {
 public:
  explicit Jeebomb(engine::PhysicsWorld& world) : PooledActor(world, 3) {
    makeBody(engine::BodyType::Kinematic, 20, 0, 0, Specs::CATEGORY_NOTHING, Specs::MASK_NOTHING,
             false);
  }

  void explode() {}
};
