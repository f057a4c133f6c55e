#pragma once
// Fakes for the game's seams (PlinkPlink's static members): the scriptable back-end, which
// keeps every queued save, an achievement reporter that records each report, a current state
// that records every event it is sent, and a fresh saved record and random source.
// GameSeams installs them for its lifetime and clears PlinkPlink again afterwards.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Events.h"
#include "engine/core/Random.h"
#include "engine/core/Timers.h"
#include "engine/services/FakeBackend.h"
#include "game/core/PlinkPlink.h"
#include "game/core/SaveGameCodec.h"

struct FakeAchievements : AchievementReporter {
  std::vector<std::string> reported;
  void unlockAchievement(std::string_view achievement) override {
    reported.emplace_back(achievement);
  }
};

// A state that records the events sent on it. Extra hearers can be added as usual.
struct RecordingState : engine::EventDispatcher, engine::Object {
  std::vector<engine::Event> events;
  void record(const engine::Event& e) { events.push_back(e); }
  void listenTo(std::string_view type) { addEventListener(type, this, &RecordingState::record); }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const engine::Event& e : events) out.push_back(e.type);
    return out;
  }
};

struct GameSeams {
  engine::TimerService timers;
  std::vector<std::function<void()>> answers;  // the back-end's answers, not yet run
  engine::FakeBackend backend{
      [this](std::function<void()> fn) { answers.push_back(std::move(fn)); }, timers};
  FakeAchievements achievements;
  RecordingState state;
  engine::Random random{1};

  explicit GameSeams(uint64_t seed = 1) : random(seed) {
    PlinkPlink::saveGame = std::make_unique<SaveGame>();
    PlinkPlink::saveGame->setId(backend.currentPlayer().id + SaveGame::ID_SUFFIX);
    PlinkPlink::random = &random;
    PlinkPlink::backend = &backend;
    PlinkPlink::achievementReporter = &achievements;
    PlinkPlink::currentState = &state;
  }
  ~GameSeams() {
    PlinkPlink::saveGame.reset();
    PlinkPlink::random = nullptr;
    PlinkPlink::backend = nullptr;
    PlinkPlink::achievementReporter = nullptr;
    PlinkPlink::currentState = nullptr;
  }
  GameSeams(const GameSeams&) = delete;
  GameSeams& operator=(const GameSeams&) = delete;

  SaveGame& save() { return *PlinkPlink::saveGame; }
  // Each queued save of the saved record, as stored text.
  std::vector<std::string> savedRecords() const {
    std::vector<std::string> out;
    for (const engine::StoredEntity& e : backend.saves())
      if (e.type == SaveGame::ENTITY_TYPE) out.push_back(e.data.dump());
    return out;
  }
};
