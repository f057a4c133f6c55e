// What the game relies on from any back-end, checked on the SQLite one and on the fake alike.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "BackendTestSupport.h"
#include "engine/core/Log.h"
#include "engine/services/FakeBackend.h"
#include "engine/services/SqliteBackend.h"

namespace {

using backend_test::TempDir;
using engine::AnswerQueue;
using engine::Backend;
using engine::LoadError;
using engine::StoredEntity;
using Json = nlohmann::ordered_json;

// How a load ended: both fields are empty until the answer is delivered, then a found entity or an
// error fills one of them.
struct LoadAnswer {
  std::optional<StoredEntity> entity;
  std::optional<LoadError> error;
};

struct PlayerAnswer {
  std::optional<engine::BackendPlayer> player;
  std::optional<std::string> error;
};

// One player's device over several runs of the game, on either implementation.
class Device {
 public:
  explicit Device(bool fake) : fake_(fake) {}

  // A new run of the game.
  Backend& run(bool reachable) {
    // The fake keeps its stored data in the object, so a new run restarts the same one. The SQLite
    // store is in the folder, so there the object is replaced, and a reference from an earlier
    // run() is dead after this call.
    if (fake_) {
      if (!fakeBackend_)
        fakeBackend_ = std::make_unique<engine::FakeBackend>(frames_.poster(), timers_);
      // Set before restart(), because a reachable start is the moment the queue is sent.
      fakeBackend_->setReachable(reachable);
      fakeBackend_->restart();
      return *fakeBackend_;
    }
    // Closes the old store first. Assigning alone would build the new back-end while the old one
    // was still open on the same folder.
    sqlite_.reset();
    engine::Settings settings;
    settings.set("backendUnreachable", !reachable);
    sqlite_ =
        std::make_unique<engine::SqliteBackend>(dir_.path(), settings, frames_.poster(), timers_);
    return *sqlite_;
  }
  // The cast gives the conditional a common type, as neither back-end class converts to the other.
  Backend& backend() { return fake_ ? static_cast<Backend&>(*fakeBackend_) : *sqlite_; }
  size_t pending() { return fake_ ? fakeBackend_->pendingCount() : sqlite_->pendingCount(); }

  // The callbacks write into a local, so the answer has to be delivered before this returns. The
  // two checks pin the timing: nothing during the call, something on the very next delivery.
  LoadAnswer load(const std::string& type, const std::string& id) {
    LoadAnswer a;
    backend().load(
        type, id, [&a](const StoredEntity& e) { a.entity = e; },
        [&a](const LoadError& e) { a.error = e; });
    EXPECT_FALSE(a.entity || a.error) << "a load answered inside the call";
    frames_.deliver();
    EXPECT_TRUE(a.entity || a.error) << "a load did not answer on the next frame";
    return a;
  }

  // The delivery here also brings the answer of an earlier login that is still under way.
  PlayerAnswer login(const std::string& externalId) {
    PlayerAnswer a;
    backend().login(
        externalId, [&a](const engine::BackendPlayer& p) { a.player = p; },
        [&a](const std::string& m) { a.error = m; });
    EXPECT_FALSE(a.player || a.error) << "a login answered inside the call";
    frames_.deliver();
    EXPECT_TRUE(a.player || a.error) << "a login did not answer on the next frame";
    return a;
  }

 private:
  bool fake_;
  // Members are destroyed from the bottom up: the back-ends go first, while the timers, the answer
  // queue and the folder they use still exist.
  engine::TimerService timers_;
  AnswerQueue frames_;
  TempDir dir_;
  std::unique_ptr<engine::FakeBackend> fakeBackend_;
  std::unique_ptr<engine::SqliteBackend> sqlite_;
};

// A record whose stored form is taken from its field at the moment of the save.
class Record : public engine::BackendEntity {
 public:
  Record() : BackendEntity("SaveGame") { setId("player-x-savegame"); }
  int gold = 0;
  // The keys are not in alphabetical order, so a back-end that sorted them would fail the text
  // comparison, and the quotes in the name would break SQL pasted together from strings.
  Json toStored() const override {
    return {{"goldEarned", gold},
            {"unlocked_items", {{"sword_z", 1}, {"shield_a", 2}}},
            {"name", "Sir 'Gubby'); DROP TABLE entity;--"}};
  }
};

// The same JSON as a Record's, for the queueSave() overload that takes type, id and data.
Json record(int gold) {
  Record r;
  r.gold = gold;
  return r.toStored();
}

// The parameter is true for the fake and false for SQLite.
class BackendContract : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { engine::setLogToStderr(false); }
  void TearDown() override { engine::setLogToStderr(true); }
};

