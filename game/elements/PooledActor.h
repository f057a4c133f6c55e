#pragma once
// PooledActor: what the level's physics pools hand out (creatures, enemies, coins, bombs,
// chests, items): a pooled object (game/sprites/PooledSprite.h: its view named after it, the
// hand-out's properties, onRecycle and onDispose) that is a physics object with one body of one
// fixture in the level's world, made once with the object. The base knows the properties "x",
// "y", "name" and "group"; the hand-out runs initialize before the recycle handler.
#include <memory>
#include <string>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/physics/PhysicsObject.h"
#include "game/sprites/PooledSprite.h"
#include "game/sprites/ReferenceQuad.h"

class PooledActor : public Pooled<engine::PhysicsObject> {
 public:
  PooledActor(engine::PhysicsWorld& world, int group) : Pooled(group), world_(world) {
    followRotation = false;
  }

 protected:
  // The one body: `radius` > 0 a circle, else a `width` x `height` box.
  void makeBody(engine::BodyType type, double radius, double width, double height, int32_t category,
                int32_t mask, bool sensor, double density = 1) {
    engine::BodyDef def;
    def.type = type;
    def.enabled = false;
    engine::FixtureDef f;
    if (radius > 0) {
      f.shape = engine::FixtureDef::Shape::Circle;
      f.radius = radius;
    } else {
      f.width = width;
      f.height = height;
    }
    f.density = density;
    f.sensor = sensor;
    f.category = uint16_t(category);
    f.mask = uint16_t(mask);
    f.userData = this;
    def.fixtures.push_back(f);
    createBody(world_, def);
  }

  // A transparent quad of `w` x `h` centred on the actor, in its view: what the knights and the
  // tree dump measure it by.
  engine::Quad* addReferenceShape(float w, float h) {
    return addReferenceQuad(*view_, w, h, "reference_shape");
  }

  engine::PhysicsWorld& world_;
};
