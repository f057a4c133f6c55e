#pragma once
// Item: a pickup (pool and object name "item", display group 5) carrying one item record into
// the arena: a sword, a shield, a power-up or a handicap. A static sensor circle of 25 px of
// the coin category, so only flying creatures (categories 4 and 8) meet it; placed with {x, y,
// itemObject, getCollectedImmediately}, and its x and y stay where it was placed.
//
// A standing item bursts into view, plays "item_appear" and cannot be collected for its first
// 1000 ms (`canDispose` false); a creature that has not scored collects it by touch. An item
// placed to be collected at once is collected as it is handed out, with no burst and no sound.
//
// Collection (getCollected): a power-up or handicap whose sub-type is listed in
// HUD_ItemEffectIcons::items_inEffect is refused: "goldReward" {onSpot} and the item goes.
// Otherwise the picture rises and fades with the item's name, "itemCollected" {itemType,
// itemSubType, icon, durationBar} lets the effect-icon row show it, the record joins the
// player's `unlocked_items` when absent (a copy of it: the store's list is never changed; a
// weapon's copy gains one spare), "itemAcquired" {itemObject, spotX, spotY} follows, and the
// effect starts.
//
// Effects (the record's effectName, from the table kEffects in Item.cpp): "instant" runs once
// at collection and ends there; "time" counts 60 update frames a unit (update runs only while
// the game plays, so holds stop it); any other durationType names a level event, and each such
// event with a creature as its datum runs the effect once and takes a unit. The item's duration
// bar shows the share left, 0.01 at the last unit and 0 once ended. deactivateEffect() ends the
// effect from anywhere (the last unit, or a cancel of the whole field): it sends
// "itemEffectFinished", takes one listing off items_inEffect and sets the kill flag (an instant
// item 1100 ms later, when its picture has faded). Calling it again on the same use sends
// "itemEffectFinished" (and, for a "time" item, "timeTypePowerUpCollected" false) again and
// changes nothing else.
//
// The item keeps its duration bar across uses and hands it (and each use's icon picture) to
// the row; what the row gives back returns to the item.
#include <memory>
#include <string>

#include "engine/core/Events.h"
#include "engine/display/DisplayKeeper.h"
#include "game/configs/Specs.h"
#include "game/elements/PooledActor.h"
#include "game/elements/Unlockable_Item.h"

class ActorLevel;
class HUD_ItemEffect_DurationBar;
namespace engine {
class Image;
class ParticleDisplay;
class TextField;
}  // namespace engine

class Item : public PooledActor {
 public:
  static constexpr double kRadius = 25;
  static constexpr double kSettleMs = 1000;
  static constexpr int kFramesPerUnit = 60;
  static constexpr double kInstantKillMs = 1100;
  // The largest side of an effect icon on the row (bigger pictures are scaled down to it).
  static constexpr float kIconSide = 44;

  explicit Item(ActorLevel& level);
  ~Item() override;

  // Prepares a use from the record the pool has just set.
  void initialize(const engine::Params& params) override;
  void onRecycle() override;
  void onDispose() override;
  void update(double timeDelta) override;
  void handleBeginContact(engine::PhysicsContact& contact) override;

  void getCollected();
  // Ends the effect (see above); also called on every item in use when the field is cleared.
  void deactivateEffect();
  // Runs the effect with an event's datum (the hearer of the event named by durationType).
  void resolveEffect(const engine::Event& e);

  // The effect operations, by the names the catalogue's effectName gives them.
  void returnAllBunntails(const engine::EventData& datum = {});
  void returnAllPurrpaws(const engine::EventData& datum = {});
  void repairBridge(const engine::EventData& datum = {});
  void earnGoldOnPlinkHit(const engine::EventData& datum = {});
  void saveAPlink(const engine::EventData& datum = {});
  void summonJeebjeebs(const engine::EventData& datum = {});
  void summonStorm(const engine::EventData& datum = {});
  // Whether an effect of that name exists (the catalogue is checked against it).
  static bool hasEffect(const std::string& effectName);

  std::shared_ptr<const Unlockable_Item> itemObject;
  bool getCollectedImmediately = false;
  bool canDispose = true;
  bool fireEffectOnCollision = false;
  bool shouldHandleEvent = false;
  int effect_totalDuration = 0;
  int effect_currentDuration = 0;
  int timeCounter = 0;

  // Views of the current use (null when the use has none).
  engine::Image* image() const { return image_; }
  engine::Image* itemGem() const { return itemGem_; }
  engine::TextField* itemName_alert() const { return itemName_alert_; }
  engine::Image* effectIcon() const { return effectIcon_; }
  HUD_ItemEffect_DurationBar* icon_durationBar() const;
  engine::ParticleDisplay* particle_emitter() const { return emitter_; }

 protected:
  bool takeProperty(std::string_view name, const engine::ParamValue& v) override {
    if (name == "getCollectedImmediately") {
      getCollectedImmediately = v.flag();
      return true;
    }
    if (name == "itemObject") {
      itemObject = v.record<Unlockable_Item>();
      return true;
    }
    return false;
  }

 private:
  // Holds the icon picture and the duration bar while no icon row does, and takes them back.
  struct Stash : engine::DisplayKeeper {
    std::unique_ptr<engine::Sprite> box;
    void takeBack(std::unique_ptr<engine::DisplayObject> o) override;
  };
  void runEffect(const engine::EventData& datum);
  void decreaseDurationBar_byCounter();
  void decreaseDurationBar_byTime();
  void takeUnit();
  void acquire();
  void burst(bool radial, double seconds);
  void popIn();
  void dropPicture();
  void dropIcon();
  void makeBar();
  const std::string& durationType() const;
  void dispatch(const char* event, engine::EventData data = {});

  ActorLevel& level_;
  Stash stash_;
  engine::Image* image_ = nullptr;
  engine::Image* itemGem_ = nullptr;
  engine::TextField* itemName_alert_ = nullptr;
  engine::Image* effectIcon_ = nullptr;
  bool holdsIcon_ = false;  // the item has not let go of this use's icon yet
  engine::LifeWatch iconWatch_;
  HUD_ItemEffect_DurationBar* bar_ = nullptr;
  engine::LifeWatch barWatch_;
  std::unique_ptr<engine::ParticleDisplay> emitterOwned_;  // while in no layer
  engine::ParticleDisplay* emitter_ = nullptr;
  uint64_t emitterListener_ = 0;
};
