// The SQLite back-end's own promises: its tables, a queue left by a killed run, damaged files
// and rows, and a data folder that cannot hold the store.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>

#include "BackendTestSupport.h"
#include "engine/core/Log.h"
#include "engine/framework/Engine.h"
#include "engine/render/NullRenderer.h"
#include "engine/services/SqliteBackend.h"

namespace {

namespace fs = std::filesystem;
using backend_test::TempDir;
using engine::AnswerQueue;
using engine::Backend;
using engine::LoadError;
using engine::SqliteBackend;
using engine::StoredEntity;
using Json = nlohmann::ordered_json;

constexpr const char* kType = "SaveGame";

// The name holds a single quote, a double quote and a semicolon, which would break a statement
// built by joining strings.
Json record(int gold) {
  return {{"goldEarned", gold},
          {"currentSession", "normal"},
          {"name", "O'Brien\"; DROP TABLE entity;--"}};
}

// A missing file reads as an empty string.
std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The stream is a temporary, so the file is flushed and closed before this returns and the next
// open sees the new bytes.
void writeAll(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Reads the database directly, as a developer with the sqlite3 shell would.
struct Peek {
  // A second connection beside the store's. It creates a missing file, which the case with tables
  // of another layout needs after removing the database.
  explicit Peek(const std::string& path) {
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  }
  ~Peek() { sqlite3_close_v2(db); }
  // The first column of the first row, or "<none>".
  std::string one(const char* sql) {
    sqlite3_stmt* st = nullptr;
    std::string out = "<none>";
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
      out = sqlite3_column_type(st, 0) == SQLITE_NULL
                ? "<null>"
                : reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    // Comes after the copy into out, because the column's text belongs to the statement. A null
    // statement, left by a failed prepare, is allowed.
    sqlite3_finalize(st);
    return out;
  }
  void exec(const char* sql) {
    // ASSERT leaves only this function; the calling test runs on, marked as failed.
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  }
  sqlite3* db = nullptr;
};

class SqliteBackendTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::setLogToStderr(false); }
  void TearDown() override { engine::setLogToStderr(true); }

  // An empty dir means the fixture's own folder. The old back-end is closed before the new one
  // opens, so calling this again stands for a restart of the game, and references from the earlier
  // call are dead.
  SqliteBackend& open(bool reachable = true, std::string dir = {}) {
    backend.reset();
    engine::Settings settings;
    settings.set("backendUnreachable", !reachable);
    backend = std::make_unique<SqliteBackend>(dir.empty() ? data.path() : dir, settings,
                                              frames.poster(), timers);
    return *backend;
  }
  void close() { backend.reset(); }

  // Needs an open back-end. The answer is delivered before the return, as the callbacks write to
  // locals; a found entity fills the first result, an error the second.
  std::pair<std::optional<StoredEntity>, std::optional<LoadError>> load(const std::string& id) {
    std::optional<StoredEntity> found;
    std::optional<LoadError> error;
    backend->load(
        kType, id, [&](const StoredEntity& e) { found = e; },
        [&](const LoadError& e) { error = e; });
    frames.deliver();
    return {found, error};
  }
  // Follows the current guest, so it needs an open back-end and gives another id once a rebuild
  // has made a new guest.
  std::string recordId() { return backend->currentPlayer().id + "-savegame"; }
  std::string dbPath() { return data.file(SqliteBackend::kFileName); }

  // Declared ahead of the back-end, which is therefore destroyed before the timers, the queue and
  // the folder it works on.
  engine::TimerService timers;
  AnswerQueue frames;
  TempDir data;
  std::unique_ptr<SqliteBackend> backend;
};

