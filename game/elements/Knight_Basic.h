#pragma once
// Knight_Basic: what the two knight kinds share (Bunntail_Basic, Purrpaw_Basic). A knight has no
// physics body: made by its row, it stands there through its in-row view; `jump` sends it up
// through its flight view (`inState_sprite`), testing every step of the 0.5 s rise against the
// creatures, enemies and chests it meets from below; it strikes the first, then falls 1 s to the
// stage's bottom edge and waits there, transparent, until returnToRow.
//
// Promises:
// - A strike needs the knight's top one step earlier at or below the target's bottom of the
//   frame before; a creature or enemy that overlaps decides its scan either way. One strike per
//   jump: creature before enemy before chest.
// - Struck creatures get the knight's boost (their special jump, or the sword's and shield's
//   launch outside bonus levels); enemies are killed (a falling one above 8 m/s at full
//   strength, or any with a critical sword outside bonus levels) or knocked away; chests break.
// - The equip binding subscribes the weapons' handlers by their catalogue names (never twice)
//   and sets the weapons' flags; every handler acts only on this knight's own strike and never
//   in a bonus level.
// - The skeleton's slots show the record's skin, sword and shield; missing records or textures
//   are logged and show the basic look.
#include <memory>
#include <string>
#include <vector>

#include "engine/framework/GameObject.h"
#include "engine/render/Geometry.h"
#include "game/elements/Unlockable_Character.h"
#include "game/elements/Unlockable_Item.h"

namespace engine {
class ArmatureDisplay;
class Quad;
class Tween;
struct Event;
}  // namespace engine

class Knight_Basic;
class Knight_InRow;
class Knight_InState;
class Plinkplink_Basic;
class World1_InfiniteLevel;

// What tells the two kinds apart.
struct KnightKind {
  const char* objectName;  // "bunntail"
  const char* animPrefix;  // "b_"
  double boostAngle;
  const char* jumpedEvent;
  const char* boostedExpression;
  const char* texturePrefix;  // "elements_bunntail_"
  const char* basicSword;
  const char* basicShield;
  const char* basicShieldTexture;
  const char* sideHandler;  // the side-bound shield's handler name
  const char* sideFacing;   // the facing that handler launches
  int sideCategory;
  const char* mirrorLog;
  const char* sideLog;
  bool backSlots;  // "head_back" and "ears_back"
  const char* items[8];
  const char* inRowName;
  const char* inStateName;
};

class Knight_Basic : public engine::GameObject {
 public:
  Knight_Basic(const KnightKind& kind, std::shared_ptr<Unlockable_Character> type,
               World1_InfiniteLevel* level);
  ~Knight_Basic() override;

  void initialize(const engine::Params& params) override;

  const KnightKind& kind() const { return kind_; }
  const std::shared_ptr<Unlockable_Character>& type() const { return type_; }
  // Launch at strength g (0 < g <= 1) from x, rowY being the row's reference line.
  void jump(double gaugeValue, double touchPosX, double rowY);
  void returnToRow();
  void updateEquipDisplay();
  // Takes this knight's handler for `weapon`'s effect off the level's events, when the effect
  // is a handler and it is registered there (a flag effect has none). Answers whether it did.
  bool unbindEffect(const Unlockable_Item& weapon);
  void equipBonusLevelWeapons();
  void deEquipBonusLevelWeapons();

  Knight_InRow* inRow_sprite() const { return inRow_; }
  Knight_InState* inState_sprite() const { return inState_; }
  engine::ArmatureDisplay* db_image() const { return db_image_; }

  // Effect handlers, reached by the catalogue's names.
  void normalAttack(const engine::Event& e);
  void makeItemAppear(const engine::Event& e);
  void getGoldFromJeebHit(const engine::Event& e);
  void cancelStormCloud(const engine::Event& e);
  void normalPlinkJump(const engine::Event& e);
  void getGoldFromPlinkHit(const engine::Event& e);
  void bounceAllPlinks(const engine::Event& e);
  void bounceRightBoundPlinks(const engine::Event& e);
  void bounceLeftBoundPlinks(const engine::Event& e);
  void MakeGoldAppear(const engine::Event& e);

  // Plays on the knight's skeleton (nothing without its art).
  void playAnimation(const std::string& name, int playTimes = -1);
  void stopAt(const std::string& name, double frame);
  // The texture a slot was last given ("" when it shows nothing).
  std::string slotTexture(const std::string& slot) const;

  const double boost_angle;
  double jump_gauge = 0;
  bool isAway = false;
  bool canTeachToFly = false;
  bool isCriticalHitter = false;
  bool isStraightHitter = false;
  double returnTime_counter = 0;
  double spawnRate = 1;
  std::vector<double> recordedYs_array;
  engine::Rect rectangle_helper;

 private:
  using Handler = void (Knight_Basic::*)(const engine::Event&);
  Handler handlerNamed(const std::string& name) const;
  bool* flagNamed(const std::string& name);
  void onNewEquip();
  void bindWeapon(const std::string& subType, bool sword);
  void setSlot(const char* slot, const std::string& texture);
  void showWeapons(bool basic);
  void onRiseUpdate();
  void hitTest();
  void strikeCommon(double targetBottomY);
  void strikePlink(Plinkplink_Basic& p);
  void fall();
  void onSound(const engine::Event& e);
  // The handlers act on this knight's own strike, outside bonus levels.
  bool mine(const engine::Event& e, bool attack) const;
  void bounce(int categoryA, int categoryB);
  void sendGold(double x, double y);

  const KnightKind& kind_;
  std::shared_ptr<Unlockable_Character> type_;
  World1_InfiniteLevel* level_;
  engine::ArmatureDisplay* db_image_ = nullptr;
  Knight_InRow* inRow_ = nullptr;
  std::unique_ptr<Knight_InRow> inRowOwned_;
  Knight_InState* inState_ = nullptr;
  bool rising_ = false;

  friend class Knight_InRow;
  friend class Knight_InState;

 public:
  // The row takes the in-row view once (the view is its child from then on).
  std::unique_ptr<Knight_InRow> takeInRowView() { return std::move(inRowOwned_); }
};
