#pragma once
// DrawBridge_Section: what the drawbridge's ten sections share (DrawBridge_DeckL, DrawBridge_DeckR,
// DrawBridge_Pillar): a display sprite made with its bridge and its section number (1 to 10),
// holding the section's life and breakages, knowing its own box fixture of the bridge's body.
//
// Promises:
// - tremble(weight) costs life; life at or below 0 costs one breakage and refills the life (the
//   excess is lost). No breakage left collapses the section; otherwise it trembles and shows
//   crack2 (one left) or crack1 (two left). A collapsed section (also while under repair)
//   ignores trembles.
// - collapse(): collapsed at once; the fixture turns into a sensor 10 ms later (a timer that
//   dies with the bridge); the bridge's floating check runs at once; "quake" 10 goes out; a deck
//   shows crack3 on both bricks, a pillar keeps its display.
// - restore() plays "repair"; when it completes the section is whole, solid and uncracked. A
//   section without its skeleton (missing art, logged) is whole again at once.
// - Every sound is panned by the section's stage x.
#include <string>

#include "engine/core/Lifetime.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/physics/Physics.h"

namespace engine {
class ArmatureDisplay;
class WorldClock;
struct Event;
}  // namespace engine

class DrawBridge_Basic;

class DrawBridge_Section : public engine::Sprite {
 public:
  // What tells the kinds apart: the skeleton, the damage slots, the strength threshold, the
  // sound events and whether a collapse shows crack3.
  struct Kind {
    const char* skeleton;
    const char* slots[2];  // second null for the pillar
    int crackDisplays;     // cracks per slot: 3 for decks, 2 for the pillar
    double secondBreakageAbove;
    bool isDeck;
  };

  DrawBridge_Section(DrawBridge_Basic* bridge, int number, const Kind& kind);
  ~DrawBridge_Section() override;

  DrawBridge_Basic* const drawBridge;
  const int sectionNumber;

  // Damage by a weight (a body's mass, ten times it for a hard landing, 35 for a bomb).
  void tremble(double weight);
  void collapse();
  // Starts the repair of a collapsed section (restarts one already running).
  void restore();
  // Makes a standing section whole again.
  void fullRepair();
  // Adds to life_max ("bridgeStrengthened").
  void updateBridgeStrength(int bridgeStrength);
  void setFixture(engine::PhysicsFixture* f) { fixture = f; }
  // Puts the section's skeleton on the clock that animates the level.
  void attachClock(engine::WorldClock& clock);

  bool hasCollapsed() const { return hasCollapsed_; }
  bool isRestoring() const { return isRestoring_; }
  bool isDeck() const { return kind_.isDeck; }
  // The display a damage slot shows now ("deckL_brickL_crack2", ...; empty without art).
  std::string shownDisplay(int slot = 0) const;

  int breakage_limit = 1;
  double life_max = 5;
  int breakage_counter = 1;
  double life_gauge = 5;
  engine::PhysicsFixture* fixture = nullptr;

 private:
  // 0 shows the base displays, 1 to 3 the cracks.
  void showCrack(int crack);
  void play(const char* animation);
  void handleSound(const engine::Event& e);
  void onRepairComplete(const engine::Event& e);
  void reset();
  void playSound(const char* id, double volume = -1);
  double stageX() const;
  std::string displayName(int slot, int crack) const;

  const Kind& kind_;
  bool hasCollapsed_ = false;
  bool isRestoring_ = false;
  bool listeningForRepair_ = false;
  engine::ArmatureDisplay* db_image_ = nullptr;
  // The sections live and die with their bridge, and the bridge with its level.
  engine::Lifetime life_;
};
