#pragma once
// SqliteBackend: the desktop's cloud back-end, an SQLite database in the player's data folder.
//
// Owns the file `backend.sqlite` (WAL mode, with its -wal and -shm files) and the last good
// copy `backend.lastgood.json` beside it. Tables:
//   entity(type, id, data, updated)  the back-end's stored copies, (type, id) unique
//   player(external_id, id)          platform player id -> back-end player id; the guest has
//                                    no external id and is made once
//   queue(type, id, data, updated)   the durable local queue, one row per entity
//   cache(type, id, data, updated)   the cached copy of each entity
// `data` is the entity's JSON stored form; `updated` a save counter, not a clock.
//
// Promises, beyond Backend's:
// - Each queueSave() and flush() is one transaction, written before the call returns
//   (synchronous=FULL), so a process killed at any moment leaves the old record or the new one,
//   and the queue intact. Only bound parameters reach SQL.
// - Opening flushes a queue left by a killed run before any load is answered (when reachable),
//   and a stored copy only ever gives way to a newer one.
// - A damaged database (with its -wal and -shm files) is moved aside, named in a log line, and
//   a fresh one is rebuilt from the last good copy (rewritten after every change to a player
//   or the cache), so a damaged file loses at most the save written after the copy. Without a
//   usable copy the fresh store has a new guest. Damage found while the store is open is
//   repaired the same way, and the call that found it runs again. A data folder that cannot hold
//   the database at all gives a store in memory for the run, with a log line.
// - At open the store's newest save of each entity is compared with the last good copy's by
//   their save counters, and the newer is kept, with a log line naming which (a -wal lost or
//   damaged after a kill takes the store's last transactions with it; the copy still has them).
// - Save counters never overflow: a stored counter past kMaxCounter is repaired at open by
//   numbering all counters anew in their order.
// - Rows that do not decode are refused with a log line: a damaged stored copy answers a load
//   error (Backend::kDamaged); a damaged queue row gives way to its twin in the cache (written
//   in the same transaction), and is dropped at the flush when that is damaged too.
// - The copy is written through a temporary file of this process's own.
//
// Settings: "backendUnreachable" (bool, default false) makes the back-end unreachable.
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Settings.h"
#include "engine/services/Backend.h"
#include "engine/services/BackendCodec.h"

struct sqlite3;

namespace engine {

class SqliteBackend : public Backend {
 public:
  static constexpr const char* kFileName = "backend.sqlite";
  static constexpr const char* kCopyName = "backend.lastgood.json";
  // The largest save counter a store hands out; a stored one past it is repaired at open by
  // numbering every counter anew in its order (saving never gets near it).
  static constexpr int64_t kMaxCounter = int64_t(1) << 62;

  // Opens (or makes) the store in `dataDir`, which is created when missing.
  SqliteBackend(std::string dataDir, const Settings& settings, AnswerPoster poster,
                TimerService& timers);
  ~SqliteBackend() override;

  void start(std::string_view gameId, std::string_view gameKey, std::string_view version) override;
  BackendPlayer currentPlayer() const override;
  void login(std::string_view externalId, OnPlayer onSuccess, OnMessage onError) override;
  void load(std::string_view type, std::string_view id, OnEntity onLoaded,
            OnLoadError onError) override;
  void queueSave(std::string_view type, std::string_view id,
                 const nlohmann::ordered_json& data) override;
  using Backend::queueSave;
  void flush() override;

  // Saves waiting in the local queue.
  size_t pendingCount();
  // Hears every save the store took (its entity and stored form), as the call queues it; for
  // a driver in the same process that checks what the next start finds.
  using SaveObserver = std::function<void(std::string_view type, std::string_view id,
                                          const nlohmann::ordered_json& data)>;
  void setSaveObserver(SaveObserver observer) { saveObserver_ = std::move(observer); }
  const std::string& databasePath() const { return path_; }
  // True when the data folder could not hold the database and the store lives in memory.
  bool inMemory() const { return inMemory_; }

 private:
  enum class Opened { ok, damaged, unusable };
  using Key = std::pair<std::string, std::string>;

  void openStore();
  Opened openFile(const std::string& path, std::string* why);
  // Makes the tables that are missing; an SQLite error code, with `why` set when the file
  // holds something this store does not make.
  int checkLayout(std::string* why);
  void openInMemory();
  void closeDb();
  void recoverDamaged(const std::string& why);
  // Moves the damaged file and its side files to the first free backend.damaged-N.sqlite.
  void moveAside(const std::string& why);
  bool setUp();
  // The last good copy, or nullopt (with `damage` set when it exists but does not decode).
  std::optional<backend_codec::Snapshot> readCopy(std::string* damage);
  bool restoreFromCopy(const backend_codec::Snapshot& copy);
  // Compares each entity of the copy with the store's newest save of it by their counters and
  // keeps the newer, with a log line when they differ; players the store lost come back too.
  bool keepNewerFromCopy(const backend_codec::Snapshot& copy, bool* changed);
  // Numbers every counter anew from 1, in their order (inside a transaction).
  bool renumberCounters();
  void removeStaleTemporaries();
  bool insertPlayer(std::string_view externalId, BackendPlayer* out);
  bool transact(const char* what, const std::function<bool()>& body);
  bool exec(const char* sql);
  bool writeUnwritten();
  bool flushRows(int* sent);
  void writeCopy();
  bool readRow(const char* table, std::string_view type, std::string_view id,
               std::optional<StoredEntity>* out, bool* damaged);
  bool putRow(const char* table, std::string_view type, std::string_view id, std::string_view text,
              int64_t updated, bool onlyIfNewer);
  bool failed(int rc);

  std::string dir_;
  std::string path_;
  std::string copyPath_;
  bool reachable_ = true;
  bool inMemory_ = false;
  bool recovering_ = false;
  sqlite3* db_ = nullptr;
  int lastRc_ = 0;
  std::string lastError_;
  int64_t counter_ = 0;
  BackendPlayer guest_;
  // Set when a login answer arrives.
  std::optional<BackendPlayer> loggedIn_;
  // Saves whose write failed (a full disk, a busy store): kept and written with the next call.
  struct Unwritten {
    std::string text;
    int64_t updated = 0;
  };
  std::map<Key, Unwritten> unwritten_;
  SaveObserver saveObserver_;
};

}  // namespace engine
