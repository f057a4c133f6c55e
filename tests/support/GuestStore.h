#pragma once
// The guest's saved record in a data folder's SQLite back-end, as scenario runs of the program
// find it before they start and leave it when they end.
#include <filesystem>
#include <optional>

#include "engine/services/SqliteBackend.h"
#include "game/core/SaveGame.h"
#include "game/core/SaveGameCodec.h"

// Leaves `record` in the back-end for the guest, as an earlier run would have.
inline void storeGuestRecord(const std::filesystem::path& dataDir, const SaveGame& record) {
  engine::TimerService timers;
  engine::Settings settings;
  engine::SqliteBackend store(
      dataDir.string(), settings, [](std::function<void()> fn) { fn(); }, timers);
  store.queueSave(SaveGame::ENTITY_TYPE, store.currentPlayer().id + SaveGame::ID_SUFFIX,
                  SaveGameCodec::toJson(record));
  store.flush();
}

// The guest's stored record, or none.
inline std::optional<engine::StoredEntity> loadGuestRecord(const std::filesystem::path& dataDir) {
  engine::TimerService timers;
  engine::Settings settings;
  engine::SqliteBackend store(
      dataDir.string(), settings, [](std::function<void()> fn) { fn(); }, timers);
  std::optional<engine::StoredEntity> found;
  store.load(
      SaveGame::ENTITY_TYPE, store.currentPlayer().id + SaveGame::ID_SUFFIX,
      [&](const engine::StoredEntity& e) { found = e; }, [](const engine::LoadError&) {});
  return found;
}
