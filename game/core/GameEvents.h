#pragma once
// GameEvents: the one vocabulary of the gameplay events sent on the play state (the current
// state during a run), and the records some of them carry. Every sender sends on the level,
// every hearer listens on the level; nothing else carries these names.
//
// Delivery (engine::EventDispatcher): synchronous; hearers in registration order; an event sent
// from a hearer is delivered completely before the outer one goes on; a duplicate registration
// of the same handler is ignored. A record is handed to every hearer as the same object.
//
// Data by event (a record type below, a number, a text, an actor, or none):
//   plinkplinkReachedATower  text: the sensor's name
//   plinkplinkFlew, levelUp, goldCollected, gameOver, itemEffectFinished, summonJeebjeebs,
//   aBunntailJumped, aPurrpawJumped, newBunntailRequested, newPurrpawRequested,
//   returnAllBunntails, returnAllPurrpaws, trumpetsPlayed, tutorial_finished,
//   interstitial_closed, interstitial_failed, gameplayResumed, levelComplete,
//   newWeaponEquipped_ + charSubType                                        none
//   xpEarned             XpEarned          goldReward           GoldReward
//   plinkplinkBoosted    PlinkplinkBoosted jeebjeebAttacked     JeebjeebAttacked
//   itemAcquired         ItemAcquired      itemCollected        ItemCollected
//   timeTypePowerUpCollected               TimeTypePowerUp
//   swordsClashed, stubbed, poofed, itemCorrupted, plinkCaughtInStorm   Spot {x, y}
//   bridgeStrengthened   number 1          quake                number: frames of shake
//   repairBridge         number (10, 20, 30) or text ("fullRestore", "20")
//   callStorm            number: x         bonusLevelTriggered  text: the bonus type
//   jeebjeebKilled       actor: the Jeebjeeb_Basic
//   plinkplinkFell       actor: the Plinkplink_Basic
#include <memory>
#include <string>
#include <variant>

namespace engine {
class DisplayObject;
class Object;
}  // namespace engine
class Unlockable_Item;

namespace GameEvents {

// Goals, score and progress.
inline constexpr const char* plinkplinkReachedATower = "plinkplinkReachedATower";
inline constexpr const char* plinkplinkFlew = "plinkplinkFlew";
inline constexpr const char* xpEarned = "xpEarned";
inline constexpr const char* levelUp = "levelUp";
inline constexpr const char* bridgeStrengthened = "bridgeStrengthened";
inline constexpr const char* goldReward = "goldReward";
inline constexpr const char* goldCollected = "goldCollected";
inline constexpr const char* gameOver = "gameOver";
inline constexpr const char* jeebjeebKilled = "jeebjeebKilled";
inline constexpr const char* repairBridge = "repairBridge";

// Knights and rows.
inline constexpr const char* plinkplinkBoosted = "plinkplinkBoosted";
inline constexpr const char* jeebjeebAttacked = "jeebjeebAttacked";
inline constexpr const char* aBunntailJumped = "aBunntailJumped";
inline constexpr const char* aPurrpawJumped = "aPurrpawJumped";
inline constexpr const char* newBunntailRequested = "newBunntailRequested";
inline constexpr const char* newPurrpawRequested = "newPurrpawRequested";
inline constexpr const char* returnAllBunntails = "returnAllBunntails";
inline constexpr const char* returnAllPurrpaws = "returnAllPurrpaws";
// Followed by the knight's charSubType.
inline constexpr const char* newWeaponEquipped_ = "newWeaponEquipped_";
inline constexpr const char* trumpetsPlayed = "trumpetsPlayed";

// Items and storm.
inline constexpr const char* itemAcquired = "itemAcquired";
inline constexpr const char* itemCollected = "itemCollected";
inline constexpr const char* itemEffectFinished = "itemEffectFinished";
inline constexpr const char* timeTypePowerUpCollected = "timeTypePowerUpCollected";
inline constexpr const char* plinkplinkFell = "plinkplinkFell";
inline constexpr const char* callStorm = "callStorm";
inline constexpr const char* summonJeebjeebs = "summonJeebjeebs";
inline constexpr const char* itemCorrupted = "itemCorrupted";
inline constexpr const char* plinkCaughtInStorm = "plinkCaughtInStorm";

// Effects.
inline constexpr const char* swordsClashed = "swordsClashed";
inline constexpr const char* stubbed = "stubbed";
inline constexpr const char* quake = "quake";
inline constexpr const char* poofed = "poofed";

// Flow and screens.
inline constexpr const char* bonusLevelTriggered = "bonusLevelTriggered";
inline constexpr const char* tutorial_finished = "tutorial_finished";
// A full-screen ad closed (sent on the play state by AdsManager).
inline constexpr const char* interstitial_closed = "interstitial_closed";
// Loading a full-screen ad failed outside game over (sent on the play state).
inline constexpr const char* interstitial_failed = "interstitial_failed";
inline constexpr const char* gameplayResumed = "gameplayResumed";
inline constexpr const char* levelComplete = "levelComplete";

// The source of an "xpEarned": a tower sensor's name or the text "bonusLevel" (a text), or the
// actor concerned (a creature or an enemy).
using XpSource = std::variant<std::string, engine::Object*>;

struct XpEarned {
  int amount = 0;
  XpSource source;
};

// `location`: a tower spot ("towerL_roof", ...), a spot + "_bonus", "all" or "onSpot" (then
// at spotX, spotY).
struct GoldReward {
  std::string location;
  double spotX = 0;
  double spotY = 0;
};

struct PlinkplinkBoosted {
  double spotX = 0;
  double spotY = 0;
  engine::Object* booster = nullptr;
};

struct JeebjeebAttacked {
  engine::Object* jeebjeeb = nullptr;
  double spotX = 0;
  double spotY = 0;
  engine::Object* attacker = nullptr;
};

struct ItemAcquired {
  std::shared_ptr<const Unlockable_Item> itemObject;
  double spotX = 0;
  double spotY = 0;
};

struct ItemCollected {
  std::string itemType;
  std::string itemSubType;
  engine::DisplayObject* icon = nullptr;
  engine::DisplayObject* durationBar = nullptr;
};

struct TimeTypePowerUp {
  std::string propertyName;
  bool propertyValue = false;
};

// Where an effect is drawn (stage pixels).
struct Spot {
  double x = 0;
  double y = 0;
};

}  // namespace GameEvents