TEST_P(BackendContract, LoadAnswersFoundMissingAndUnreachable) {
  struct Case {
    const char* name;
    bool saved, flushed, reachable;
    int status;  // 0: found
    bool cached;
  };
  // The save is made in a reachable first run; the reachable column applies to the second run,
  // which does the load. The second case is found without a flush because a reachable start sends
  // the queue.
  const Case cases[] = {
      {"found", true, true, true, 0, true},
      {"queued, not flushed, then a new run", true, false, true, 0, true},
      {"missing", false, false, true, Backend::kNotFound, false},
      {"unreachable with a cached copy", true, true, false, Backend::kUnreachable, true},
      {"unreachable without a cached copy", false, false, false, Backend::kUnreachable, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Device device(GetParam());
    Backend& first = device.run(true);
    if (c.saved) first.queueSave("SaveGame", "player-x-savegame", record(7));
    if (c.flushed) first.flush();
    device.run(c.reachable);
    LoadAnswer a = device.load("SaveGame", "player-x-savegame");
    if (c.status == 0) {
      ASSERT_TRUE(a.entity);
      EXPECT_EQ(a.entity->data.dump(), record(7).dump()) << "the stored form keeps its key order";
      EXPECT_EQ(a.entity->id, "player-x-savegame");
      continue;
    }
    ASSERT_TRUE(a.error);
    EXPECT_EQ(a.error->status, c.status);
    EXPECT_FALSE(a.error->message.empty());
    ASSERT_EQ(a.error->cached.has_value(), c.cached);
    if (c.cached) {
      EXPECT_EQ(a.error->cached->data, record(7));
    }
  }
}

// Gold is 10, then 20, then 30, with saves after the first two: one row is pending and the load
// gives 20.
TEST_P(BackendContract, QueuedSaveIsTakenAtTheCallAndReplacesThePendingCopy) {
  Device device(GetParam());
  Backend& b = device.run(true);
  Record r;
  r.gold = 10;
  b.queueSave(r);
  r.gold = 20;
  b.queueSave(r);
  r.gold = 30;  // changed after the last save: not saved
  EXPECT_EQ(device.pending(), 1u) << "one queue row per entity";
  b.flush();
  EXPECT_EQ(device.pending(), 0u);
  device.run(true);
  LoadAnswer a = device.load("SaveGame", r.id());
  ASSERT_TRUE(a.entity);
  EXPECT_EQ(a.entity->data["goldEarned"], 20);
}

TEST_P(BackendContract, UnreachableFlushKeepsTheQueueAndTheCacheIsTheNewestQueued) {
  Device device(GetParam());
  Backend& b = device.run(true);
  b.queueSave("SaveGame", "p-savegame", record(1));
  b.flush();
  Backend& offline = device.run(false);
  // The store now has 1 and the queue 2. The offline load fails, but brings the queued 2 as its
  // cached copy.
  offline.queueSave("SaveGame", "p-savegame", record(2));
  offline.flush();
  EXPECT_EQ(device.pending(), 1u);
  LoadAnswer a = device.load("SaveGame", "p-savegame");
  ASSERT_TRUE(a.error);
  // A 404 would tell the game that no record exists, though only the connection is missing.
  EXPECT_NE(a.error->status, Backend::kNotFound);
  ASSERT_TRUE(a.error->cached);
  EXPECT_EQ(a.error->cached->data["goldEarned"], 2);
  device.run(true);
  EXPECT_EQ(device.pending(), 0u) << "the queue is sent when a reachable run starts";
  a = device.load("SaveGame", "p-savegame");
  ASSERT_TRUE(a.entity);
  EXPECT_EQ(a.entity->data["goldEarned"], 2);
}

TEST_P(BackendContract, LoginMapsEachExternalIdToOneStablePlayer) {
  Device device(GetParam());
  Backend& b = device.run(true);
  engine::BackendPlayer guest = b.currentPlayer();
  EXPECT_TRUE(guest.guest());
  EXPECT_FALSE(guest.id.empty());
  // Both callbacks may be null. This login stays queued and is answered together with the next
  // one, for the same player.
  b.login("G:1001", nullptr, nullptr);
  EXPECT_EQ(b.currentPlayer().id, guest.id) << "the login has not answered yet";
  PlayerAnswer a = device.login("G:1001");
  ASSERT_TRUE(a.player);
  EXPECT_EQ(a.player->externalId, "G:1001");
  EXPECT_NE(a.player->id, guest.id);
  EXPECT_EQ(b.currentPlayer().id, a.player->id);
  PlayerAnswer other = device.login("A:7");
  ASSERT_TRUE(other.player);
  EXPECT_NE(other.player->id, a.player->id);
  EXPECT_TRUE(device.login("").error);

  // A login does not outlast its run: the new one starts as the guest, and the same external id
  // leads back to the same player.
  Backend& again = device.run(true);
  EXPECT_EQ(again.currentPlayer().id, guest.id) << "the guest is made once";
  PlayerAnswer back = device.login("G:1001");
  ASSERT_TRUE(back.player);
  EXPECT_EQ(back.player->id, a.player->id) << "the mapping holds across runs";

  // While unreachable, even a known external id gets an error, and the guest stays current.
  Backend& offline = device.run(false);
  EXPECT_TRUE(device.login("G:1001").error);
  EXPECT_EQ(offline.currentPlayer().id, guest.id);
}

TEST_P(BackendContract, StartNeverLogsTheGameIdOrKey) {
  engine::LogCapture log;
  Device device(GetParam());
  // The first id has 16 letters and digits; the second is too short and has a hyphen. So the log
  // lines of both the normal and the complaining path are searched.
  device.run(true).start("AbBsCiHt73330084", "k3yk3yk3yk3yk3yk", "0.0");
  device.backend().start("short-id", "k3yk3yk3y", "0.0");
  EXPECT_TRUE(log.contains("started, version 0.0"));
  EXPECT_TRUE(log.contains("game id is not 16 letters and digits"));
  for (const std::string& line : log.lines())
    for (const char* secret : {"AbBsCiHt73330084", "k3yk3yk3yk3yk3yk", "short-id", "k3yk3yk3y"})
      EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

// Runs each test twice, under names ending in Sqlite and Fake.
INSTANTIATE_TEST_SUITE_P(Both, BackendContract, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Fake" : "Sqlite"; });

}  // namespace
