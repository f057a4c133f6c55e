#pragma once
// Wall_Basic: one of the four solid tower walls (the top and bottom thirds of each tower):
// a static box the full 100 px tower width, friction 0, restitution 0.3, of the wall category
// meeting everything, with only its begin-contact callback on. It has no view (the level draws
// the towers).
//
// A creature that bumps it after its goal hops outward off the stage (velocity 0, woken, an
// impulse (1, -2) in category 8 or (-1, -2) in category 4, and "c_bounce" in any case); one that
// has jumped and not scored is hurt ("gotHurt"), shakes the screen ("quake" 5) and thuds
// ("plinkplink_wall_hit" panned by its x); one still on its tower gets nothing. An enemy that
// has jumped is hurt ("gotHurt"), nothing more.
#include "game/elements/BumperPlatform.h"

class Wall_Basic : public BumperPlatform {
 public:
  using BumperPlatform::BumperPlatform;
  void handleBeginContact(engine::PhysicsContact& contact) override;

 protected:
  bool isSensorPiece() const override { return false; }
};