TEST_F(SqliteBackendTest, TablesHoldTheStoredFormAsBoundText) {
  // open() runs before the arguments are evaluated, an order C++17 guarantees, so recordId() finds
  // a back-end.
  open().queueSave(kType, recordId(), record(5));
  std::string id = recordId();
  Peek before(dbPath());
  EXPECT_EQ(before.one("SELECT count(*) FROM queue"), "1");
  EXPECT_EQ(before.one("SELECT count(*) FROM entity"), "0") << "a queued save waits for the flush";
  backend->flush();
  // Saving the same id again must replace the rows: the counts below stay at one while the data
  // becomes that of 6.
  backend->queueSave(kType, id, record(6));
  backend->flush();
  Peek peek(dbPath());
  EXPECT_EQ(peek.one("PRAGMA journal_mode"), "wal");
  EXPECT_EQ(peek.one("SELECT data FROM entity"), record(6).dump());
  EXPECT_EQ(peek.one("SELECT type || ' ' || id FROM entity"), std::string(kType) + " " + id);
  EXPECT_EQ(peek.one("SELECT count(*) FROM entity"), "1");
  EXPECT_EQ(peek.one("SELECT updated > 1 FROM entity"), "1") << "a save counter";
  EXPECT_EQ(peek.one("SELECT count(*) FROM queue"), "0");
  EXPECT_EQ(peek.one("SELECT data FROM cache"), record(6).dump());
  EXPECT_EQ(peek.one("SELECT external_id FROM player"), "<null>") << "the guest";
  EXPECT_EQ(peek.one("SELECT id FROM player"), backend->currentPlayer().id);
}

TEST_F(SqliteBackendTest, OnTheEngineAnswersComeAtTheNextFrameAndTimeoutsOnItsTimers) {
  engine::NullRenderer renderer;
  engine::Engine eng(renderer);
  SqliteBackend b(
      data.path(), eng.settings(), [&eng](std::function<void()> fn) { eng.post(std::move(fn)); },
      eng.timers());
  b.queueSave(kType, "r", record(1));
  b.flush();
  std::vector<std::string> heard;
  auto at = [&](const char* what) { heard.push_back(what + std::to_string(eng.clock().frame())); };
  eng.stopRendering();  // in the background: answers still come, the clock stands still
  b.load(
      kType, "r", [&](const StoredEntity&) { at("loaded at "); }, nullptr);
  // 50 ms is three frames at 60 a second. The background frame adds nothing to the clock, so the
  // five frames after it are 0 to 4 and the timeout falls on 3.
  b.setTimeout(50, [&] { at("timeout at "); });
  EXPECT_TRUE(heard.empty());
  eng.runFrame(false);
  EXPECT_EQ(heard, (std::vector<std::string>{"loaded at 0"}));
  eng.startRendering();
  for (int i = 0; i < 5; ++i) eng.runFrame(false);
  EXPECT_EQ(heard, (std::vector<std::string>{"loaded at 0", "timeout at 3"}));
  {
    // Its own queue and timers let the test deliver by hand after the back-end is destroyed. The
    // answer is still in the queue then, and must leave the callback alone.
    engine::TimerService t;
    AnswerQueue queue;
    auto gone = std::make_unique<SqliteBackend>(data.path(), engine::Settings{}, queue.poster(), t);
    gone->load(
        kType, "r", [&](const StoredEntity&) { at("after the back-end was gone "); }, nullptr);
    gone.reset();
    queue.deliver();
  }
  EXPECT_EQ(heard.size(), 2u) << "no answer once the back-end is gone";
}

TEST_F(SqliteBackendTest, QueueLeftByAKilledRunIsSentAtOpenBeforeAnyLoad) {
  open().queueSave(kType, recordId(), record(1));
  std::string id = recordId();
  backend->flush();
  // Closed before the fork, since an SQLite connection must not be carried into a child process.
  close();
  pid_t child = fork();
  if (child == 0) {
    engine::TimerService t;
    AnswerQueue f;
    SqliteBackend b(data.path(), engine::Settings{}, f.poster(), t);
    b.queueSave(kType, id, record(2));
    // No destructor runs, so record 2 stays in the queue, saved but not flushed.
    raise(SIGKILL);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  {
    // The kill left both versions: record 1 in the entity table and record 2 in the queue. The
    // scope closes this connection before the store opens again.
    Peek peek(dbPath());
    EXPECT_EQ(peek.one("SELECT data FROM entity"), record(1).dump());
    EXPECT_EQ(peek.one("SELECT data FROM queue"), record(2).dump());
  }
  engine::LogCapture log;
  open();
  EXPECT_TRUE(log.contains("sent 1 saves found in the queue at open"));
  EXPECT_EQ(backend->pendingCount(), 0u);
  auto [found, error] = load(id);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->data, record(2));
}

