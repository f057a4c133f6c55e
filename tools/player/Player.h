#pragma once
// Player: a scripted player of the game, as a fair human plays it. Each frame it looks at the
// display list (Scene) and listens to the event trace, and answers the script lines of that
// frame (docs/script-format.md): touches only, as a finger gives them. In a run it charges and
// releases knights under descending creatures and sinking chests (sending creatures up into
// armed bombs when one hangs over them), taps lit bonus-level icons, pauses and resumes, and
// answers every overlay (tutorial lessons, level-up screen, bonus results, game over); at the
// title it plays, visits the store and buys what it can afford, changes the settings (and now
// and then resets the level), takes the gold gift; in a run it equips and renames a knight. It
// leaves through every exit (pause, game over, level-up screen, bonus results, store, settings)
// and, when asked to end the session, closes the app wherever it is.
//
// Promises:
// - One seed, one run: every choice draws from the player's own seeded source, and what it sees
//   is the game's own output, so a seed and a starting record give one session.
// - The lines it answers are all it does; they are also kept (script()), so the game binary
//   with --script replays the session.
// - It counts what it did and what the game reported (stats()).
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/player/Scene.h"

namespace engine {
class Engine;
}

namespace player {

// The player's own random source (splitmix64): the same seed, the same draws.
class Random {
 public:
  explicit Random(uint64_t seed) : s_(seed) {}
  uint64_t next();
  // An integer in [0, n) (0 when n is 0).
  uint64_t below(uint64_t n) { return n ? next() % n : 0; }
  // A fraction in [0, 1).
  double unit() { return double(next() >> 11) / double(uint64_t(1) << 53); }
  bool chance(double p) { return unit() < p; }

 private:
  uint64_t s_;
};

struct Stats {
  uint64_t frames = 0;
  int sessions = 0, runs = 0, gameOvers = 0, goals = 0, strikes = 0, levelUps = 0;
  int maxLevel = 0, purchases = 0, pauses = 0, chestStrikes = 0, bombStrikes = 0, bonusLevels = 0;
  // Armed bombs seen lit (hanging, then falling), whoever lit them.
  int bombsLit = 0;
  int equips = 0, renames = 0, settingsChanges = 0, levelResets = 0, gifts = 0;
  // Screens where nothing could be done for a long while (each counted once).
  int stuck = 0;
  // Exits taken, by name ("pause:title", "gameOver:store", "store:exit", "app:close", ...).
  std::map<std::string, int> exits;
  void add(const Stats& o);
  nlohmann::json toJson() const;
  static Stats fromJson(const nlohmann::json& j);
};

// How the player likes to spend its time at the title: the weights of its choices there.
struct Tastes {
  double play = 0.70, store = 0.13, settings = 0.09, tutorial = 0.04, leaderboard = 0.02,
         achievements = 0.02;
};

class Player {
 public:
  explicit Player(uint64_t seed, Tastes tastes = {});

  // A new app session starts (the host's frames count from 0 again); after `quitAt` frames
  // the player closes the app where it stands.
  void startSession(uint64_t quitAt);
  // The script lines of `frame` ("" for none). `engine` is read, never changed.
  std::string act(uint64_t frame, engine::Engine& engine);
  // One line of the event trace.
  void hear(const nlohmann::json& line);
  // One save the game queued (its stored form).
  void saved(const nlohmann::ordered_json& record);

  const Stats& stats() const { return stats_; }
  // Every line the player gave in this session, in order.
  const std::string& script() const { return script_; }

 private:
  struct Track {
    float x = 0, y = 0, bottom = 0, vx = 0, vy = 0, ay = 0, alpha = 1;
    uint64_t seen = 0, since = 0;
    // Where it stands in the display list: ties in the player's choices break by it, never by
    // an address (which differs from one process to the next).
    size_t order = 0;
    bool falling = false;  // a bomb: seen falling fast (lit)
  };
  struct Row {
    const char* quad;
    const char* knight;
    float referenceY;
  };

  // Planning inputs: lines at frames to come.
  void at(uint64_t frame, const std::string& line);
  void touch(uint64_t frame, const char* phase, float x, float y);
  // A tap on the middle of `n` (began, ended two frames later); the next look waits `rest`.
  void tap(const engine::DisplayObject* n, uint64_t rest = 20, const char* why = nullptr);
  bool tapNamed(std::string_view name, uint64_t rest = 20);
  bool busy() const { return frame_ < busyUntil_; }

  // One look at the game (per state).
  void look();
  void atTitle();
  void inStore();
  void inSettings();
  void inRun();
  bool overlayInRun();
  bool inEquip();
  void play();
  bool strike(const Row& row, const Track& t, uint64_t lead, double urgency);
  void trackTargets();
  int standing(const Row& row) const;
  // Taps some shown button when nothing else was found for long (a stuck screen otherwise).
  void unstick();

  Random random_;
  Tastes tastes_;
  Scene scene_;
  engine::Engine* engine_ = nullptr;
  Stats stats_;
  std::string script_;
  std::map<uint64_t, std::vector<std::string>> planned_;
  uint64_t frame_ = 0, busyUntil_ = 0, nextLook_ = 0, quitAt_ = 0;
  bool quit_ = false;
  std::string state_;
  uint64_t stateSince_ = 0, lastDone_ = 0;
  bool stuckCounted_ = false;
  bool gameOverInRun_ = false;
  // Run-level intents, drawn when a run starts.
  uint64_t nextPause_ = 0, nextEquip_ = 0;
  int equipStep_ = 0, renameStep_ = 0;
  bool renameWanted_ = false;
  // Menu-level intents.
  int storeActions_ = 0, settingsActions_ = 0, resetStep_ = 0;
  std::string titlePick_;
  uint64_t titlePickSince_ = 0;
  // Creatures, chests and bombs seen, by view.
  std::map<const void*, Track> creatures_, chests_, bombs_;
  std::map<const void*, uint64_t> aimedAt_;
  int32_t lastGold_ = -1;
  // What the last save said the player owns: "sword:bunntail" -> how many kinds, ...
  std::map<std::string, int> owned_;
  std::string equipFor_;
  bool inStoreNow_ = false;
};

}  // namespace player
