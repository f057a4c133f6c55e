#pragma once
// ItemChest: a falling chest (pool and object name "itemChest", display group 3), placed with
// {chestType: "normal" or "golden"}; it chooses its own start. A kinematic box, inert (category
// 512) until it enters the arena. Its transparent 60 x 80 `referenceShape` is what the knights
// strike. Falling, corruption and breaking are the chest's own rules.
#include <string>

#include "engine/render/Geometry.h"
#include "game/configs/Specs.h"
#include "game/elements/PooledActor.h"

class ItemChest : public PooledActor {
 public:
  explicit ItemChest(engine::PhysicsWorld& world) : PooledActor(world, 3) {
    makeBody(engine::BodyType::Kinematic, 0, 60, 80, Specs::CATEGORY_NOTHING, Specs::MASK_NOTHING,
             false);
    referenceShape = addReferenceShape(60, 80);
  }

  void breakChest() {}

  std::string chestType = "normal";
  engine::Quad* referenceShape = nullptr;
  double previousBottomY = 0;
  engine::Rect rectangle_helper;

 protected:
  bool takeProperty(std::string_view name, const engine::ParamValue& v) override {
    if (name != "chestType") return false;
    chestType = v.text();
    return true;
  }
};
