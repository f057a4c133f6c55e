#pragma once
// TowerGoalSensor: what the four tower goal sensors (TowerL_Roof, TowerL_Window, TowerR_Roof,
// TowerR_Window) share: a static sensor box of the wall category meeting everything (density 1,
// friction 0.6, restitution 0.3) in display group 0, not touchable, with its begin- and
// end-contact callbacks on, and the three spot flags the rules manager reads and writes when it
// picks spawn spots and places tower gold. The filters are what a creature or an enemy leaving
// the spot toward the arena is given. Each sensor is named by the level ("towerL_roof", ...).
//
// Contact rules (the twins differ only in the side they face; events go to the creature's
// level, the enemy's to the current state):
// - A creature entering in this tower's goal category (4 on the left, 8 on the right) scores:
//   velocity 0, `hasReachedGoal`, its physics restored, "plinkplinkReachedATower" with the
//   sensor's name. One entering in the other bound category while moving outward is sent back
//   (velocity 0, an impulse toward the arena and up, the wrong-way arrow). Categories 1 and 2
//   are ignored on entry. An enemy entering in the arena phase (64) is thrown back likewise.
// - A creature leaving in category 1 toward the arena takes `plinkplink_arenaFilter` and has
//   jumped; an enemy leaving in category 16 toward the arena takes `jeebjeeb_arenaFilter` and
//   has jumped. Any creature leaving clears `hasJumpingPlinkPlink`, any enemy
//   `hasJumpingJeebjeeb`.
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
            Specs::MASK_WALLS_AND_JEEBS},
        leftTower_(leftTower) {
    setGroup(0);
  }

  void handleBeginContact(engine::PhysicsContact& contact) override;
  void handleEndContact(engine::PhysicsContact& contact) override;
  bool leftTower() const { return leftTower_; }
  // The window sensors' view: a grey quad (0x666666) as tall as the sensor and 15 px wider,
  // shifted 7.5 px toward the arena, the dark backdrop seen through the tower's window art.
  void addWindowBackdrop();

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
  bool leftTower_;
  void defineFixture(engine::FixtureDef& f) override {
    f.density = 1;
    f.friction = 0.6;
    f.restitution = 0.3;
    f.sensor = true;
  }
};