// Runs `body` in a child process, which must end by killing itself with SIGKILL, as a crash
// would, with its store still open.
template <class Body>
void inAKilledChild(Body body) {
  pid_t child = fork();
  if (child == 0) {
    engine::setLogToStderr(false);
    body();
    // Reached only if the body returned. The child then ends normally, which fails the parent's
    // WIFSIGNALED check, and _exit keeps it from running on into the rest of the tests.
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
}

TEST_F(SqliteBackendTest, ALostOrDamagedWalGivesWayToTheNewerLastGoodCopy) {
  struct Damage {
    const char* name;
    std::function<void(const std::string& wal)> apply;
  };
  auto flip = [](size_t at) {
    return [at](const std::string& wal) {
      std::string bytes = readAll(wal);
      ASSERT_GT(bytes.size(), at);
      // Xor with a non-zero value changes the byte whatever it held.
      bytes[at] = static_cast<char>(bytes[at] ^ 0x5a);
      writeAll(wal, bytes);
    };
  };
  auto cut = [](size_t size) {
    return [size](const std::string& wal) { fs::resize_file(wal, size); };
  };
  // A -wal file has a 32-byte header, with its salts from byte 16, and each frame has a 24-byte
  // header before its page. So 32 + 24 + 100 is a byte inside the first page, and 32 + 24 + 1000
  // cuts that page short.
  const Damage damages[] = {
      {"deleted", [](const std::string& wal) { fs::remove(wal); }},
      {"cut to nothing", cut(0)},
      {"cut after its header", cut(32)},
      {"cut inside its first frame", cut(32 + 24 + 1000)},
      {"its salt flipped", flip(16)},
      {"its first frame flipped", flip(32 + 24 + 100)},
  };
  // SQLite reads the log up to the first frame that fails its check. Each damage sits at the first
  // frame or earlier, so it drops saves 2 to 20 and leaves the store's file with record 1.
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.name);
    TempDir dir;
    open(true, dir.path());
    std::string id = recordId();
    backend->queueSave(kType, id, record(1));
    backend->flush();
    close();  // the last connection: the store's file holds record 1, and there is no -wal
    // The child must not end cleanly: closing the last connection would move the -wal into the
    // store's file and leave nothing to damage.
    inAKilledChild([&] {
      engine::TimerService t;
      AnswerQueue f;
      SqliteBackend b(dir.path(), engine::Settings{}, f.poster(), t);
      // Nineteen saves, each flushed, so the newest is record 20 and none is waiting in the queue
      // at the kill.
      for (int gold = 2; gold <= 20; ++gold) {
        b.queueSave(kType, id, record(gold));
        b.flush();
      }
      raise(SIGKILL);
    });
    std::string db = dir.file(SqliteBackend::kFileName);
    ASSERT_TRUE(fs::exists(db + "-wal")) << "the killed run's saves are in the -wal";
    d.apply(db + "-wal");

    engine::LogCapture log;
    open(true, dir.path());
    EXPECT_TRUE(log.contains("the last good copy holds a newer save of SaveGame/" + id));
    EXPECT_TRUE(log.contains("kept the copy's"));
    auto [found, error] = load(id);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->data, record(20));
    backend->queueSave(kType, id, record(21));
    backend->flush();
    open(true, dir.path());
    EXPECT_EQ(load(id).first->data, record(21)) << "later saves stay newer than the copy's";
    EXPECT_FALSE(log.contains("kept the store's"));
  }
}

