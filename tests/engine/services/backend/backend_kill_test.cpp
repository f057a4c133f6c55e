// Kills a process that saves and flushes in a loop at random moments, and checks after every
// kill that the store holds a whole record, the newest one whose save call returned or the one
// that was under way, and the same guest. PLINK_BACKEND_KILLS sets the number of kills
// (default 200; scripts/backend-kill-test runs 1,000).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "BackendTestSupport.h"
#include "engine/core/Log.h"
#include "engine/services/SqliteBackend.h"

namespace {

using backend_test::TempDir;
using engine::AnswerQueue;
using Json = nlohmann::ordered_json;

constexpr const char* kType = "SaveGame";

// A record whose every field follows from its number, so a torn or mixed record shows.
Json recordFor(int64_t n) {
  Json r = {{"n", n}, {"check", std::to_string((n * 7919) % 1000003)}};
  r["pad"] = std::string(static_cast<size_t>(500 + n % 1500), static_cast<char>('a' + n % 26));
  r["maps"] = {{"unlocked_items", {{"sword_" + std::to_string(n), n}}}};
  return r;
}

// The record's number, or -1 when the record is not one recordFor() makes.
int64_t numberOf(const Json& r) {
  auto it = r.find("n");
  if (it == r.end() || !it->is_number_integer()) return -1;
  int64_t n = it->get<int64_t>();
  return r == recordFor(n) ? n : -1;
}

struct Reopened {
  std::string guest;
  int64_t number = -1;  // 0: no record yet; -1: no whole record
  std::string error;
};

Reopened reopen(const std::string& dir) {
  engine::TimerService timers;
  AnswerQueue frames;
  engine::SqliteBackend backend(dir, engine::Settings{}, frames.poster(), timers);
  Reopened out;
  out.guest = backend.currentPlayer().id;
  backend.load(
      kType, out.guest + "-savegame",
      [&](const engine::StoredEntity& e) { out.number = numberOf(e.data); },
      [&](const engine::LoadError& e) {
        out.number = e.status == engine::Backend::kNotFound ? 0 : -1;
        out.error = e.message;
      });
  frames.deliver();
  return out;
}

// The child: opens the store, then saves and flushes records from `from` on, telling the parent
// the number of each save whose call has returned. Never returns.
[[noreturn]] void saveUntilKilled(const std::string& dir, int64_t from, int report) {
  engine::setLogToStderr(false);
  engine::TimerService timers;
  AnswerQueue frames;
  engine::SqliteBackend backend(dir, engine::Settings{}, frames.poster(), timers);
  std::string id = backend.currentPlayer().id + "-savegame";
  for (int64_t n = from; n < from + 100000; ++n) {
    backend.queueSave(kType, id, recordFor(n));
    if (::write(report, &n, sizeof n) != sizeof n) break;
    backend.flush();
  }
  _exit(0);
}

int killCount() {
  const char* v = std::getenv("PLINK_BACKEND_KILLS");
  int n = v ? std::atoi(v) : 0;
  return n > 0 ? n : 200;
}

TEST(BackendKill, EveryReopenFindsTheLastReturnedSaveOrTheOneUnderWay) {
  engine::setLogToStderr(false);
  TempDir dir;
  Reopened first = reopen(dir.path());
  ASSERT_EQ(first.number, 0);
  const std::string guest = first.guest;
  int64_t known = 0;  // the newest number found so far
  std::mt19937 rng(20261227);
  // Most kills land in the save loop, after the first save returned; one in eight at any
  // moment from the fork on, mostly while the child is still opening the store.
  std::uniform_int_distribution<int> delayUs(0, 6000), anyMoment(0, 7);
  int killedWhileSaving = 0;
  int64_t saves = 0;
  const int kills = killCount();
  for (int k = 0; k < kills; ++k) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      saveUntilKilled(dir.path(), known + 1, fds[1]);
    }
    ::close(fds[1]);
    int64_t returned = known, n = 0;
    if (anyMoment(rng) != 0 && ::read(fds[0], &n, sizeof n) == sizeof n) returned = n;
    ::usleep(static_cast<useconds_t>(delayUs(rng)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    while (::read(fds[0], &n, sizeof n) == sizeof n) returned = n;
    ::close(fds[0]);
    killedWhileSaving += returned > known;

    Reopened now = reopen(dir.path());
    ASSERT_EQ(now.guest, guest) << "kill " << k;
    ASSERT_TRUE(now.number == returned || now.number == returned + 1)
        << "kill " << k << ": found record " << now.number << " (" << now.error
        << "), the last save that returned was " << returned;
    saves += now.number - known;
    known = now.number;
  }
  std::printf("%d kills, %d among the saves, %lld saves in all\n", kills, killedWhileSaving,
              static_cast<long long>(saves));
  EXPECT_GT(killedWhileSaving, kills / 2) << "the kills should mostly land among the saves";
  engine::setLogToStderr(true);
}

}  // namespace
