#pragma once
// FakeBackend: a scriptable back-end for the game's tests, held in memory. It keeps Backend's
// promises (answers on a later frame, one pending copy per entity, the cached copy the newest
// queued or loaded, unreachable loads answering the cached copy and unreachable flushes keeping
// the queue) and lets a test set up what the back-end holds, make calls fail and see what was
// saved and flushed.
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/Backend.h"

namespace engine {

class FakeBackend : public Backend {
 public:
  FakeBackend(AnswerPoster poster, TimerService& timers);

  void start(std::string_view gameId, std::string_view gameKey, std::string_view version) override;
  BackendPlayer currentPlayer() const override;
  void login(std::string_view externalId, OnPlayer onSuccess, OnMessage onError) override;
  void load(std::string_view type, std::string_view id, OnEntity onLoaded,
            OnLoadError onError) override;
  void queueSave(std::string_view type, std::string_view id,
                 const nlohmann::ordered_json& data) override;
  using Backend::queueSave;
  void flush() override;

  // -- Script -------------------------------------------------------------------------------
  // A new run of the game, as SqliteBackend opening its store: the logged-in player is
  // forgotten and, when reachable, the queue left by the last run is sent.
  void restart();
  void setReachable(bool reachable) { reachable_ = reachable; }
  // The guest's id (default "guest-1").
  void setGuestId(std::string id) { guest_.id = std::move(id); }
  // Puts a stored copy on the back-end, as an earlier run would have left it.
  void putStored(std::string type, std::string id, nlohmann::ordered_json data);
  // Sets the cached copy the back-end hands back with a load error.
  void putCached(std::string type, std::string id, nlohmann::ordered_json data);
  // The next load answers this error (with the cached copy), whatever the back-end holds.
  void failNextLoad(int status, std::string message);
  // The next login answers this error message.
  void failNextLogin(std::string message);

  // -- What happened ------------------------------------------------------------------------
  bool started() const { return started_; }
  const std::string& startedVersion() const { return version_; }
  std::optional<StoredEntity> stored(std::string_view type, std::string_view id) const;
  std::optional<StoredEntity> pending(std::string_view type, std::string_view id) const;
  size_t pendingCount() const { return queue_.size(); }
  // Every queued save in call order (each a copy taken at the call).
  const std::vector<StoredEntity>& saves() const { return saves_; }
  int flushCount() const { return flushes_; }
  int loadCount() const { return loads_; }

 private:
  using Key = std::pair<std::string, std::string>;
  static std::optional<StoredEntity> find(const std::map<Key, StoredEntity>& in,
                                          std::string_view type, std::string_view id);
  void sendQueue();
  StoredEntity make(std::string type, std::string id, nlohmann::ordered_json data);

  bool reachable_ = true;
  bool started_ = false;
  std::string version_;
  BackendPlayer guest_{"guest-1", ""};
  // Set when a login answer arrives.
  std::optional<BackendPlayer> loggedIn_;
  std::map<std::string, std::string> players_;  // external id -> back-end id
  std::map<Key, StoredEntity> stored_, queue_, cache_;
  std::deque<std::pair<int, std::string>> loadFailures_;
  std::deque<std::string> loginFailures_;
  std::vector<StoredEntity> saves_;
  int64_t counter_ = 0;
  int flushes_ = 0;
  int loads_ = 0;
};

}  // namespace engine
