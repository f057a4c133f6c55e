#pragma once
// TowerL_Window: the goal sensor in the window of the left tower (a TowerGoalSensor). A creature
// bound for this tower scores here; the goal, turn-back and set-out rules are the sensor's own.
#include "game/elements/TowerGoalSensor.h"

class TowerL_Window : public TowerGoalSensor {
 public:
  TowerL_Window(engine::PhysicsWorld& world, std::string name, double width, double height,
                double centreX, double centreY)
      : TowerGoalSensor(world, std::move(name), width, height, centreX, centreY, true) {
    addWindowBackdrop();
  }
};
