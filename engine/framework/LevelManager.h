#pragma once
// LevelManager: the list of the game's levels, by number from 1. Asked for a level it makes a
// new instance and reports it through its one level-changed notice, which hands the new level
// over (the receiver makes it the engine's current state). It remembers the level it made last
// and that level's place in the list, counted from 0.
//
// The notice has one subscriber at a time: subscribing replaces the previous subscriber. The
// manager never owns a level: currentLevel() answers null once the level made last is gone,
// while currentIndex() still tells that one was made.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/core/Log.h"

namespace engine {

template <class Level>
class LevelManager {
 public:
  using Factory = std::function<std::unique_ptr<Level>()>;
  using Handler = std::function<void(std::unique_ptr<Level>)>;

  explicit LevelManager(std::vector<Factory> levels) : levels_(std::move(levels)) {}

  // Replaces the subscriber of the level-changed notice; `owner` ties it to a life.
  void onLevelChanged(Handler fn, LifeWatch owner = {}) {
    handler_ = std::move(fn);
    handlerOwner_ = owner;
  }

  // Makes a new instance of level `number` (1 = the first) and reports it. A number outside
  // the list is a log line and nothing else.
  void gotoLevel(int number) {
    if (number < 1 || number > static_cast<int>(levels_.size())) {
      log("levels: no level ", number, " (", levels_.size(), " known)");
      return;
    }
    index_ = number - 1;
    std::unique_ptr<Level> level = levels_[static_cast<size_t>(index_)]();
    current_ = level.get();
    currentWatch_ = level->lifetime().watch();
    if (handler_ && handlerOwner_.alive()) {
      handler_(std::move(level));
    } else {
      log("levels: level ", number, " made with no one to take it");
      current_ = nullptr;
    }
  }
  // The level after the current one (the first when none was made).
  void nextLevel() { gotoLevel(index_ + 2); }

  // The level made last while it lives, else null.
  Level* currentLevel() const { return currentWatch_.alive() ? current_ : nullptr; }
  // The place of the level made last in the list, from 0; -1 before the first request.
  int currentIndex() const { return index_; }
  int levelCount() const { return static_cast<int>(levels_.size()); }

 private:
  std::vector<Factory> levels_;
  Handler handler_;
  LifeWatch handlerOwner_;
  Level* current_ = nullptr;
  LifeWatch currentWatch_;
  int index_ = -1;
};

}  // namespace engine