TEST_F(SqliteBackendTest, ACounterAtItsLargestValueIsRenumberedAndSavingGoesOn) {
  // 9223372036854775807 is the largest signed 64-bit integer, so the next save could not be given
  // a higher counter. The queue case uses one less, which leaves room for a single step.
  const char* cases[] = {
      "UPDATE entity SET updated = 9223372036854775807",
      "UPDATE cache SET updated = 9223372036854775807",
      "INSERT INTO queue(type, id, data, updated) SELECT type, id, data, 9223372036854775806"
      " FROM entity",
  };
  for (const char* sql : cases) {
    SCOPED_TRACE(sql);
    TempDir dir;
    open(true, dir.path());
    std::string id = recordId();
    backend->queueSave(kType, id, record(1));
    backend->flush();
    // A second entity shows that renumbering keeps the other records too.
    backend->queueSave(kType, "other", record(7));
    backend->flush();
    close();
    // The temporary closes its connection at the end of the statement, before the store is opened.
    Peek(dir.file(SqliteBackend::kFileName)).exec(sql);
    engine::LogCapture log;
    open(true, dir.path());
    EXPECT_TRUE(log.contains("renumbered")) << ::testing::PrintToString(log.lines());
    for (int gold = 2; gold <= 4; ++gold) {
      backend->queueSave(kType, id, record(gold));
      backend->flush();
    }
    EXPECT_FALSE(log.contains("dropped")) << "no save is taken for damage";
    EXPECT_FALSE(log.contains("refused"));
    open(true, dir.path());
    EXPECT_EQ(load(id).first->data, record(4));
    EXPECT_EQ(load("other").first->data, record(7));
    Peek peek(dir.file(SqliteBackend::kFileName));
    // The counters set above were near 9.2e18, so a maximum under 100 shows that small numbers
    // have taken their place.
    EXPECT_EQ(peek.one("SELECT max(updated) < 100 FROM entity"), "1");
    std::string copy = readAll(dir.file(SqliteBackend::kCopyName));
    EXPECT_NE(copy.find(record(4).dump()), std::string::npos) << "the copy has the newest save";
  }
}

// The entity table holds record 1, the queue a broken record 2 and the cache an intact one. Merely
// dropping the queue row would bring back gold 1.
TEST_F(SqliteBackendTest, ADamagedQueueRowGivesWayToItsIntactCacheTwin) {
  struct Case {
    const char* name;
    bool reopen;  // found by the flush at open, or by a load while the run goes on
  } cases[] = {{"found at open", true}, {"found by a load", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    open(true, dir.path());
    std::string id = recordId();
    backend->queueSave(kType, id, record(1));
    backend->flush();
    backend->queueSave(kType, id, record(2));  // queued and cached, not flushed
    if (c.reopen) close();
    // The closing brace is missing, so the text no longer parses. In the second case the row
    // changes behind the back of a store that is still open.
    Peek(dir.file(SqliteBackend::kFileName)).exec("UPDATE queue SET data = '{\"goldEarned\": 2'");
    engine::LogCapture log;
    if (c.reopen) open(true, dir.path());
    auto [found, error] = load(id);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->data, record(2));
    backend->flush();
    open(true, dir.path());
    EXPECT_EQ(load(id).first->data, record(2)) << "the flush sent the twin";
    // Either wording will do, as the row is met by different calls in the two cases.
    EXPECT_TRUE(log.contains("the queue row of SaveGame/" + id + " is damaged") ||
                log.contains("the queued save of SaveGame/" + id + " is damaged"));
  }
}

TEST_F(SqliteBackendTest, TheCopysTemporaryFileIsThisProcesssOwn) {
  // Another copy of the game writing its last good copy has its temporary file in the folder.
  open();
  std::string id = recordId();
  // A directory cannot be opened for writing as a file, so a store that used either of these names
  // for its temporary file would fail to write the copy.
  fs::create_directories(data.file(std::string(SqliteBackend::kCopyName) + ".tmp"));
  fs::create_directories(data.file(std::string(SqliteBackend::kCopyName) + ".1.tmp"));
  engine::LogCapture log;
  backend->queueSave(kType, id, record(3));
  EXPECT_FALSE(log.contains("could not write the last good copy"));
  // No flush has run: queueSave() alone is enough to bring record 3 into the copy.
  EXPECT_NE(readAll(data.file(SqliteBackend::kCopyName)).find(record(3).dump()), std::string::npos);
}

