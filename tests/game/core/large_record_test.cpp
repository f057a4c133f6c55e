// A saved record swollen far past anything the game makes still loads through the back-end,
// keeps what the game can use and saves again.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/SqliteBackend.h"
#include "game/core/SaveGameCodec.h"
#include "support/SwollenRecord.h"

namespace {

namespace fs = std::filesystem;

// The total includes the three skins the catalogue knows, hence the kEntries - 3 in the expected
// log line: 49997 dropped.
constexpr int kEntries = 50000;

// A temporary folder removed with its contents on destruction. Declare it before the back-ends
// that use it, so that it is destroyed after them. mkdtemp overwrites the XXXXXX in place and so
// needs the writable pattern.data().
struct Folder {
  Folder() {
    std::string pattern = (fs::temp_directory_path() / "plink-record-XXXXXX").string();
    path = mkdtemp(pattern.data());
  }
  ~Folder() { fs::remove_all(path); }
  std::string path;
};

// The answer arrives through the queue, not from load itself. deliver must run before the return,
// since the callback writes to the local out by reference; without a successful answer the result
// stays empty.
std::optional<SaveGame> loadRecord(engine::SqliteBackend& b, engine::AnswerQueue& answers,
                                   const std::string& id) {
  std::optional<SaveGame> out;
  b.load(
      SaveGame::ENTITY_TYPE, id,
      [&](const engine::StoredEntity& e) { out = SaveGameCodec::fromJson(e.data); }, nullptr);
  answers.deliver();
  return out;
}

}  // namespace

TEST(LargeRecord, FiftyThousandForeignMapEntriesAreDroppedInOneLineAndTheRecordSaves) {
  Folder dir;
  engine::TimerService timers;
  engine::AnswerQueue answers;
  std::string id;
  {
    // This first back-end creates the database and the player id, then closes at the end of the
    // block, before the file is opened directly.
    engine::SqliteBackend first(dir.path, engine::Settings{}, answers.poster(), timers);
    id = first.currentPlayer().id + SaveGame::ID_SUFFIX;
  }
  {
    // As a run that was killed before its flush leaves it: queued and cached.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir.path + "/" + engine::SqliteBackend::kFileName).c_str(), &db),
              SQLITE_OK);
    std::string text = swollenRecordText(kEntries);
    for (const char* sql :
         {"INSERT INTO queue VALUES(?1, ?2, ?3, 5)", "INSERT INTO cache VALUES(?1, ?2, ?3, 5)"}) {
      sqlite3_stmt* st = nullptr;
      ASSERT_EQ(sqlite3_prepare_v2(db, sql, -1, &st, nullptr), SQLITE_OK);
      // SQLITE_STATIC tells SQLite not to copy, so id and text have to stay alive and unchanged
      // until the step is done.
      sqlite3_bind_text(st, 1, SaveGame::ENTITY_TYPE, -1, SQLITE_STATIC);
      sqlite3_bind_text(st, 2, id.c_str(), -1, SQLITE_STATIC);
      sqlite3_bind_text(st, 3, text.data(), int(text.size()), SQLITE_STATIC);
      EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
      sqlite3_finalize(st);
    }
    // Both statements are finalized by now; sqlite3_close refuses to close a connection that still
    // has open ones.
    sqlite3_close(db);
  }

  engine::LogCapture log;
  engine::SqliteBackend backend(dir.path, engine::Settings{}, answers.poster(), timers);
  std::optional<SaveGame> record = loadRecord(backend, answers, id);
  ASSERT_TRUE(record);
  const std::vector<std::string> skins = {"ruca", "beans", "zohbel"};
  EXPECT_EQ(record->unlocked_skins.keys(), skins) << "the catalogue's, in their order";
  EXPECT_EQ(record->unlocked_items.get("bunnstard")->quantity(), 2);
  EXPECT_EQ(record->goldEarned, 9);
  EXPECT_EQ(log.count("SAVEGAME"), 1u);
  EXPECT_TRUE(log.contains("dropped " + std::to_string(kEntries - 3) +
                           " map entries whose keys name nothing in the catalogue "
                           "(unlocked_skins.x0, unlocked_skins.x1, unlocked_skins.x2, ...)"));

  // fromJson received only the data, so the id is set again before saving, to store the record
  // under the same key.
  record->setId(id);
  record->goldEarned = 10;
  backend.queueSave(*record);
  backend.flush();
  EXPECT_FALSE(log.contains("refused")) << "the record saves";
  std::optional<SaveGame> again = loadRecord(backend, answers, id);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->goldEarned, 10);
  EXPECT_EQ(again->unlocked_skins.keys(), skins);
  EXPECT_EQ(log.count("SAVEGAME"), 1u) << "nothing more to drop";
}
