/*
 * Plays a back-end in memory, with failures that a test can script. A save enters the queue, the
 * cache and a history; flush() or restart() moves the queue to the stored copies when reachable. A
 * load looks in the queue before the stored copies and refreshes the cache when it finds a newer
 * version. Login and load results are worked out during the call but answered on a later frame.
 */
#include "engine/services/FakeBackend.h"

#include "engine/core/Log.h"

namespace engine {

FakeBackend::FakeBackend(AnswerPoster poster, TimerService& timers)
    : Backend(std::move(poster), timers) {}

void FakeBackend::start(std::string_view gameId, std::string_view gameKey,
                        std::string_view version) {
  logStart(gameId, gameKey, version);
  started_ = true;
  version_ = std::string(version);
}

BackendPlayer FakeBackend::currentPlayer() const {
  return loggedIn_ ? *loggedIn_ : guest_;
}

void FakeBackend::login(std::string_view externalId, OnPlayer onSuccess, OnMessage onError) {
  std::string message;
  // A scripted failure comes before the other checks and is used up by one login, even when the
  // login would have failed anyway.
  if (!loginFailures_.empty()) {
    message = std::move(loginFailures_.front());
    loginFailures_.pop_front();
  } else if (externalId.empty()) {
    message = "a login needs a player id";
  } else if (!reachable_) {
    message = "the back-end is unreachable";
  }
  if (!message.empty()) {
    answer([message, onError = std::move(onError)] {
      if (onError) onError(message);
    });
    return;
  }
  // try_emplace() keeps an existing entry, so a repeated login gets its old id. The size already
  // counts a new entry: the first is "player-1", the second "player-2".
  auto [it, made] = players_.try_emplace(std::string(externalId), "");
  if (made) it->second = "player-" + std::to_string(players_.size());
  BackendPlayer player{it->second, it->first};
  answer([this, player, onSuccess = std::move(onSuccess)] {
    // The current player changes when the answer runs, not at the call, and before the callback,
    // so currentPlayer() already agrees inside it.
    loggedIn_ = player;
    if (onSuccess) onSuccess(player);
  });
}

void FakeBackend::load(std::string_view type, std::string_view id, OnEntity onLoaded,
                       OnLoadError onError) {
  ++loads_;
  // Looked up before the failure check so that a scripted error carries the cached copy too.
  std::optional<StoredEntity> cached = find(cache_, type, id);
  if (!loadFailures_.empty()) {
    LoadError error{std::move(loadFailures_.front().second), loadFailures_.front().first,
                    std::move(cached)};
    loadFailures_.pop_front();
    answer([error = std::move(error), onError = std::move(onError)] {
      if (onError) onError(error);
    });
    return;
  }
  std::optional<StoredEntity> found;
  if (reachable_) {
    // A pending save hides the stored copy until it is sent.
    found = find(queue_, type, id);
    if (!found) found = find(stored_, type, id);
    // The cache moves only forward: with 3 cached, a found 5 replaces it, while a found 2 leaves
    // the cache alone though the load still answers 2.
    if (found && (!cached || found->updated > cached->updated)) {
      cache_[{found->type, found->id}] = *found;
      cached = found;
    }
  }
  answerLoad(reachable_, type, id, std::move(found), false, std::move(cached), std::move(onLoaded),
             std::move(onError));
}

void FakeBackend::queueSave(std::string_view type, std::string_view id,
                            const nlohmann::ordered_json& data) {
  // Refused before make(), so a bad save uses no counter value and leaves no trace in the history.
  if (type.empty() || id.empty() || !data.is_object()) {
    log("back-end: refused to save ", type, "/", id, ": not an entity with a JSON object");
    return;
  }
  StoredEntity e = make(std::string(type), std::string(id), data);
  // A second save of the same entity overwrites its queue and cache entries, while saves_ keeps
  // both.
  queue_[{e.type, e.id}] = e;
  cache_[{e.type, e.id}] = e;
  saves_.push_back(std::move(e));
}

void FakeBackend::flush() {
  ++flushes_;
  sendQueue();
}

void FakeBackend::restart() {
  // Only the login is dropped; the known players and cached copies stay, so logging in again gives
  // the same player id.
  loggedIn_.reset();
  sendQueue();
}

void FakeBackend::sendQueue() {
  // While unreachable the queue stays whole for a later flush.
  if (!reachable_) return;
  for (auto& [key, e] : queue_) stored_[key] = std::move(e);
  queue_.clear();
}

// Leaves the cache alone, so a later load can find this copy newer than the cached one.
void FakeBackend::putStored(std::string type, std::string id, nlohmann::ordered_json data) {
  StoredEntity e = make(std::move(type), std::move(id), std::move(data));
  stored_[{e.type, e.id}] = std::move(e);
}

void FakeBackend::putCached(std::string type, std::string id, nlohmann::ordered_json data) {
  StoredEntity e = make(std::move(type), std::move(id), std::move(data));
  cache_[{e.type, e.id}] = std::move(e);
}

void FakeBackend::failNextLoad(int status, std::string message) {
  loadFailures_.emplace_back(status, std::move(message));
}

void FakeBackend::failNextLogin(std::string message) {
  loginFailures_.push_back(std::move(message));
}

std::optional<StoredEntity> FakeBackend::stored(std::string_view type, std::string_view id) const {
  return find(stored_, type, id);
}

std::optional<StoredEntity> FakeBackend::pending(std::string_view type, std::string_view id) const {
  return find(queue_, type, id);
}

std::optional<StoredEntity> FakeBackend::find(const std::map<Key, StoredEntity>& in,
                                              std::string_view type, std::string_view id) {
  auto it = in.find({std::string(type), std::string(id)});
  if (it == in.end()) return std::nullopt;
  return it->second;
}

StoredEntity FakeBackend::make(std::string type, std::string id, nlohmann::ordered_json data) {
  // One counter serves all entities and sources, so whatever is made later counts as newer: after
  // putCached() and then putStored() of one entity, the stored copy has the higher value.
  return {std::move(type), std::move(id), std::move(data), ++counter_};
}

}  // namespace engine
