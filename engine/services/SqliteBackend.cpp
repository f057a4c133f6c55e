/*
 * Keeps players and entities in a local SQLite file that plays both the remote back-end and the
 * device's own store. A save goes from queueSave() into unwritten_, then into the queue and cache
 * tables in one transaction; flushRows() later moves queued rows into entity, and load() merges
 * the three. The shared counter_ numbers the saves, so the higher number marks the newer copy. The
 * calls work through transact(), which rolls back on failure and can replace a damaged file once.
 * A separate copy file, rewritten by writeCopy() after commits, lets setUp() rebuild what the
 * database lost.
 */
#include "engine/services/SqliteBackend.h"

#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/BackendCodec.h"

// [SECTION] statements and files
// [SECTION] opening, damage and recovery
// [SECTION] the back-end calls

namespace engine {
namespace fs = std::filesystem;
namespace codec = backend_codec;

namespace {

// ---------------------------------------------------------------------------------------------
// [SECTION] statements and files

// The store's tables, exactly as made. A file holding anything else (another layout, a view,
// a trigger) is not one this store wrote, and is treated as damaged.
constexpr const char* kRowColumns =
    "(type TEXT NOT NULL, id TEXT NOT NULL, data TEXT NOT NULL, updated INTEGER NOT NULL,"
    " UNIQUE(type, id))";
// checkLayout() compares this text character for character with the SQL that SQLite stored when
// the table was made. Even a changed space here would make existing files count as damaged and be
// moved aside.
const std::pair<const char*, std::string> kTables[] = {
    {"entity", kRowColumns},
    {"player", "(external_id TEXT UNIQUE, id TEXT NOT NULL UNIQUE)"},
    {"queue", kRowColumns},
    {"cache", kRowColumns},
};
constexpr const char* kForeignObjects =
    "SELECT count(*) FROM sqlite_schema WHERE NOT (type = 'table' AND name IN ('entity',"
    " 'player', 'queue', 'cache')) AND NOT (type = 'index' AND name LIKE 'sqlite_autoindex_%')";
constexpr const char* kTableSql =
    "SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = ?1";

// The three tables of entity rows. Table names in SQL text are only ever these constants;
// every value is a bound parameter.
constexpr const char* kRowTables[] = {"entity", "queue", "cache"};

std::string selectRowSql(const char* table) {
  return std::string("SELECT type, id, data, updated FROM ") + table +
         " WHERE type = ?1 AND id = ?2";
}

// An upsert, in which "excluded" is the incoming row. With onlyIfNewer a stored save 7 survives an
// incoming save 5, and the statement still finishes normally, so a skipped row does not look like
// an error to putRow().
std::string putRowSql(const char* table, bool onlyIfNewer) {
  std::string sql = std::string("INSERT INTO ") + table +
                    "(type, id, data, updated) VALUES(?1, ?2, ?3, ?4) ON CONFLICT(type, id) DO "
                    "UPDATE SET data = excluded.data, updated = excluded.updated";
  if (onlyIfNewer) sql += std::string(" WHERE excluded.updated > ") + table + ".updated";
  return sql;
}

constexpr const char* kPlayerByExternal = "SELECT id FROM player WHERE external_id = ?1";
// The guest is the row whose external_id is NULL. SQLite lets a UNIQUE column hold several NULLs,
// so having a single guest depends on setUp() inserting one only when this query finds none.
constexpr const char* kGuest = "SELECT id FROM player WHERE external_id IS NULL";
constexpr const char* kPlayerIdTaken = "SELECT 1 FROM player WHERE id = ?1";
constexpr const char* kInsertPlayer = "INSERT INTO player(external_id, id) VALUES(?1, ?2)";
constexpr const char* kAllPlayers = "SELECT id, external_id FROM player ORDER BY rowid";
constexpr const char* kCountPlayers = "SELECT count(*) FROM player";
constexpr const char* kAllQueued = "SELECT type, id, data, updated FROM queue ORDER BY updated";
constexpr const char* kAllCached = "SELECT type, id, data, updated FROM cache ORDER BY rowid";
constexpr const char* kCountQueued = "SELECT count(*) FROM queue";
constexpr const char* kClearQueue = "DELETE FROM queue";
// Counters that are not whole numbers are damage: they never take part in "the newest".
constexpr const char* kNewestCounter =
    "SELECT max(coalesce((SELECT max(updated) FROM entity WHERE typeof(updated) = 'integer'), 0),"
    " coalesce((SELECT max(updated) FROM queue WHERE typeof(updated) = 'integer'), 0),"
    " coalesce((SELECT max(updated) FROM cache WHERE typeof(updated) = 'integer'), 0))";
// The highest counter of one entity across the three tables: 4 in entity and 9 in queue give 9, no
// row at all gives -1. SQLite's max() of several arguments is NULL as soon as one of them is,
// hence the coalesce around each lookup.
constexpr const char* kNewestOfEntity =
    "SELECT max(coalesce((SELECT updated FROM entity WHERE type = ?1 AND id = ?2 AND"
    " typeof(updated) = 'integer'), -1), coalesce((SELECT updated FROM queue WHERE type = ?1 AND"
    " id = ?2 AND typeof(updated) = 'integer'), -1), coalesce((SELECT updated FROM cache WHERE"
    " type = ?1 AND id = ?2 AND typeof(updated) = 'integer'), -1))";
constexpr const char* kPlayerTaken = "SELECT 1 FROM player WHERE id = ?1 OR external_id = ?2";
// Every whole-number counter, in its order, numbered from 1; the three tables then take the new
// numbers. A temporary table, so the main schema stays exactly as the store makes it.
constexpr const char* kRenumber =
    "CREATE TEMP TABLE renumbered AS SELECT old, row_number() OVER (ORDER BY old) AS new FROM"
    " (SELECT updated AS old FROM entity WHERE typeof(updated) = 'integer' AND updated >= 0 UNION"
    " SELECT updated FROM queue WHERE typeof(updated) = 'integer' AND updated >= 0 UNION"
    " SELECT updated FROM cache WHERE typeof(updated) = 'integer' AND updated >= 0)";
constexpr const char* kDropRenumber = "DROP TABLE temp.renumbered";

// Gives a table its new numbers from the temporary map. The map is built with UNION, which drops
// duplicates, so counters 5, 900, 900 and 7000 become 1, 2, 2 and 3: a queued save and its cached
// twin keep equal numbers.
std::string renumberSql(const char* table) {
  return std::string("UPDATE ") + table +
         " SET updated = (SELECT new FROM temp.renumbered WHERE old = updated)"
         " WHERE typeof(updated) = 'integer' AND updated >= 0";
}

// Extended codes carry the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779, and 779 &
// 0xff is 11, SQLITE_CORRUPT.
bool isDamage(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Owns one prepared statement and finalizes it on destruction. If preparing fails, binding does
// nothing, row() and done() are both false and rc() keeps the error, so callers can chain the
// binds and check once at the end. The text and column readers need a current row.
class Statement {
 public:
  Statement(sqlite3* db, const std::string& sql) {
    rc_ = sqlite3_prepare_v2(db, sql.c_str(), -1, &s_, nullptr);
  }
  ~Statement() { sqlite3_finalize(s_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool prepared() const { return s_ != nullptr; }
  int rc() const { return rc_; }
  // SQLITE_TRANSIENT makes SQLite copy the bytes, so a temporary may be passed. A view with a null
  // pointer is bound as empty text, because SQLite would take the null pointer for NULL, which the
  // NOT NULL columns refuse.
  Statement& bind(int i, std::string_view v) {
    if (s_)
      sqlite3_bind_text(s_, i, v.data() ? v.data() : "", static_cast<int>(v.size()),
                        SQLITE_TRANSIENT);
    return *this;
  }
  Statement& bind(int i, int64_t v) {
    if (s_) sqlite3_bind_int64(s_, i, v);
    return *this;
  }
  Statement& bindNull(int i) {
    if (s_) sqlite3_bind_null(s_, i);
    return *this;
  }
  // Steps once: true on a row. After false, done() tells the end from an error.
  bool row() {
    if (!s_) return false;
    rc_ = sqlite3_step(s_);
    return rc_ == SQLITE_ROW;
  }
  bool done() const { return rc_ == SQLITE_DONE; }
  // Runs a statement that returns no row.
  bool run() { return !row() && done(); }

  // The view points into SQLite's memory and ends with the next step or with the statement; copy
  // it to keep it. The text is fetched before its length, so that the byte count is that of the
  // UTF-8 form.
  std::string_view text(int col) const {
    const unsigned char* p = sqlite3_column_text(s_, col);
    return p ? std::string_view(reinterpret_cast<const char*>(p),
                                static_cast<size_t>(sqlite3_column_bytes(s_, col)))
             : std::string_view();
  }
  bool isNull(int col) const { return sqlite3_column_type(s_, col) == SQLITE_NULL; }
  // A counter column; -1 (which no counter decodes as) when it holds anything but an integer.
  int64_t counter(int col) const {
    return sqlite3_column_type(s_, col) == SQLITE_INTEGER ? sqlite3_column_int64(s_, col) : -1;
  }

 private:
  sqlite3_stmt* s_ = nullptr;
  int rc_ = SQLITE_OK;
};

// Writes `text` to `path` so that the file is always either the old copy or the new one.
bool writeFileAtomically(const std::string& path, std::string_view text, std::string* why) {
  // The temporary file is this process's own, so nothing else ever writes into it.
  std::string tmp = path + "." + std::to_string(::getpid()) + ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    *why = std::strerror(errno);
    return false;
  }
  size_t written = 0;
  while (written < text.size()) {
    ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    // A signal interrupted the call before it wrote anything; other short writes simply continue
    // from the new offset.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    written += static_cast<size_t>(n);
  }
  // The contents must reach the disk before the rename, or a power cut could leave the final name
  // on an incomplete file.
  bool ok = written == text.size() && ::fsync(fd) == 0;
  if (!ok) *why = std::strerror(errno);
  ::close(fd);
  if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
    *why = std::strerror(errno);
    ok = false;
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    return false;
  }
  // Syncing the folder makes the rename itself durable. Failure here is ignored, since the new
  // file is already in place.
  int dir = ::open(fs::path(path).parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

std::optional<std::string> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string entityName(std::string_view type, std::string_view id) {
  return std::string(type) + "/" + std::string(id);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// [SECTION] opening, damage and recovery

SqliteBackend::SqliteBackend(std::string dataDir, const Settings& settings, AnswerPoster poster,
                             TimerService& timers)
    : Backend(std::move(poster), timers),
      dir_(std::move(dataDir)),
      path_((fs::path(dir_) / kFileName).string()),
      copyPath_((fs::path(dir_) / kCopyName).string()),
      reachable_(!settings.getBool("backendUnreachable", false)) {
  openStore();
}

SqliteBackend::~SqliteBackend() {
  closeDb();
}

void SqliteBackend::closeDb() {
  // Clearing db_ makes a second close harmless and tells transact() and pendingCount() that no
  // store is open.
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

void SqliteBackend::removeStaleTemporaries() {
  // A run killed while writing the copy leaves its temporary file behind, named by its process.
  const std::string prefix = std::string(kCopyName) + ".";
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir_, ec)) {
    std::string name = entry.path().filename().string();
    if (name.size() <= prefix.size() + 4 || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - 4, 4, ".tmp") != 0)
      continue;
    std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - 4);
    // At most nine digits, so the number fits both std::stol and pid_t.
    if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9) continue;
    pid_t pid = static_cast<pid_t>(std::stol(digits));
    // Signal 0 delivers nothing and only asks whether the process exists. ESRCH alone proves it is
    // gone; a refusal for lack of permission means it is alive, and its file stays.
    if (pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH) continue;
    fs::remove(entry.path(), ec);
  }
}

// Records the error for transact(), which decides on recovery from lastRc_. It returns false so
// that a caller can write `return failed(rc)`, and must run before another SQLite call replaces
// the message.
bool SqliteBackend::failed(int rc) {
  lastRc_ = rc;
  lastError_ = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
  return false;
}

bool SqliteBackend::exec(const char* sql) {
  int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
  return rc == SQLITE_OK || failed(rc);
}

// Tries the file, then a fresh file if the first was damaged, then a store in memory. Only damage
// moves a file aside; one that is merely unusable, for instance locked by another process, stays
// where it is.
void SqliteBackend::openStore() {
  removeStaleTemporaries();
  std::error_code ec;
  fs::create_directories(dir_, ec);
  std::string why;
  Opened opened = openFile(path_, &why);
  if (opened == Opened::damaged) {
    closeDb();
    moveAside(why);
    opened = openFile(path_, &why);
  }
  if (opened != Opened::ok) {
    closeDb();
    log("back-end: cannot use ", path_, " (", why, "); saves are kept in memory for this run");
    openInMemory();
  }
  if (!setUp() && !inMemory_) {
    closeDb();
    log("back-end: cannot use ", path_, " (", lastError_,
        "); saves are kept in memory for this run");
    openInMemory();
    setUp();
  }
}

// Opens and checks a store, leaving db_ set even on refusal because the message is read from it;
// the caller closes it before opening another. SQLITE_OPEN_NOMUTEX means two threads must not use
// the connection at once.
SqliteBackend::Opened SqliteBackend::openFile(const std::string& path, std::string* why) {
  int rc =
      sqlite3_open_v2(path.c_str(), &db_,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  auto refuse = [&](int code, bool layout) {
    *why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    return isDamage(code) || layout ? Opened::damaged : Opened::unusable;
  };
  if (rc != SQLITE_OK) return refuse(rc, false);
  sqlite3_extended_result_codes(db_, 1);
  // Waits a little for another copy of the game that holds the write lock.
  sqlite3_busy_timeout(db_, 2000);
  {
    Statement check(db_, "PRAGMA quick_check");
    // A healthy file gives the single row "ok". On a file that is no database the step itself
    // fails, and refuse() sorts that by its code.
    if (!check.row()) return refuse(check.rc(), false);
    if (check.text(0) != "ok") {
      *why = "the integrity check says: " + std::string(check.text(0));
      return Opened::damaged;
    }
  }
  // The tables are made and every statement is prepared inside one transaction, so a file
  // whose tables have another layout is found before any call depends on it, and is left
  // untouched when it is moved aside.
  if (!exec("BEGIN IMMEDIATE")) return refuse(lastRc_, false);
  rc = checkLayout(why);
  std::vector<std::string> all = {kPlayerByExternal, kGuest,        kPlayerIdTaken, kInsertPlayer,
                                  kAllPlayers,       kCountPlayers, kAllQueued,     kAllCached,
                                  kCountQueued,      kClearQueue,   kNewestCounter, kNewestOfEntity,
                                  kPlayerTaken};
  for (const char* t : kRowTables) {
    all.push_back(selectRowSql(t));
    all.push_back(putRowSql(t, false));
    all.push_back(putRowSql(t, true));
  }
  for (size_t i = 0; rc == SQLITE_OK && i < all.size(); ++i) {
    Statement s(db_, all[i]);
    if (!s.prepared()) rc = s.rc();
  }
  if (rc != SQLITE_OK) {
    // A filled `why` comes from checkLayout() and means a wrong layout. Otherwise a plain
    // SQLITE_ERROR, such as a missing column, also counts as layout damage, while a busy or full
    // disk is only unusable. The verdict is taken before ROLLBACK, which would replace the
    // message.
    Opened verdict = why->empty() ? refuse(rc, (rc & 0xff) == SQLITE_ERROR) : Opened::damaged;
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return verdict;
  }
  if (!exec("COMMIT")) return refuse(lastRc_, false);
  {
    Statement mode(db_, "PRAGMA journal_mode=WAL");
    if (!mode.row()) return refuse(mode.rc(), false);
    if (mode.text(0) != "wal" && mode.text(0) != "memory") {
      *why = "it cannot be put in WAL mode";
      return Opened::unusable;
    }
  }
  // In WAL mode FULL syncs the log at each commit, so a committed save survives a power cut.
  if (!exec("PRAGMA synchronous=FULL")) return refuse(lastRc_, false);
  return Opened::ok;
}

// Makes missing tables and compares existing ones, inside the transaction openFile() began. A
// layout fault fills `why`; an SQLite error leaves it empty, and openFile() relies on that
// difference. A new file has no tables, so all of them are made here.
int SqliteBackend::checkLayout(std::string* why) {
  why->clear();
  Statement foreign(db_, kForeignObjects);
  if (!foreign.row()) return foreign.rc();
  if (foreign.counter(0) != 0) {
    *why = "it holds tables, views or triggers this store does not make";
    return SQLITE_ERROR;
  }
  for (const auto& [name, columns] : kTables) {
    std::string made = std::string("CREATE TABLE ") + name + columns;
    Statement existing(db_, kTableSql);
    if (existing.bind(1, std::string_view(name)).row()) {
      if (existing.text(0) != made) {
        *why = std::string("its table ") + name + " has another layout";
        return SQLITE_ERROR;
      }
      continue;
    }
    if (!existing.done()) return existing.rc();
    int rc = sqlite3_exec(db_, made.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return rc;
  }
  return SQLITE_OK;
}

void SqliteBackend::openInMemory() {
  // Stays set for the rest of the run and keeps transact() from trying to recover a file that is
  // no longer in use.
  inMemory_ = true;
  std::string why;
  if (openFile(":memory:", &why) != Opened::ok)
    log("back-end: cannot even open a store in memory (", why, ")");
}

void SqliteBackend::moveAside(const std::string& why) {
  std::string aside;
  for (int n = 1;; ++n) {
    // The number must be free for all three names, so the database and its side files stay
    // together under one number.
    aside = (fs::path(dir_) / ("backend.damaged-" + std::to_string(n) + ".sqlite")).string();
    std::error_code ec;
    if (!fs::exists(aside, ec) && !fs::exists(aside + "-wal", ec) &&
        !fs::exists(aside + "-shm", ec))
      break;
  }
  // The side files go first: a fresh file must never meet the old write-ahead log.
  std::error_code ec;
  for (const char* suffix : {"-wal", "-shm", ""}) {
    if (fs::exists(path_ + suffix, ec)) fs::rename(path_ + suffix, aside + suffix, ec);
  }
  if (ec) log("back-end: could not move ", path_, " aside (", ec.message(), ")");
  log("back-end: ", path_, " is damaged (", why, "); moved it aside as ", aside,
      " and made a fresh one");
}

void SqliteBackend::recoverDamaged(const std::string& why) {
  // setUp() below calls transact() again; the flag stops that inner call from starting a second
  // recovery. When this returns, the outer transact() runs its body once more on the replacement
  // store.
  recovering_ = true;
  closeDb();
  moveAside(why);
  std::string openWhy;
  if (openFile(path_, &openWhy) != Opened::ok) {
    closeDb();
    log("back-end: cannot use ", path_, " (", openWhy, "); saves are kept in memory for this run");
    openInMemory();
  }
  if (!setUp() && !inMemory_) {
    closeDb();
    openInMemory();
    setUp();
  }
  recovering_ = false;
}

// Runs `body` between BEGIN and COMMIT and returns true only after the commit. After damage the
// body runs a second time on another store, so results it captures must be set anew at its start,
// as setUp() does with restored and merged. The lock is taken at BEGIN, so a competing writer is
// met there and not halfway through the body.
bool SqliteBackend::transact(const char* what, const std::function<bool()>& body) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (!db_) {
      lastError_ = "no store is open";
      break;
    }
    if (exec("BEGIN IMMEDIATE") && body() && exec("COMMIT")) return true;
    int rc = lastRc_;
    // Kept before ROLLBACK and recovery, which may both replace the message.
    std::string why = lastError_;
    // Some errors make SQLite roll back by itself; autocommit is then on again and a second
    // ROLLBACK would fail.
    if (db_ && !sqlite3_get_autocommit(db_))
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    if (isDamage(rc) && attempt == 0 && !recovering_ && !inMemory_) {
      recoverDamaged(why);
      continue;
    }
    lastError_ = why;
    break;
  }
  log("back-end: could not ", what, " (", lastError_, ")");
  return false;
}

// Brings the opened store into a usable state: merges the last good copy, finds or makes the guest
// and sets counter_, all in one transaction. The copy is rewritten only after the commit, so it
// does not get ahead of the store. Sending queued saves is a transaction of its own, and its
// failure does not undo the set-up.
bool SqliteBackend::setUp() {
  bool restored = false, madeGuest = false, merged = false;
  std::string damage;
  std::optional<codec::Snapshot> copy = readCopy(&damage);
  bool ok = transact("set up the store", [&] {
    restored = merged = false;
    bool fresh = false;
    {
      Statement players(db_, kCountPlayers);
      if (!players.row()) return failed(players.rc());
      // A finished set-up leaves at least the guest, so a store without players is new.
      fresh = players.counter(0) == 0;
    }
    if (!damage.empty())
      log("back-end: the last good copy ", copyPath_, " is damaged (", damage, "); ",
          fresh ? "the store starts anew with a new guest"
                : "the store keeps its saves and the copy is written anew");
    if (!fresh && !damage.empty()) merged = true;
    if (fresh) {
      if (copy && !restoreFromCopy(*copy)) return false;
      restored = copy.has_value();
    } else if (copy && !keepNewerFromCopy(*copy, &merged)) {
      return false;
    }
    {
      Statement guest(db_, kGuest);
      if (guest.row()) {
        guest_ = {std::string(guest.text(0)), ""};
      } else {
        if (!guest.done()) return failed(guest.rc());
        if (!insertPlayer("", &guest_)) return false;
        madeGuest = true;
      }
    }
    int64_t top = 0;
    {
      Statement newest(db_, kNewestCounter);
      if (!newest.row()) return failed(newest.rc());
      top = newest.counter(0);
    }
    if (top > kMaxCounter) {
      // Every statement above is finished: a table cannot be dropped under a running one.
      if (!renumberCounters()) return false;
      log("back-end: save counters up to ", top, " are past any a store reaches; renumbered all ",
          counter_, " in their order");
      // The copy file still has the old large numbers. Unless it is rewritten, the next open would
      // take its entities for newer than the renumbered store.
      merged = true;
      return true;
    }
    // counter_ may already be higher when this runs after a recovery, because unwritten_ can hold
    // saves the new store has not seen. With counter_ at 12 and a top of 9 the next save is 13,
    // not 10.
    counter_ = std::max(counter_, top);
    return true;
  });
  if (!ok) return false;
  if (restored || madeGuest || merged) writeCopy();
  if (!reachable_) {
    size_t n = pendingCount();
    if (n) log("back-end: unreachable; ", n, " saves stay in the queue");
    return true;
  }
  int sent = 0;
  if (transact("send the saves left in the queue", [&] { return flushRows(&sent); }) && sent)
    log("back-end: sent ", sent, " saves found in the queue at open");
  return true;
}

// A missing copy and a damaged one both give nullopt; only the damaged one fills `damage`, by
// which setUp() tells them apart.
std::optional<codec::Snapshot> SqliteBackend::readCopy(std::string* damage) {
  std::error_code ec;
  if (!fs::exists(copyPath_, ec)) return std::nullopt;
  std::string why = "it cannot be read";
  std::optional<std::string> text = readFile(copyPath_);
  std::optional<codec::Snapshot> copy = text ? codec::decodeSnapshot(*text, &why) : std::nullopt;
  if (!copy) *damage = why;
  return copy;
}

bool SqliteBackend::restoreFromCopy(const codec::Snapshot& copy) {
  for (const BackendPlayer& p : copy.players) {
    Statement insert(db_, kInsertPlayer);
    if (p.guest())
      insert.bindNull(1);
    else
      insert.bind(1, p.externalId);
    if (!insert.bind(2, p.id).run()) return failed(insert.rc());
  }
  for (const StoredEntity& e : copy.entities) {
    // The copy does not say which saves had been sent, so each goes into the queue as well as the
    // cache and the next flush passes it to entity. The original counters are kept.
    std::string text = codec::encodeData(e.data);
    if (!putRow("queue", e.type, e.id, text, e.updated, false) ||
        !putRow("cache", e.type, e.id, text, e.updated, false))
      return false;
  }
  log("back-end: rebuilt the store from the last good copy ", copyPath_, " (", copy.players.size(),
      " players, ", copy.entities.size(), " entities)");
  return true;
}

bool SqliteBackend::keepNewerFromCopy(const codec::Snapshot& copy, bool* changed) {
  // The copy is written after each change, so it is newer than the store only when the store
  // lost its latest transactions (a damaged or deleted -wal): those come back from the copy.
  for (const StoredEntity& e : copy.entities) {
    Statement newest(db_, kNewestOfEntity);
    if (!newest.bind(1, e.type).bind(2, e.id).row()) return failed(newest.rc());
    int64_t stored = newest.counter(0);
    // With copy save 12 and store save 9, the copy's goes into queue and cache. With 12 against 15
    // the store's stays, and `changed` has the copy rewritten. Equal numbers are the same save.
    if (e.updated == stored) continue;
    std::string name = entityName(e.type, e.id);
    if (e.updated < stored) {
      log("back-end: the store holds a newer save of ", name, " (save ", stored,
          ") than the last good copy (save ", e.updated, "); kept the store's");
      *changed = true;
      continue;
    }
    std::string text = codec::encodeData(e.data);
    if (!putRow("queue", e.type, e.id, text, e.updated, false) ||
        !putRow("cache", e.type, e.id, text, e.updated, false))
      return false;
    log("back-end: the last good copy holds a newer save of ", name, " (save ", e.updated,
        ") than the store (save ", stored < 0 ? std::string("none") : std::to_string(stored),
        "); kept the copy's");
    *changed = true;
  }
  for (const BackendPlayer& p : copy.players) {
    if (p.guest()) continue;
    // A player is skipped when either of its ids is in use, as inserting it would break a UNIQUE
    // rule and fail the whole set-up.
    Statement taken(db_, kPlayerTaken);
    if (taken.bind(1, p.id).bind(2, p.externalId).row()) continue;
    if (!taken.done()) return failed(taken.rc());
    Statement insert(db_, kInsertPlayer);
    if (!insert.bind(1, p.externalId).bind(2, p.id).run()) return failed(insert.rc());
    log("back-end: the player ", p.id, " came back from the last good copy");
    *changed = true;
  }
  return true;
}

// Replaces the counters by 1, 2, 3 and so on in their old order, within the caller's transaction.
// The map's row count is also its highest new number. Saves still in unwritten_ are newer than the
// stored ones, so they come after: with three stored numbers, two waiting saves get 4 and 5.
bool SqliteBackend::renumberCounters() {
  if (!exec(kRenumber)) return false;
  bool ok = true;
  for (const char* t : kRowTables) ok = ok && exec(renumberSql(t).c_str());
  int64_t n = -1;
  if (ok) {
    Statement count(db_, "SELECT count(*) FROM temp.renumbered");
    if (count.row()) n = count.counter(0);
  }
  // Dropped even after a failed update, so the name is free for another renumbering.
  if (!exec(kDropRenumber) || !ok || n < 0) return false;
  counter_ = n;
  for (auto& [key, save] : unwritten_) save.updated = ++counter_;
  return true;
}

bool SqliteBackend::insertPlayer(std::string_view externalId, BackendPlayer* out) {
  Statement count(db_, kCountPlayers);
  if (!count.row()) return failed(count.rc());
  // Starts at the player count plus one and moves up past ids in use: with three players it tries
  // player-4, then player-5. The check and the insert rely on the caller's transaction to keep
  // other writers out.
  for (int64_t n = count.counter(0) + 1;; ++n) {
    std::string id = "player-" + std::to_string(n);
    Statement taken(db_, kPlayerIdTaken);
    if (taken.bind(1, id).row()) continue;
    if (!taken.done()) return failed(taken.rc());
    Statement insert(db_, kInsertPlayer);
    if (externalId.empty())
      insert.bindNull(1);
    else
      insert.bind(1, externalId);
    if (!insert.bind(2, id).run()) return failed(insert.rc());
    *out = {id, std::string(externalId)};
    return true;
  }
}

bool SqliteBackend::putRow(const char* table, std::string_view type, std::string_view id,
                           std::string_view text, int64_t updated, bool onlyIfNewer) {
  Statement put(db_, putRowSql(table, onlyIfNewer));
  if (!put.bind(1, type).bind(2, id).bind(3, text).bind(4, updated).run()) return failed(put.rc());
  return true;
}

// Returns false only for a database error. A missing row gives true and leaves *out as it was, so
// the caller must pass it empty; an undecodable row gives true with *damaged set and *out empty.
bool SqliteBackend::readRow(const char* table, std::string_view type, std::string_view id,
                            std::optional<StoredEntity>* out, bool* damaged) {
  Statement get(db_, selectRowSql(table));
  if (!get.bind(1, type).bind(2, id).row()) return get.done() || failed(get.rc());
  std::string why;
  *out = codec::decodeRow(get.text(0), get.text(1), get.text(2), get.counter(3), &why);
  if (!*out) {
    *damaged = true;
    log("back-end: the ", table, " row of ", entityName(type, id), " is damaged (", why, ")");
  }
  return true;
}

// Puts each waiting save into both tables, so queue and cache hold twins. It does not clear
// unwritten_, because the commit can still fail; the callers clear it once transact() succeeds.
bool SqliteBackend::writeUnwritten() {
  for (const auto& [key, save] : unwritten_) {
    if (!putRow("queue", key.first, key.second, save.text, save.updated, false) ||
        !putRow("cache", key.first, key.second, save.text, save.updated, false))
      return false;
  }
  return true;
}

bool SqliteBackend::flushRows(int* sent) {
  struct Row {
    std::string type, id, data;
    int64_t updated;
  };
  std::vector<Row> rows;
  Statement all(db_, kAllQueued);
  while (all.row())
    rows.push_back({std::string(all.text(0)), std::string(all.text(1)), std::string(all.text(2)),
                    all.counter(3)});
  if (!all.done()) return failed(all.rc());
  for (const Row& r : rows) {
    std::string why;
    if (!codec::decodeRow(r.type, r.id, r.data, r.updated, &why)) {
      // The queued save was written to the cache in the same transaction: its twin there
      // holds the same save, unless that is damaged too.
      std::optional<StoredEntity> twin;
      bool twinDamaged = false;
      if (!readRow("cache", r.type, r.id, &twin, &twinDamaged)) return false;
      if (!twin) {
        log("back-end: dropped the damaged queued save of ", entityName(r.type, r.id), " (", why,
            ")");
        continue;
      }
      log("back-end: the queued save of ", entityName(r.type, r.id), " is damaged (", why,
          "); sent its cached copy (save ", twin->updated, ") instead");
      // Only a newer save replaces the one in entity, so sending an old row cannot take an entity
      // back.
      if (!putRow("entity", r.type, r.id, codec::encodeData(twin->data), twin->updated, true))
        return false;
      ++*sent;
      continue;
    }
    if (!putRow("entity", r.type, r.id, r.data, r.updated, true)) return false;
    ++*sent;
  }
  // Part of the same transaction as the writes above: if the commit fails, the rows are still
  // queued.
  return exec(kClearQueue);
}

// Takes the entities from the cache, which receives each save together with the queue and keeps it
// after a flush. Rows that do not decode are left out, so damage does not spread into the copy.
void SqliteBackend::writeCopy() {
  codec::Snapshot copy;
  Statement players(db_, kAllPlayers);
  while (players.row())
    copy.players.push_back(
        {std::string(players.text(0)), players.isNull(1) ? "" : std::string(players.text(1))});
  Statement cached(db_, kAllCached);
  while (cached.row()) {
    auto e = codec::decodeRow(cached.text(0), cached.text(1), cached.text(2), cached.counter(3),
                              nullptr);
    if (e) copy.entities.push_back(std::move(*e));
  }
  // A list cut short by an error must not replace the earlier complete copy.
  if (!players.done() || !cached.done()) {
    log("back-end: could not read the store for the last good copy (", sqlite3_errmsg(db_), ")");
    return;
  }
  std::string why;
  if (!writeFileAtomically(copyPath_, codec::encodeSnapshot(copy), &why))
    log("back-end: could not write the last good copy ", copyPath_, " (", why, ")");
}

size_t SqliteBackend::pendingCount() {
  if (!db_) return 0;
  Statement count(db_, kCountQueued);
  return count.row() ? static_cast<size_t>(count.counter(0)) : 0;
}

// ---------------------------------------------------------------------------------------------
// [SECTION] the back-end calls

void SqliteBackend::start(std::string_view gameId, std::string_view gameKey,
                          std::string_view version) {
  logStart(gameId, gameKey, version);
}

BackendPlayer SqliteBackend::currentPlayer() const {
  return loggedIn_ ? *loggedIn_ : guest_;
}

// Finds the player for an external id or makes one, so a repeated login gets the same id. Refusals
// also go through answer(). loggedIn_ changes only when the success answer runs, so
// currentPlayer() gives the earlier player until then.
void SqliteBackend::login(std::string_view externalId, OnPlayer onSuccess, OnMessage onError) {
  auto refuse = [&](std::string message) {
    answer([message = std::move(message), onError = std::move(onError)] {
      if (onError) onError(message);
    });
  };
  if (externalId.empty()) return refuse("a login needs a player id");
  if (externalId.size() > codec::kMaxNameBytes) return refuse("the player id is too long");
  if (!reachable_) return refuse("the back-end is unreachable");
  BackendPlayer player;
  bool made = false;
  bool ok = transact("log a player in", [&] {
    Statement known(db_, kPlayerByExternal);
    if (known.bind(1, externalId).row()) {
      player = {std::string(known.text(0)), std::string(externalId)};
      return true;
    }
    if (!known.done()) return failed(known.rc());
    made = true;
    return insertPlayer(externalId, &player);
  });
  if (!ok) return refuse("the back-end could not log the player in");
  if (made) writeCopy();
  answer([this, player, onSuccess = std::move(onSuccess)] {
    loggedIn_ = player;
    if (onSuccess) onSuccess(player);
  });
}

// Offline, only the cache is read. Otherwise the queued save wins over the entity row, and a
// damaged queued row is replaced by its cached twin when that is newer: entity 5 and cache 8 give
// 8. Names that fail the check skip the database and reach answerLoad() with no rows.
void SqliteBackend::load(std::string_view type, std::string_view id, OnEntity onLoaded,
                         OnLoadError onError) {
  std::optional<StoredEntity> remote, pending, cached;
  bool damaged = false, pendingDamaged = false, cacheDamaged = false, cacheChanged = false;
  bool named = codec::checkNames(type, id).empty();
  bool ok = !named || transact("load an entity", [&] {
    remote.reset(), pending.reset(), cached.reset();
    if (!readRow("cache", type, id, &cached, &cacheDamaged)) return false;
    if (!reachable_) return true;
    if (!readRow("entity", type, id, &remote, &damaged) ||
        !readRow("queue", type, id, &pending, &pendingDamaged))
      return false;
    // A pending save is newer than any stored copy: it was queued after the last flush. A
    // damaged one has its twin in the cache, written in the same transaction.
    if (pendingDamaged && cached && (!remote || cached->updated > remote->updated)) {
      remote = cached;
      damaged = false;
    } else if (pendingDamaged) {
      damaged = true;
    }
    if (pending) remote = std::move(pending);
    // Brings an older or missing cache row up to date, so a later offline load finds this save.
    if (remote && (!cached || remote->updated > cached->updated)) {
      cached = remote;
      cacheChanged = true;
      return putRow("cache", type, id, codec::encodeData(remote->data), remote->updated, false);
    }
    return true;
  });
  if (!ok) {
    // Never a 404 here: the game would make a new record over the one it could not read.
    answerLoad(reachable_, type, id, std::nullopt, true, std::nullopt, std::move(onLoaded),
               std::move(onError));
    return;
  }
  if (cacheChanged) writeCopy();
  // Damage is reported only when no readable save took its place. A moved-from std::optional still
  // counts as holding a value, so !remote reads the same whichever argument is evaluated first.
  answerLoad(reachable_, type, id, std::move(remote), damaged && !remote, std::move(cached),
             std::move(onLoaded), std::move(onError));
}

void SqliteBackend::queueSave(std::string_view type, std::string_view id,
                              const nlohmann::ordered_json& data) {
  std::string bad = codec::checkNames(type, id);
  std::string text = bad.empty() && data.is_object() ? codec::encodeData(data) : "";
  if (bad.empty() && !data.is_object()) bad = "its stored form is not a JSON object";
  if (bad.empty() && text.size() > codec::kMaxDataBytes) bad = "its stored form is too large";
  if (!bad.empty()) {
    log("back-end: refused to save ", entityName(type, id), ": ", bad);
    return;
  }
  // At the limit the counters are renumbered first; without that the next number would exceed
  // kMaxCounter.
  if (counter_ >= kMaxCounter &&
      !transact("renumber the save counters", [&] { return renumberCounters(); })) {
    log("back-end: refused to save ", entityName(type, id), ": the save counter is used up");
    return;
  }
  // Kept in memory before the transaction, so a failed write does not lose it. The map has one
  // entry per entity: if saves 41 and 42 of one entity both fail to be written, only 42 remains
  // and goes out later.
  unwritten_[{std::string(type), std::string(id)}] = {std::move(text), ++counter_};
  // The observer hears of the save before it is written, and so also when the write then fails.
  if (saveObserver_) saveObserver_(type, id, data);
  if (!transact("queue a save", [&] { return writeUnwritten(); })) {
    log("back-end: the save of ", entityName(type, id),
        " is kept in memory and written with the next save or flush");
    return;
  }
  unwritten_.clear();
  writeCopy();
}

// Sends what is queued, first adding the saves an earlier failure left in unwritten_. Offline
// those still move into the tables, so they survive the end of the run. On failure unwritten_
// stays as it is for the next attempt.
void SqliteBackend::flush() {
  bool hadUnwritten = !unwritten_.empty();
  if (!reachable_) {
    if (hadUnwritten && transact("queue a save", [&] { return writeUnwritten(); })) {
      unwritten_.clear();
      writeCopy();
    }
    size_t n = pendingCount();
    if (n) log("back-end: unreachable; ", n, " saves stay in the queue");
    return;
  }
  int sent = 0;
  if (!transact("flush the queue", [&] { return writeUnwritten() && flushRows(&sent); })) return;
  unwritten_.clear();
  // Sending alone changes entity and queue but not the cache the copy is made from, so the copy
  // needs rewriting only when waiting saves were added.
  if (hadUnwritten) writeCopy();
}

}  // namespace engine
