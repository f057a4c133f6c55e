/*
 * Plays one headless session and measures it while it runs. The player is hooked in at three
 * points: it hears the event trace, is told of saves of its record, and supplies the input for
 * each frame through the driver. The same driver call samples pools every frame and memory every
 * 600 frames, keeping maxima in the result. The hooks must be in place before the game runs, and a
 * last sample follows the run.
 */
#include "tools/player/Session.h"

#include <malloc.h>

#include <fstream>
#include <vector>

#include "engine/core/Timers.h"
#include "engine/framework/EventTrace.h"
#include "engine/framework/Pool.h"
#include "engine/framework/State.h"
#include "engine/framework/StateObjects.h"
#include "engine/host/HeadlessHost.h"
#include "engine/services/SqliteBackend.h"
#include "game/core/GameProgram.h"
#include "game/core/SaveGame.h"

// In a build with AddressSanitizer its allocator tells what the program holds; elsewhere the
// C library's does.
extern "C" size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

namespace player {
namespace {

// The colon keeps a key from matching a longer one. For "VmRSS:   1234 kB", atol skips the blanks
// and stops at the unit, giving 1234.
long statusKb(const char* key) {
  std::ifstream in("/proc/self/status");
  const std::string want = std::string(key) + ":";
  for (std::string line; std::getline(in, line);)
    if (line.rfind(want, 0) == 0) return std::atol(line.c_str() + want.size());
  return 0;
}

// The pools of the current state, re-read whenever the state (or its pool list) changes.
class PoolWatch {
 public:
  void sample(engine::Engine& engine, std::map<std::string, size_t>& peaks) {
    engine::State* s = engine.currentState();
    if (!s) return;
    const auto& pools = s->objects().pools();
    bool same = s == state_ && pools.size() == seen_.size();
    // The pools are compared one by one, since an equal state address and pool count do not prove
    // the list is unchanged.
    for (size_t i = 0; same && i < pools.size(); ++i) same = pools[i].get() == seen_[i];
    if (!same) {
      state_ = s;
      seen_.clear();
      slots_.clear();
      for (const auto& p : pools) {
        seen_.push_back(p.get());
        // A std::map never moves its entries, so these pointers survive later insertions. They
        // also tie the watch to one peaks map. Pools that share a name share a slot, which keeps
        // the larger peak.
        slots_.push_back(&peaks[p->name()]);
      }
    }
    for (size_t i = 0; i < seen_.size(); ++i)
      *slots_[i] = std::max(*slots_[i], seen_[i]->peakInUse());
  }

 private:
  const engine::State* state_ = nullptr;
  std::vector<const engine::PoolBase*> seen_;
  std::vector<size_t*> slots_;
};

}  // namespace

long residentKb() {
  return statusKb("VmRSS");
}

long liveHeapKb() {
  // The weak symbol has a null address unless the sanitizer is linked in.
  if (__sanitizer_get_current_allocated_bytes)
    return long(__sanitizer_get_current_allocated_bytes() / 1024);
  return long(mallinfo2().uordblks / 1024);
}

long peakResidentKb() {
  return statusKb("VmHWM");
}

std::optional<nlohmann::ordered_json> storedRecord(const std::string& dataDir) {
  engine::TimerService timers;
  engine::Settings settings;
  // The callback runner calls its function on the spot instead of queuing it, as the result is
  // read right after load. A load error leaves it empty.
  engine::SqliteBackend store(
      dataDir, settings, [](std::function<void()> fn) { fn(); }, timers);
  std::optional<nlohmann::ordered_json> found;
  store.load(
      SaveGame::ENTITY_TYPE, store.currentPlayer().id + SaveGame::ID_SUFFIX,
      [&](const engine::StoredEntity& e) { found = e.data; }, [](const engine::LoadError&) {});
  return found;
}

SessionResult runSession(Player& player, const SessionOptions& o, uint64_t quitAt) {
  SessionResult result;
  engine::HostOptions host;
  host.headless = true;
  host.frames = o.frames;
  host.seed = o.seed;
  host.dataDir = o.dataDir;
  host.calendarMs = o.calendarMs;
  host.trace = o.trace;
  host.logFile = o.log;
  engine::HeadlessHost h(host);
  if (!h.ok()) {
    // Returns before the player's session is started, so its state stays as it was.
    result.exitCode = 2;
    return result;
  }
  player.startSession(quitAt);
  h.engine().eventTrace().setListener([&player](const nlohmann::json& line) { player.hear(line); });
  GameProgram game(h, PLINK_ASSET_DISK_DIR);
  game.backend().setSaveObserver(
      [&](std::string_view type, std::string_view, const nlohmann::ordered_json& data) {
        if (type != SaveGame::ENTITY_TYPE) return;
        result.lastSaved = data;
        player.saved(data);
      });
  PoolWatch pools;
  h.setDriver([&](uint64_t frame) {
    // Frame numbers start at 0, so the count is one more.
    result.frames = frame + 1;
    pools.sample(h.engine(), result.poolPeaks);
    if (frame % 600 == 0) {
      result.peakRssKb = std::max(result.peakRssKb, residentKb());
      result.peakHeapKb = std::max(result.peakHeapKb, liveHeapKb());
    }
    return player.act(frame, h.engine());
  });
  result.exitCode = game.run();
  // What the last frame left in the pools.
  pools.sample(h.engine(), result.poolPeaks);
  // Catches growth since the last multiple of 600: a 1000-frame session is otherwise measured only
  // at frames 0 and 600.
  result.peakRssKb = std::max(result.peakRssKb, residentKb());
  result.peakHeapKb = std::max(result.peakHeapKb, liveHeapKb());
  return result;
}

}  // namespace player
