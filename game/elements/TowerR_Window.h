#pragma once
// TowerR_Window: the goal sensor in the window of the right tower (a TowerGoalSensor). A creature
// bound for this tower scores here; the goal, turn-back and set-out rules are the sensor's own.
#include "game/elements/TowerGoalSensor.h"

class TowerR_Window : public TowerGoalSensor {
 public:
  TowerR_Window(engine::PhysicsWorld& world, std::string name, double width, double height,
                double centreX, double centreY)
      : TowerGoalSensor(world, std::move(name), width, height, centreX, centreY, false) {
    addWindowBackdrop();
  }
};
