#pragma once
// DrawBridge_Section: what the drawbridge's ten sections share (DrawBridge_DeckL, DrawBridge_DeckR,
// DrawBridge_Pillar): a display sprite made with its bridge and its section number (1 to 10),
// holding the section's life and breakages, knowing its own box fixture of the bridge's body.
// How damage, collapse and repair play out is the sections' own rule; until then the fields
// keep their start values.
#include "engine/display/DisplayObjectContainer.h"
#include "engine/physics/Physics.h"

class DrawBridge_Basic;

class DrawBridge_Section : public engine::Sprite {
 public:
  DrawBridge_Section(DrawBridge_Basic* bridge, int number)
      : drawBridge(bridge), sectionNumber(number) {
    name = "section" + std::to_string(number);
    touchable = false;
  }

  DrawBridge_Basic* const drawBridge;
  const int sectionNumber;

  // Damage by a weight (a body's mass, ten times it for a hard landing, 35 for a bomb).
  virtual void tremble(double weight) {}
  virtual void collapse() {}
  // Starts the repair of a collapsed section.
  virtual void restore() {}
  // Makes a standing section whole again.
  virtual void fullRepair() {}
  // Adds to life_max ("bridgeStrengthened").
  virtual void updateBridgeStrength(int bridgeStrength) {}
  void setFixture(engine::PhysicsFixture* f) { fixture = f; }

  bool hasCollapsed() const { return hasCollapsed_; }
  bool isRestoring() const { return isRestoring_; }

  int breakage_limit = 1;
  double life_max = 5;
  int breakage_counter = 1;
  double life_gauge = 5;
  engine::PhysicsFixture* fixture = nullptr;

 protected:
  bool hasCollapsed_ = false;
  bool isRestoring_ = false;
};
