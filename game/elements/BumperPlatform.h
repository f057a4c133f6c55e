#pragma once
// BumperPlatform: the arena pieces at the towers' edges that only react when something starts
// touching them (the tower walls and the pit): friction 0, restitution 0.3, density 1, with only
// the begin-contact callback on. A derived piece says whether its fixture is a sensor.
#include "game/elements/StaticPlatform.h"

class BumperPlatform : public StaticPlatform {
 public:
  using StaticPlatform::StaticPlatform;
  void initialize(const engine::Params& params) override {
    StaticPlatform::initialize(params);
    beginContactEnabled = true;
    endContactEnabled = false;
    preSolveEnabled = false;
  }

 protected:
  // True for a piece that things pass through (the pit), false for a solid one (a wall).
  virtual bool isSensorPiece() const = 0;
  void defineFixture(engine::FixtureDef& f) override {
    f.density = 1;
    f.friction = 0;
    f.restitution = 0.3;
    f.sensor = isSensorPiece();
  }
};
