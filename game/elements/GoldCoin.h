#pragma once
// GoldCoin: a coin (pool and object name "goldcoin", display group 5): a static sensor circle of
// 13.5 px of the coin category, meeting only flying creatures, placed with {x, y,
// getCollectedImmediately}. Its x and y stay exactly where it was placed while in use (the
// placer's exact-place check relies on it). Appearing, collection and wasting away are the
// coin's own rules.
#include "game/configs/Specs.h"
#include "game/elements/PooledActor.h"

class GoldCoin : public PooledActor {
 public:
  static constexpr double kRadius = 13.5;

  explicit GoldCoin(engine::PhysicsWorld& world) : PooledActor(world, 5) {
    makeBody(engine::BodyType::Static, kRadius, 0, 0, Specs::CATEGORY_GOLDCOIN,
             Specs::MASK_WALLS_AND_PLINKS, true);
  }

  void getCollected() {}
  void wasteAway() {}

  bool getCollectedImmediately = false;

 protected:
  bool takeProperty(std::string_view name, const engine::ParamValue& v) override {
    if (name != "getCollectedImmediately") return false;
    getCollectedImmediately = v.flag();
    return true;
  }
};
