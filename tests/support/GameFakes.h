#pragma once
// Fakes for the game's seams (PlinkPlink's static members): a saver that records each queued
// save as its stored text, an achievement reporter that records each report, a current state
// that records every event it is sent, and a fresh saved record and random source.
// GameSeams installs them for its lifetime and clears PlinkPlink again afterwards.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Events.h"
#include "engine/core/Random.h"
#include "game/core/PlinkPlink.h"
#include "game/core/SaveGameCodec.h"

struct FakeSaver : SaveGameSaver {
  std::vector<std::string> saved;  // each queued save, as stored text
  void queueSave(const SaveGame& record) override {
    saved.push_back(SaveGameCodec::encode(record));
  }
};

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
  FakeSaver saver;
  FakeAchievements achievements;
  RecordingState state;
  engine::Random random{1};

  explicit GameSeams(uint64_t seed = 1) : random(seed) {
    PlinkPlink::saveGame = std::make_unique<SaveGame>();
    PlinkPlink::random = &random;
    PlinkPlink::saveGameSaver = &saver;
    PlinkPlink::achievementReporter = &achievements;
    PlinkPlink::currentState = &state;
  }
  ~GameSeams() {
    PlinkPlink::saveGame.reset();
    PlinkPlink::random = nullptr;
    PlinkPlink::saveGameSaver = nullptr;
    PlinkPlink::achievementReporter = nullptr;
    PlinkPlink::currentState = nullptr;
  }
  GameSeams(const GameSeams&) = delete;
  GameSeams& operator=(const GameSeams&) = delete;

  SaveGame& save() { return *PlinkPlink::saveGame; }
};
