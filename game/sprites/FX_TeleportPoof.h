#pragma once
// FX_TeleportPoof: the poof where a black creature vanishes from its tower (pool "teleport",
// display group 8), placed 25 px below the creature's centre. Its view holds the puff picture
// "elements_cloud_puff" (pivot at its bottom centre, hidden between puffs) and over it the
// skeleton "teleport" at half size.
//
// Each use plays "plinkplink_shadow_jump" at 0.3 panned by x and the skeleton's "disappear"
// once; when that ends the poof leaves play. kPuffDelayMs after the hand-out, if the poof is
// still in play, the puff shows at scale 0.5, alpha 1 and y 0 and rises 20 px to scale 1 and
// alpha 0 in kPuffMs ("easeOut"), then hides again. A poof that ended sooner shows no puff.
#include "game/sprites/PooledEffect.h"

class FX_TeleportPoof : public PooledEffect {
 public:
  static constexpr double kPuffDelayMs = 450;
  static constexpr double kPuffMs = 1000;

  explicit FX_TeleportPoof(ActorLevel& level);

  void initialize(const engine::Params& params) override;
  void onRecycle() override;
  void onDispose() override {}

  engine::ArmatureDisplay* db_image() const { return db_; }
  engine::Image* puff() const { return puff_; }

 private:
  void startPuff();

  engine::ArmatureDisplay* db_ = nullptr;
  engine::Image* puff_ = nullptr;
};
