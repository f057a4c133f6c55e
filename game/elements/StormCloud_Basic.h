#pragma once
// StormCloud_Basic: the level's one storm cloud ("stormCloud", display group 0), a kinematic
// sensor box of the storm category in the level's physics world, made with its size and centre
// (110 x (H - 100), off the left edge of the stage). Its body stays inactive until a storm
// begins: a storm is in progress while the body is active. Crossing the stage, throwing the
// creatures it meets and the sky tint are the storm's own rules; until they come, beginStorm and
// endStorm do nothing.
#include <string>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/physics/PhysicsObject.h"
#include "game/configs/Specs.h"

class StormCloud_Basic : public engine::PhysicsObject {
 public:
  StormCloud_Basic(engine::PhysicsWorld& world, double width, double height, double centreX,
                   double centreY)
      : engine::PhysicsObject("stormCloud"), world_(world), width_(width), height_(height) {
    GameObject::setX(float(centreX));
    GameObject::setY(float(centreY));
    setGroup(0);
    auto view = std::make_unique<engine::Sprite>();
    view->name = name();
    view->touchable = false;
    followRotation = false;
    setView(std::move(view));
  }

  void initialize(const engine::Params&) override {
    if (body()) return;
    engine::BodyDef def;
    def.type = engine::BodyType::Kinematic;
    def.position = {GameObject::x(), GameObject::y()};
    def.enabled = false;
    engine::FixtureDef f;
    f.width = width_;
    f.height = height_;
    f.sensor = true;
    f.category = uint16_t(Specs::CATEGORY_STORMCLOUD);
    f.mask = uint16_t(Specs::MASK_PLINKPLINKS);
    def.fixtures.push_back(f);
    createBody(world_, def);
  }

  // "left": from the right edge moving left; anything else: from the left edge moving right.
  void beginStorm(const std::string& direction) {}
  // Safe when no storm runs.
  void endStorm() {}
  bool inProgress() const { return body() && body()->isEnabled(); }

 private:
  engine::PhysicsWorld& world_;
  double width_, height_;
};
