#pragma once
// ItemChest: a chest that sinks from above the arena toward the pit (pool and object name
// "itemChest", display group 3), placed with {chestType: "golden" for the golden picture, any
// other value the normal one}; it chooses its own start: x from 180 to W - 180, y -100. A
// kinematic 60 x 80 box sinking at 1 m/s (1 px a physics step), never moved by what it meets.
//
// Phases by the fixture's filter: entering (inert 512/512, half transparent) until its y passes
// 30; then active (2048/332: creatures, enemies and the knights' strike test meet it) until it
// breaks or its bottom edge sinks below the pit's lower edge (sunk, inert again); below the
// stage it sets its kill flag. A creature that touches it bounces off. An enemy that touches it
// first corrupts it ("swordsClashed" and "itemCorrupted" at the enemy, the enemy plays
// "j_jump_sword") and breaks it; a knight breaks it from below (breakChest).
//
// Breaking shows the broken picture, shakes the brick, bursts debris, fades out and kills the
// chest about 1.2 s later; on the spot it draws one record from a table (kCorruptedTable,
// kGoldenTable or kNormalTable in ItemChest.cpp: entries stand as often as their weight) and places
// an item there to be collected at once. The golden table draws from the store's list, the other
// two from the player's own items; a key missing from its source is skipped with a log line, and a
// table with no key present places nothing and says so.
//
// Pool life: disposal makes the body static; each use makes it kinematic again and sets the
// sinking speed.
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/render/Geometry.h"
#include "game/configs/Specs.h"
#include "game/elements/PooledActor.h"

class Jeebjeeb_Basic;
class Unlockable_Item;
class World1_InfiniteLevel;
namespace engine {
class Image;
class ParticleDisplay;
}  // namespace engine

class ItemChest : public PooledActor {
 public:
  static constexpr double kWidth = 60;
  static constexpr double kHeight = 80;
  static constexpr double kSinkSpeed = 1;  // m/s
  static constexpr double kKillFadeMs = 1000;

  // One entry of a draw table: a key and how often it stands in the table.
  struct Entry {
    const char* key;
    int count;
  };
  enum class Table { normal, golden, corrupted };
  // The table's entries, each key once with its weight.
  static std::span<const Entry> entries(Table t);
  // The table as drawn from: each key repeated by its weight.
  static std::vector<std::string> table(Table t);

  explicit ItemChest(World1_InfiniteLevel& level);
  ~ItemChest() override;

  void onRecycle() override;
  void onDispose() override;
  void update(double timeDelta) override;
  void handleBeginContact(engine::PhysicsContact& contact) override;

  // Breaks the chest where it is and places its item.
  void breakChest();
  // Draws a record from `t` (see above); null when the table's sources hold none of its keys.
  static std::shared_ptr<const Unlockable_Item> draw(Table t);

  // "golden" while the golden picture shows, "normal" while the normal one does, else "".
  std::string chestType() const;
  void setChestType(const std::string& type);

  bool isDisposed = true;
  bool isBroken = false;
  bool isCorrupt = false;
  engine::Quad* referenceShape = nullptr;
  engine::Rect rectangle_helper;
  // The bottom edge one update earlier.
  double previousBottomY = 0;

  engine::Image* currentChestImage() const { return current_; }
  engine::Image* brick_platform() const { return brick_; }
  engine::ParticleDisplay* particle_emitter() const { return emitter_; }

 protected:
  bool takeProperty(std::string_view name, const engine::ParamValue& v) override {
    if (name != "chestType") return false;
    setChestType(v.text());
    return true;
  }

 private:
  enum Picture { kNormal, kGolden, kNormalBroken, kGoldenBroken, kCorruptedBroken, kPictures };
  void show(Picture p, int index);
  void setActive(bool active);
  void idleBounce();
  void corrupt(Jeebjeeb_Basic& jeeb);
  void fadeOut();
  double pitLowerEdge();

  World1_InfiniteLevel& level_;
  std::unique_ptr<engine::Image> owned_[kPictures];
  engine::Image* pictures_[kPictures] = {};
  engine::Image* current_ = nullptr;
  Picture shown_ = kNormal;
  engine::Image* brick_ = nullptr;
  engine::ParticleDisplay* emitter_ = nullptr;
  double recordedYs_[2] = {0, 0};
  int recorded_ = 0;
};
