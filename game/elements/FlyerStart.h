#pragma once
// FlyerStart: what the creature and the enemy share about setting out from a tower.
//
// flyerBody: their one body, a dynamic circle of `radius` px with fixed rotation, density 1, no
// friction and restitution 0.3, made off (the walk-in comes first), in the given phase.
//
// drawTowerStart: how a flyer placed on a tower spot sets out. From a right-tower spot
// (x > W - 100) it faces "left", its first jump's angle is 210 to 250 degrees (up and to the
// left) and its picture walks in from 100 px out; from anywhere else it faces "right", with -70
// to -30 degrees and -100 px (a spot off the towers is logged with `who`). The first jump's
// gauge is 0.5 to 1.0, plus 0 to 1.0 on a roof spot (y < 100). The draws from the run's random
// source come in this order: the angle, the gauge, the roof's extra.
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsObject.h"
#include "game/configs/Specs.h"
#include "game/configs/Utils.h"

inline engine::BodyDef flyerBody(double radius, int32_t category, int32_t mask,
                                 engine::PhysicsObject* owner) {
  engine::BodyDef def;
  def.type = engine::BodyType::Dynamic;
  def.fixedRotation = true;
  def.enabled = false;
  engine::FixtureDef f;
  f.shape = engine::FixtureDef::Shape::Circle;
  f.radius = radius;
  f.density = 1;
  f.friction = 0;
  f.restitution = 0.3;
  f.category = uint16_t(category);
  f.mask = uint16_t(mask);
  f.userData = owner;
  def.fixtures.push_back(f);
  return def;
}

struct TowerStart {
  std::string facing;
  double angle = 0;      // degrees
  double walkStart = 0;  // px, the picture's start relative to the body
  double gauge = 0;
};

inline TowerStart drawTowerStart(double x, double y, const char* who) {
  TowerStart s;
  if (x > Specs::base_screenWidth - 100) {
    s.facing = "left";
    s.angle = Utils::randomNumber(300, 340) - 90;
    s.walkStart = 100;
  } else {
    if (x >= 100) engine::log(who, " PLACED OFF THE TOWERS at x ", x, ": it sets out to the right");
    s.facing = "right";
    s.angle = Utils::randomNumber(20, 60) - 90;
    s.walkStart = -100;
  }
  s.gauge = Utils::randomNumber(50, 100) / 100.0;
  if (y < 100) s.gauge += Utils::randomNumber(0, 100) / 100.0;
  return s;
}
