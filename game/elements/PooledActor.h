#pragma once
// PooledActor: what the level's physics pools hand out (creatures, enemies, coins, bombs,
// chests, items): a physics object with one body of one fixture in the level's world, made once
// with the object, and a view whose name follows the object's (the pool's) name, so the tree dump
// lists each actor by it. A hand-out sets the record's named properties (the base knows "x",
// "y", "name", "group"; an actor adds its own through takeProperty), runs initialize, then the
// pool's recycle handler, which calls onRecycle; the pool's dispose handler calls onDispose.
#include <memory>
#include <string>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/physics/PhysicsObject.h"
#include "game/sprites/ReferenceQuad.h"

class PooledActor : public engine::PhysicsObject {
 public:
  PooledActor(engine::PhysicsWorld& world, int group) : world_(world) {
    setGroup(group);
    auto view = std::make_unique<engine::Sprite>();
    view->touchable = false;
    view_ = view.get();
    followRotation = false;
    setView(std::move(view));
  }

  bool setProperty(std::string_view name, const engine::ParamValue& v) override {
    if (takeProperty(name, v)) return true;
    const bool known = engine::PhysicsObject::setProperty(name, v);
    if (name == "name") view_->name = this->name();
    return known;
  }

  // Starts the object from the properties the pool has just set.
  virtual void onRecycle() {}
  // Resets the object for its next use.
  virtual void onDispose() {}

 protected:
  // An actor's own named properties; false for a name it does not know.
  virtual bool takeProperty(std::string_view name, const engine::ParamValue& v) { return false; }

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
  engine::Sprite* view_ = nullptr;
};
