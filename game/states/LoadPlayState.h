#pragma once
// LoadPlayState: the state through which every run is entered. It asks the level manager for its
// level (at once on the first run since the app started; otherwise after tearing the level the
// manager made last down, where it still lives, and a delay of 1000 ms), shows its fader fading
// out in 0.5 s, and hands the level it receives over as the engine's current state.
//
// The loader outlives its state: its Loader (shared) is the level manager's one subscriber
// until a later loader takes over, and the handler of the notifiers of every level it handed
// over, so a restart travels from the level through the same loader to a brand-new level:
//   restartLevel  teardown now, then after 1000 ms the level at the manager's place + 1
//   gotoLevel(n)  teardown now, then after 1000 ms level n
//   nextLevel     the manager's next level at once, no teardown
// Its one-shot delays are not cancelled (they hold the loader alive until they fire).
#include <memory>

#include "game/states/GameState.h"

class PlayState;

class LoadPlayState : public GameState {
 public:
  class Loader;

  explicit LoadPlayState(int startLevel);
  ~LoadPlayState() override;
  void initialize() override;
  const char* typeName() const override { return "LoadPlayState"; }

  // The level number given (always 1 in this game).
  const int startLevel;
  // The part that serves the run after the state has gone.
  const std::shared_ptr<Loader>& loader() const { return loader_; }

 private:
  void loadGame();
  std::shared_ptr<Loader> loader_;
};

class LoadPlayState::Loader : public std::enable_shared_from_this<Loader> {
 public:
  explicit Loader(int startLevel) : startLevel(startLevel) {}

  // Makes the reported level the engine's current state and connects its three notifiers.
  void _onLevelChanged(std::unique_ptr<PlayState> playState);
  void _restartLevel();
  void _gotoLevel(unsigned level);
  void _nextLevel();

  const int startLevel;
  // Levels handed over by this loader so far.
  int levelsHandedOver = 0;

  // The teardown of the level the manager made last, where it still lives.
  static void tearDownCurrentLevel();

 private:
  void askLater(int level);
};