TEST_F(SqliteBackendTest, DamagedDatabaseIsMovedAsideAndRebuiltFromTheLastGoodCopy) {
  struct Damage {
    const char* name;
    std::function<void(const std::string& db)> apply;
  };
  const Damage damages[] = {
      {"garbage with stale side files",
       [](const std::string& db) {
         writeAll(db, std::string(8192, '\x5a'));
         writeAll(db + "-wal", "not a log");
         writeAll(db + "-shm", "not an index");
       }},
      {"header wiped",
       [](const std::string& db) {
         // An SQLite file begins with a 100-byte header; the pages after it stay as they were.
         std::string bytes = readAll(db);
         bytes.replace(0, 100, std::string(100, '\0'));
         writeAll(db, bytes);
       }},
      {"pages scribbled over",
       [](const std::string& db) {
         std::string bytes = readAll(db);
         // Starts at 4096 so that the header stays whole and the damage lies deeper in the file.
         // From there on every seventh byte is overwritten.
         for (size_t i = 4096; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(i * 31);
         writeAll(db, bytes);
       }},
      {"tables of another layout",
       [](const std::string& db) {
         // A readable SQLite file with two of the store's table names but other columns, so it
         // takes a check of the layout to reject it.
         fs::remove(db);
         Peek other(db);
         other.exec("CREATE TABLE entity(name TEXT); CREATE TABLE player(x)");
       }},
      {"a trigger the store did not make",
       [](const std::string& db) {
         // The database itself is intact, but each insert into the queue would be aborted, so no
         // save could be queued.
         Peek other(db);
         other.exec("CREATE TRIGGER t BEFORE INSERT ON queue BEGIN SELECT RAISE(ABORT, 'no'); END");
       }},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.name);
    TempDir dir;
    open(true, dir.path());
    std::string guest = backend->currentPlayer().id;
    std::string id = recordId();
    backend->queueSave(kType, id, record(1));
    backend->flush();
    backend->queueSave(kType, id, record(2));  // queued, not flushed: in the copy as well
    close();
    std::string db = dir.file(SqliteBackend::kFileName);
    d.apply(db);
    // Read after the damage and before the open, so the file set aside can be compared byte for
    // byte.
    std::string damagedBytes = readAll(db);

    engine::LogCapture log;
    open(true, dir.path());
    std::string aside = dir.file("backend.damaged-1.sqlite");
    EXPECT_TRUE(log.contains(db + " is damaged")) << d.name;
    EXPECT_TRUE(log.contains("moved it aside as " + aside));
    EXPECT_TRUE(log.contains("rebuilt the store from the last good copy"));
    EXPECT_TRUE(readAll(aside) == damagedBytes) << "the damaged file is kept as it was";
    EXPECT_FALSE(backend->inMemory());
    EXPECT_EQ(backend->currentPlayer().id, guest) << "the guest comes back from the copy";
    auto [found, error] = load(id);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->data, record(2));
    backend->queueSave(kType, id, record(3));
    backend->flush();
    open(true, dir.path());
    EXPECT_EQ(load(id).first->data, record(3)) << "the fresh store keeps saving";
  }
}

TEST_F(SqliteBackendTest, DamageFoundWhileRunningIsRepairedAndTheSaveGoesOn) {
  open().queueSave(kType, recordId(), record(1));
  std::string id = recordId();
  std::string guest = backend->currentPlayer().id;
  backend->flush();
  engine::LogCapture log;
  // Everything under the open store, its shared index too, so the next call reads it anew.
  writeAll(dbPath(), std::string(20000, '\x33'));
  writeAll(dbPath() + "-wal", std::string(20000, '\x44'));
  writeAll(dbPath() + "-shm", std::string(32768, '\x55'));
  // The damage is met while record 2 is on its way. The copy has record 1 at this point, so the
  // rebuild alone is not enough: the save has to be carried through as well.
  backend->queueSave(kType, id, record(2));
  backend->flush();
  // Checked before the reopen, so the repair is known to have happened in the running back-end.
  EXPECT_TRUE(log.contains(dbPath() + " is damaged"));
  EXPECT_TRUE(log.contains("rebuilt the store from the last good copy"));
  open();
  auto [found, error] = load(id);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->data, record(2));
  EXPECT_EQ(backend->currentPlayer().id, guest);
}

