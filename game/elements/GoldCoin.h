#pragma once
// GoldCoin: a coin (pool and object name "goldcoin", display group 5): a static sensor circle of
// 13.5 px of the coin category, meeting only flying creatures, placed with {x, y,
// getCollectedImmediately}. Its x and y stay exactly where it was placed while in use (the
// placer's exact-place check relies on it).
//
// A standing coin plays "appear" and may be neither collected nor wasted for its first 1000 ms
// (`canDispose` false); a coin placed to be collected at once pays at once and only flips.
// Collection (a creature that has not scored touching it, or the rules manager for the coins of
// a reached spot) pays `multiplier_tier` gold to the record, sends "goldCollected" on the level
// and flips; a second collection does nothing. Wasting plays "disappear" and leaves the coin
// collectable until it is gone. When either animation ends the coin clears `hasGoldCoins` of
// every tower spot under it and leaves play. The skeleton "coin" raises the sound events
// "goldCoin_appear" (volume 0.3), "goldCoin_waste" (0.1) and "goldCoin_acquire" (0.2), panned
// by the coin's x. Missing skeleton art: the rules still hold, and a collected or wasted coin
// leaves play at once.
#include <cstdint>
#include <string>

#include "game/configs/Specs.h"
#include "game/elements/PooledActor.h"

class ActorLevel;

namespace engine {
class ArmatureDisplay;
}

class GoldCoin : public PooledActor {
 public:
  static constexpr double kRadius = 13.5;
  static constexpr double kSettleMs = 1000;

  explicit GoldCoin(ActorLevel& level);

  void onRecycle() override;
  void onDispose() override;
  void handleBeginContact(engine::PhysicsContact& contact) override;

  void getCollected();
  void wasteAway();

  bool getCollectedImmediately = false;
  bool canDispose = true;

  engine::ArmatureDisplay* skeleton() const { return db_image_; }

 protected:
  bool takeProperty(std::string_view name, const engine::ParamValue& v) override {
    if (name != "getCollectedImmediately") return false;
    getCollectedImmediately = v.flag();
    return true;
  }

 private:
  void play(const char* animation);
  void onComplete(const engine::Event& e);
  void onSound(const engine::Event& e);
  void finish();

  ActorLevel& level_;
  engine::ArmatureDisplay* db_image_ = nullptr;
  std::string ending_;  // the animation whose end finishes the coin, empty while it stands
  uint64_t use_ = 0;    // counts the coin's uses, so a late timer of an earlier use does nothing
};
