#pragma once
// PlinkPlink: the application class. For now it is only the holder of the shared objects that
// the game's static operations (Unlockables::unlockElement, Utils::randomNumber, ...) reach;
// the start-up, login, asset loading and state changes join it later.
//
// Every member is set once at start-up by the app and replaced by tests (tests/support has
// fakes for the seams). Members left null are a set-up fault that the users log and survive.
#include <memory>
#include <string_view>

#include "engine/core/Events.h"
#include "engine/core/Random.h"
#include "engine/services/Backend.h"
#include "game/core/SaveGame.h"

// How achievements reach the platform's game service (PlayerServicesManager.unlockAchievement).
// `achievement` is the name of the game's achievement constant ("ACHIEVEMENT_FIRSTTUTPASSED",
// "ACHIEVEMENT_MAXLEVELREACHED", ...); the game service maps it to the platform's id.
class AchievementReporter {
 public:
  virtual ~AchievementReporter() = default;
  virtual void unlockAchievement(std::string_view achievement) = 0;
};

class PlinkPlink {
 public:
  // The player's saved record, loaded or made at start-up and held for the life of the app.
  static inline std::unique_ptr<SaveGame> saveGame;
  // The one seeded random source of the run (owned by the engine).
  static inline engine::Random* random = nullptr;
  // The cloud back-end: the record's queued save (SaveGame::save) and the flush.
  static inline engine::Backend* backend = nullptr;
  // Achievement reports (the game service).
  static inline AchievementReporter* achievementReporter = nullptr;
  // The current state, on which gameplay events are sent ("bridgeStrengthened", ...).
  static inline engine::EventDispatcher* currentState = nullptr;
};
