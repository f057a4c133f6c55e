#pragma once
// Pit: the thin sensor along the floor line under the drawbridge ("pit", W x 10 centred on the
// floor line): friction 0, restitution 0.3, of the wall category meeting everything, only its
// begin-contact callback on, no view. Others read its y and height by name (the line below
// which a falling chest goes inert). What it does to a falling body is the pit's own rule.
#include "game/elements/StaticPlatform.h"

class Pit : public StaticPlatform {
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
    f.sensor = true;
  }
};
