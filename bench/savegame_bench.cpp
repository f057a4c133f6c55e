// A saved record swollen with 50,000 foreign map entries (within the back-end's 8 MiB): reading
// its stored form, loading it through the SQLite back-end into the game's record, and saving
// the record again. The library's own ordered parser is timed beside ours on 10,000 entries
// (it grows with the square of the entries: 50,000 take seconds).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/OrderedJson.h"
#include "engine/services/SqliteBackend.h"
#include "game/core/SaveGameCodec.h"
#include "support/SwollenRecord.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

void BM_ReadStoredForm_Ours(benchmark::State& state) {
  // The text is built before the loop, so only the parse is timed, and DoNotOptimize keeps the
  // unused result from being optimised away.
  const std::string text = swollenRecordText(int(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(engine::parseOrderedJson(text));
}
BENCHMARK(BM_ReadStoredForm_Ours)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_ReadStoredForm_Library(benchmark::State& state) {
  const std::string text = swollenRecordText(int(state.range(0)));
  // The last argument turns exceptions off: malformed text would give a discarded value instead of
  // a throw.
  for (auto _ : state) benchmark::DoNotOptimize(Json::parse(text, nullptr, false));
}
BENCHMARK(BM_ReadStoredForm_Library)->Arg(10000)->Unit(benchmark::kMillisecond);

// A data folder whose store holds the swollen record for the guest.
struct SwollenStore {
  std::string dir, id;
  engine::TimerService timers;
  engine::AnswerQueue answers;

  SwollenStore() {
    std::string pattern = (fs::temp_directory_path() / "plink-bench-XXXXXX").string();
    // mkdtemp writes the chosen name over the six X's in the buffer itself, so it needs a string
    // that can be changed, not a temporary's constant text.
    dir = mkdtemp(pattern.data());
    {
      // This short-lived back-end sets up the store and gives the guest's id, from which the
      // record's key is built. Its scope ends before the same file is opened directly below.
      engine::SqliteBackend first(dir, engine::Settings{}, answers.poster(), timers);
      id = first.currentPlayer().id + SaveGame::ID_SUFFIX;
    }
    sqlite3* db = nullptr;
    sqlite3_open((dir + "/" + engine::SqliteBackend::kFileName).c_str(), &db);
    const std::string text = swollenRecordText(50000);
    // The same row goes into both tables, under the same type and id.
    for (const char* sql :
         {"INSERT INTO entity VALUES(?1, ?2, ?3, 5)", "INSERT INTO cache VALUES(?1, ?2, ?3, 5)"}) {
      sqlite3_stmt* st = nullptr;
      sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
      sqlite3_bind_text(st, 1, SaveGame::ENTITY_TYPE, -1, SQLITE_STATIC);
      sqlite3_bind_text(st, 2, id.c_str(), -1, SQLITE_STATIC);
      // SQLITE_STATIC means SQLite keeps the pointer without copying, so the text must stay alive
      // until the statement is finalized. The length is passed in bytes, while -1 above means up
      // to the terminating zero.
      sqlite3_bind_text(st, 3, text.data(), int(text.size()), SQLITE_STATIC);
      sqlite3_step(st);
      sqlite3_finalize(st);
    }
    sqlite3_close(db);
  }
  ~SwollenStore() { fs::remove_all(dir); }

  std::optional<SaveGame> load(engine::SqliteBackend& b) {
    std::optional<SaveGame> out;
    b.load(
        SaveGame::ENTITY_TYPE, id,
        [&](const engine::StoredEntity& e) { out = SaveGameCodec::fromJson(e.data); }, nullptr);
    // Answers the back-end posts wait in the queue until they are delivered. The callback writes
    // to a local by reference, so this must run before the return; with no answer the result stays
    // empty.
    answers.deliver();
    return out;
  }
};

void BM_LoadSwollenRecordThroughTheBackend(benchmark::State& state) {
  engine::setLogToStderr(false);
  SwollenStore store;
  // Declared after the store, so it is destroyed first, before the store's destructor deletes the
  // folder it works in.
  engine::SqliteBackend backend(store.dir, engine::Settings{}, store.answers.poster(),
                                store.timers);
  for (auto _ : state) {
    std::optional<SaveGame> record = store.load(backend);
    // Checking the content keeps a quick failure from being timed as a load.
    if (!record || record->unlocked_skins.size() != 3)
      state.SkipWithError("the record did not load");
  }
  engine::setLogToStderr(true);
}
BENCHMARK(BM_LoadSwollenRecordThroughTheBackend)->Unit(benchmark::kMillisecond);

void BM_SaveTheLoadedRecord(benchmark::State& state) {
  engine::setLogToStderr(false);
  SwollenStore store;
  engine::SqliteBackend backend(store.dir, engine::Settings{}, store.answers.poster(),
                                store.timers);
  std::optional<SaveGame> record = store.load(backend);
  if (!record) state.SkipWithError("the record did not load");
  // The codec sees only the stored data, not the row's key, so the id is set by hand before
  // saving.
  record->setId(store.id);
  for (auto _ : state) {
    backend.queueSave(*record);
    // Flushing inside the loop makes each pass include the write, not just the queueing.
    backend.flush();
  }
  engine::setLogToStderr(true);
}
BENCHMARK(BM_SaveTheLoadedRecord)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
