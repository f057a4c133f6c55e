#pragma once
// Wall_Basic: one of the four solid tower walls (the top and bottom thirds of each tower):
// a static box the full 100 px tower width, friction 0, restitution 0.3, of the wall category
// meeting everything, with only its begin-contact callback on. It has no view (the level draws
// the towers). What a creature or an enemy that bumps it hears is the walls' own rule.
#include "game/elements/StaticPlatform.h"

class Wall_Basic : public StaticPlatform {
 public:
  using StaticPlatform::StaticPlatform;
  void initialize(const engine::Params& params) override {
    StaticPlatform::initialize(params);
    beginContactEnabled = true;
    endContactEnabled = false;
    preSolveEnabled = false;
  }

 protected:
  void defineFixture(engine::FixtureDef& f) override {
    f.density = 1;
    f.friction = 0;
    f.restitution = 0.3;
    f.sensor = false;
  }
};
