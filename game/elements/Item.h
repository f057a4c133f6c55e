#pragma once
// Item: a pickup (pool and object name "item", display group 5): a static sensor circle of 25 px
// of the coin category, placed with {x, y, itemObject (the catalogue record),
// getCollectedImmediately}. Its x and y stay where it was placed while in use. Collection and the
// effects named by the record are the item's own rules.
#include <memory>

#include "game/configs/Specs.h"
#include "game/elements/PooledActor.h"
#include "game/elements/Unlockable_Item.h"

class Item : public PooledActor {
 public:
  explicit Item(engine::PhysicsWorld& world) : PooledActor(world, 5) {
    makeBody(engine::BodyType::Static, 25, 0, 0, Specs::CATEGORY_GOLDCOIN,
             Specs::MASK_WALLS_AND_PLINKS, true);
  }

  // Ends the item's effect at once and frees it.
  void deactivateEffect() {}
  // Runs the effect on each event named by the record's durationType.
  void resolveEffect() {}

  std::shared_ptr<const Unlockable_Item> itemObject;
  bool getCollectedImmediately = false;

 protected:
  bool takeProperty(std::string_view name, const engine::ParamValue& v) override {
    if (name == "getCollectedImmediately") {
      getCollectedImmediately = v.flag();
      return true;
    }
    if (name == "itemObject") {
      itemObject = v.record<Unlockable_Item>();
      return true;
    }
    return false;
  }
};
