#pragma once
// Backend: the cloud back-end that the player's saved record lives in.
//
// Owns: nothing of the game's; it keeps entities (a type, an id and a JSON stored form), the
// mapping from platform player ids to its own stable player ids, a durable local queue of saves
// and a cached copy of each entity.
//
// Promises:
// - Answers (login, load) never run inside the call that asked for them: they are handed to
//   the answer poster and run on the main thread on a later frame, as a remote back-end's do;
//   none arrives once the back-end is gone.
// - queueSave() serialises the whole entity at the call and replaces any pending copy of the
//   same entity (type and id); flush() sends every pending copy. Both are durable when they
//   return; neither has an answer.
// - The cached copy of an entity is the newest version queued or loaded.
// - While unreachable, a load answers an error other than 404 with the cached copy (which may
//   be absent) and a flush keeps the queue for later.
// - One-shot timeouts run through the engine's timers (setTimeout below).
//
// Implementations: SqliteBackend (the desktop's, a database in the data folder) and
// FakeBackend (scriptable, for tests). Neither logs the game id or key. Wired to the engine:
//   SqliteBackend backend(engine.dataDir(), engine.settings(),
//                         [&engine](std::function<void()> fn) { engine.post(std::move(fn)); },
//                         engine.timers());
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Lifetime.h"
#include "engine/core/Settings.h"
#include "engine/core/Timers.h"
#include "engine/services/Answers.h"
#include "engine/services/BackendEntity.h"

namespace engine {

// A player of the back-end. `id` is the back-end's own id, stable across runs.
struct BackendPlayer {
  std::string id;
  // The platform player id it was logged in with; empty for the guest.
  std::string externalId;
  bool guest() const { return externalId.empty(); }
};

// One entity as the back-end keeps it. `data` is its stored form, always a JSON object whose
// keys keep their order. `updated` is the back-end's save counter for it (not a clock): a
// higher value is a newer version.
struct StoredEntity {
  std::string type;
  std::string id;
  nlohmann::ordered_json data = nlohmann::ordered_json::object();
  int64_t updated = 0;
};

// The error answer of a load.
struct LoadError {
  std::string message;
  // Backend::kNotFound when the back-end has no such entity; another code otherwise.
  int status = 0;
  // The back-end's cached copy of the entity, when it has one.
  std::optional<StoredEntity> cached;
};

// The game's id and key for start(), from the settings "backendGameId" and "backendGameKey"
// (16 letters and digits each; empty when not set). Secrets: pass them through redact().
struct BackendKeys {
  std::string gameId;
  std::string gameKey;
  static BackendKeys fromSettings(const Settings& settings);
};

class Backend {
 public:
  // Hands an answer to the engine, which runs it on the main thread on a later frame.
  using AnswerPoster = engine::AnswerPoster;
  using OnPlayer = std::function<void(const BackendPlayer&)>;
  using OnMessage = std::function<void(const std::string&)>;
  using OnEntity = std::function<void(const StoredEntity&)>;
  using OnLoadError = std::function<void(const LoadError&)>;

  static constexpr int kNotFound = 404;
  // A stored copy that cannot be read back.
  static constexpr int kDamaged = 500;
  static constexpr int kUnreachable = 503;

  Backend(AnswerPoster poster, TimerService& timers)
      : answers_(std::move(poster)), timers_(timers) {}
  virtual ~Backend() = default;
  Backend(const Backend&) = delete;
  Backend& operator=(const Backend&) = delete;

  // Starts the back-end for the game. The id and the key are secrets: never logged.
  virtual void start(std::string_view gameId, std::string_view gameKey,
                     std::string_view version) = 0;

  // The logged-in player, or the guest (made once, kept across runs) when nobody logged in.
  virtual BackendPlayer currentPlayer() const = 0;

  // Logs in with a platform player id. Answers the back-end player (the same one for the same
  // external id in every run), who becomes the current player, or an error message.
  virtual void login(std::string_view externalId, OnPlayer onSuccess, OnMessage onError) = 0;

  // Loads an entity. Answers it, or an error with a message, a status and the cached copy.
  virtual void load(std::string_view type, std::string_view id, OnEntity onLoaded,
                    OnLoadError onError) = 0;

  // Queues a save of the whole entity (`data` must be a JSON object; anything else is refused
  // with a log line). Replaces any pending copy of the same entity.
  virtual void queueSave(std::string_view type, std::string_view id,
                         const nlohmann::ordered_json& data) = 0;
  void queueSave(const BackendEntity& entity) {
    queueSave(entity.entityType(), entity.id(), entity.toStored());
  }

  // Sends every pending save (kept for later while unreachable).
  virtual void flush() = 0;

  // A one-shot timeout on the engine's timers; it never runs once `owner` is gone.
  TimerService::TimeoutId setTimeout(double ms, std::function<void()> fn, LifeWatch owner = {}) {
    return timers_.setTimeout(ms, std::move(fn), owner);
  }
  void clearTimeout(TimerService::TimeoutId id) { timers_.clearTimeout(id); }

 protected:
  // Runs `fn` on a later frame.
  void answer(std::function<void()> fn) { answers_.post(std::move(fn)); }
  // Logs the start without the secrets; a malformed id or key gets a line of its own.
  static void logStart(std::string_view gameId, std::string_view gameKey, std::string_view version);
  // Answers a load from what the implementation found. `found`: the newest copy the back-end
  // holds (absent: 404); `damaged`: the stored copy exists but does not decode.
  void answerLoad(bool reachable, std::string_view type, std::string_view id,
                  std::optional<StoredEntity> found, bool damaged,
                  std::optional<StoredEntity> cached, OnEntity onLoaded, OnLoadError onError);

 private:
  AnswerChannel answers_;
  TimerService& timers_;
};

}  // namespace engine
