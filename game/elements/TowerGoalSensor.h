#pragma once
// TowerGoalSensor: what the four tower goal sensors (TowerL_Roof, TowerL_Window, TowerR_Roof,
// TowerR_Window) share: a static sensor box of the wall category meeting everything (density 1,
// friction 0.6, restitution 0.3) in display group 0, not touchable, with its begin- and
// end-contact callbacks on, and the three spot flags the rules manager reads and writes when it
// picks spawn spots and places tower gold. The filters are what a creature or an enemy leaving
// the spot toward the arena is given. Each sensor is named by the level ("towerL_roof", ...).
#include "game/elements/StaticPlatform.h"

class TowerGoalSensor : public StaticPlatform {
 public:
  struct Filter {
    int32_t category;
    int32_t mask;
  };

  // `leftTower`: the sensor stands on the left tower (its creatures set out right-bound).
  TowerGoalSensor(engine::PhysicsWorld& world, std::string name, double width, double height,
                  double centreX, double centreY, bool leftTower)
      : StaticPlatform(world, std::move(name), width, height, centreX, centreY),
        plinkplink_arenaFilter{
            leftTower ? Specs::CATEGORY_PLINKPLINK_RBOUND : Specs::CATEGORY_PLINKPLINK_LBOUND,
            Specs::MASK_WALLS_AND_JEEBS} {
    setGroup(0);
  }

  void initialize(const engine::Params& params) override {
    StaticPlatform::initialize(params);
    beginContactEnabled = true;
    endContactEnabled = true;
    preSolveEnabled = false;
  }

  // A creature has been placed on this spot and has not left it yet.
  bool hasJumpingPlinkPlink = false;
  // An enemy has been placed on this spot and has not left it yet.
  bool hasJumpingJeebjeeb = false;
  // Tower gold lies on this spot.
  bool hasGoldCoins = false;
  const Filter plinkplink_arenaFilter;
  const Filter jeebjeeb_arenaFilter{Specs::CATEGORY_JEEBJEEB_INSTATE, Specs::MASK_WALLS_AND_PLINKS};

 protected:
  void defineFixture(engine::FixtureDef& f) override {
    f.density = 1;
    f.friction = 0.6;
    f.restitution = 0.3;
    f.sensor = true;
  }
};
