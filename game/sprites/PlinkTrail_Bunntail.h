#pragma once
// PlinkTrail_Bunntail: the trail dot behind a right-bound creature, the one the bunntails sent
// (pool "plinktrail_bunntail", picture "elements_plink_trail_bunntail"). See PlinkTrail.
#include "game/sprites/PlinkTrail.h"

class PlinkTrail_Bunntail : public PlinkTrail {
 public:
  explicit PlinkTrail_Bunntail(ActorLevel& level)
      : PlinkTrail(level, "elements_plink_trail_bunntail") {}
};
