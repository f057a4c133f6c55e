#pragma once
// LaunchRow: what the two launch rows share (Row_Bunntails above the row line, Row_Purrpaws below
// it). A row holds its knights in up to 14 slots across the arena (centred as a group), fills
// itself from the saved map when a game mode starts, adds one knight on request, and turns the
// player's touch into a launch: the touch picks the nearest standing knight, the knight follows
// the finger sideways (kept 122.5 px inside each edge) while the pull below the reference line
// charges it, and the release launches it with strength min(pull, 100) / 100 or, at a pull of 0
// or less, cancels and lets it slide back.
//
// Promises:
// - The pick keeps the earliest knight of the standing list on a tie; a knight still fading in
//   is picked only when it is first.
// - arrangeRow waits while a finger is down; slots follow creation order.
// - "poofed" {x, y} at a pick, a launch and a fade-in; the spring gauge follows the knight.
#include <set>
#include <string>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Quad.h"
#include "game/core/RecordMap.h"
#include "game/elements/Unlockable_Character.h"

namespace engine {
struct Event;
}
class Knight_Basic;
class Knight_InRow;
class HUD_SpringGauge;
class SaveGame;
class World1_InfiniteLevel;

struct RowKind {
  const char* quadName;  // also the holder object's name
  bool above;            // the band above the row line (pivot on its bottom edge)
  const char* animPrefix;
  RecordMap<Unlockable_Character> SaveGame::*saved;
  const char* requestEvent;
  const char* consoleCommand;
};

// What a returning knight asks of the row it stands in (its in-row view's parent).
class KnightRow {
 public:
  virtual ~KnightRow() = default;
  // Puts the knight back among the standing ones at `index` (past the end: appended).
  virtual void insertStanding(Knight_Basic* knight, int index) = 0;
  virtual void arrangeRow(bool isStart = false) = 0;
};

template <class K>
class LaunchRow : public engine::Sprite, public KnightRow {
 public:
  LaunchRow(const RowKind& kind, World1_InfiniteLevel* level);
  ~LaunchRow() override;

  // Creates and places the first knights of a game mode (clamped to the map and to 14).
  void fill(int count);
  // The first record of the saved map without its knight joins the row.
  void activateOne();
  void arrangeRow(bool isStart = false) override;
  void insertStanding(Knight_Basic* knight, int index) override;
  void onTrumpetsPlayed();

  // The stage y of the knights' centres: the reference line of the pull.
  double referenceY() const;
  double rowLineY() const;
  double slotX(int i, int n) const;

  engine::Quad* reference_quad = nullptr;
  K* nearest = nullptr;
  HUD_SpringGauge* springGauge = nullptr;
  double halfWidth = 22.5;
  double left_xLimit = 122.5;
  double right_xLimit = 0;
  static constexpr double tower_width = 100;
  static constexpr int max_ammo = 14;
  double max_row_width = 0;
  double spot_width = 0;
  bool isOnTouch = false;
  bool trumpetsHeard = false;
  std::vector<K*> standing;
  std::vector<K*> all;
  // The count the last fill asked for (-1: none yet).
  int requested = -1;

 protected:
  void onAddedToStage();
  void onTouch(const engine::Event& e);
  K* makeKnight(std::shared_ptr<Unlockable_Character> record);
  void charge(K* k, double pull);
  void playIdle(K* k, bool danceOnly);
  void onSlideComplete(K* k, const engine::Event& e);

  const RowKind& kind_;
  World1_InfiniteLevel* level_;
  std::set<Knight_InRow*> fading_;
  std::set<K*> waitingForSlideEnd_;
  engine::Lifetime life_;
};