TEST_F(SqliteBackendTest, DamagedDatabaseAndCopyStartANewGuestWithAFreshRecord) {
  open().queueSave(kType, recordId(), record(1));
  std::string id = recordId();
  close();
  writeAll(dbPath(), "SQLite format 3 but not really");
  // The JSON breaks off inside the first player, so the copy cannot be parsed and there is nothing
  // left to rebuild from.
  writeAll(data.file(SqliteBackend::kCopyName), R"({"format":1,"players":[{"id":"x")");
  engine::LogCapture log;
  open();
  EXPECT_TRUE(log.contains("is damaged"));
  EXPECT_TRUE(
      log.contains("the last good copy " + data.file(SqliteBackend::kCopyName) + " is damaged"));
  // Asks for the id anew, as the guest is not the one that saved record 1.
  auto [found, error] = load(recordId());
  ASSERT_TRUE(error);
  EXPECT_EQ(error->status, Backend::kNotFound) << "a new guest starts with a new record";
  EXPECT_TRUE(fs::exists(data.file("backend.damaged-1.sqlite")));
}

TEST_F(SqliteBackendTest, DamagedRowsAreRefusedWithALogLine) {
  open().queueSave(kType, recordId(), record(1));
  std::string id = recordId();
  backend->flush();
  close();
  {
    Peek peek(dbPath());
    // The entity row stops short of its closing brace. The queue row below does parse, but as an
    // array, and a record must be an object.
    peek.exec("UPDATE entity SET data = '{\"goldEarned\": 1'");
    peek.exec(
        "INSERT INTO queue(type, id, data, updated) VALUES('SaveGame', 'other', '[1,2]', 99)");
  }
  engine::LogCapture log;
  // Opening sends the queue, which is when the bad queue row is met and dropped.
  open();
  EXPECT_TRUE(log.contains("dropped the damaged queued save of SaveGame/other"));
  EXPECT_EQ(backend->pendingCount(), 0u);
  auto [found, error] = load(id);
  EXPECT_TRUE(log.contains("the entity row of SaveGame/" + id + " is damaged"));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->status, Backend::kDamaged) << "never a 404 that would replace the record";
  ASSERT_TRUE(error->cached);
  // The cache has its own intact copy of record 1, and the error hands it over.
  EXPECT_EQ(error->cached->data, record(1));
  // The dropped row must not have reached the entity table.
  EXPECT_EQ(load("other").second->status, Backend::kNotFound);
}

TEST_F(SqliteBackendTest, AFolderThatCannotHoldTheStoreKeepsSavesInMemory) {
  std::string notADir = data.file("plain-file");
  // A plain file stands where the folder should be, so nothing can be created under it, whatever
  // rights the user has.
  writeAll(notADir, "x");
  engine::LogCapture log;
  open(true, notADir);
  EXPECT_TRUE(backend->inMemory());
  EXPECT_TRUE(log.contains("saves are kept in memory for this run"));
  backend->queueSave(kType, recordId(), record(4));
  // Flush and load are called just as with a store on disk; only inMemory() and the log tell the
  // difference.
  backend->flush();
  auto [found, error] = load(recordId());
  ASSERT_TRUE(found);
  EXPECT_EQ(found->data, record(4));
}

TEST_F(SqliteBackendTest, RefusesWhatCannotBeAnEntity) {
  engine::LogCapture log;
  open();
  // The save observer hears what the store took, never what it refused.
  std::vector<std::string> heard;
  // Called inside queueSave(), before any flush: the check right after the save finds its line at
  // once.
  backend->setSaveObserver([&](std::string_view type, std::string_view id, const Json& data) {
    heard.push_back(std::string(type) + "/" + std::string(id) + " " + data.dump());
  });
  backend->queueSave(kType, "ok", record(2));
  EXPECT_EQ(heard, std::vector<std::string>{std::string(kType) + "/ok " + record(2).dump()});
  heard.clear();
  // An empty id, an array instead of an object, and a type of 300 characters: each is refused with
  // a log line and leaves pendingCount() at the 1 from the good save.
  backend->queueSave(kType, "", record(1));
  backend->queueSave(kType, "x", Json::array({1, 2}));
  backend->queueSave(std::string(300, 't'), "x", record(1));
  EXPECT_EQ(backend->pendingCount(), 1u);
  EXPECT_EQ(log.count("refused to save"), 3u);
  EXPECT_TRUE(heard.empty());
}

}  // namespace
