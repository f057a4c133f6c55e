#pragma once
// PlinkTrail_Purrpaw: the trail dot behind a left-bound creature, the one the purrpaws sent
// (pool "plinktrail_purrpaw", picture "elements_plink_trail_purrpaw"). See PlinkTrail.
#include "game/sprites/PlinkTrail.h"

class PlinkTrail_Purrpaw : public PlinkTrail {
 public:
  explicit PlinkTrail_Purrpaw(ActorLevel& level)
      : PlinkTrail(level, "elements_plink_trail_purrpaw") {}
};
