/*
 * Gets a level made and puts it in charge, then keeps serving its restart and level-change
 * requests. The state only starts the first request; the shared Loader does the rest, so its
 * callbacks hold the Loader and never the state. Requests go to the level manager, which answers
 * through the subscribed callback with a new level.
 */
#include "game/states/LoadPlayState.h"

#include "engine/core/Timers.h"
#include "engine/framework/Engine.h"
#include "game/core/PlinkPlink.h"
#include "game/states/PlayState.h"

namespace {
constexpr double kLevelDelayMs = 1000;
}

LoadPlayState::LoadPlayState(int level)
    : startLevel(level), loader_(std::make_shared<Loader>(level)) {
  name = "LoadPlayState";
}

LoadPlayState::~LoadPlayState() = default;

void LoadPlayState::initialize() {
  GameState::initialize();
  loadGame();
}

void LoadPlayState::loadGame() {
  auto* levels = PlinkPlink::levelManager;
  if (levels) {
    // One subscriber at a time: this loader takes the notice over from any earlier one.
    levels->onLevelChanged([loader = loader_](std::unique_ptr<PlayState> level) {
      loader->_onLevelChanged(std::move(level));
    });
    // A negative index means the manager has made no level yet, so there is nothing to tear down
    // or wait for.
    if (levels->currentIndex() < 0) {
      levels->gotoLevel(startLevel);
    } else {
      Loader::tearDownCurrentLevel();
      // Local copies are captured instead of this, because the state may be gone when the timer
      // fires.
      auto loader = loader_;
      const int level = startLevel;
      engine()->timers().setTimeout(kLevelDelayMs, [loader, level] {
        if (PlinkPlink::levelManager) PlinkPlink::levelManager->gotoLevel(level);
      });
    }
  }
  addScreenFader();
  fadeIn(500);
}

void LoadPlayState::Loader::_onLevelChanged(std::unique_ptr<PlayState> playState) {
  // A null level is ignored: the count and the current state stay as they are.
  if (!playState) return;
  // Taken before the move below empties playState, as the notifiers are connected afterwards.
  PlayState* level = playState.get();
  ++levelsHandedOver;
  PlinkPlink::makeCurrent(std::move(playState));
  // Each handler holds a share of the loader, so it lives as long as the level's connections do.
  // This needs the loader to be owned by a shared_ptr, as the constructor arranges.
  auto keep = shared_from_this();
  level->gotoLevel.connect([keep](const unsigned& n) { keep->_gotoLevel(n); });
  level->nextLevel.connect([keep] { keep->_nextLevel(); });
  level->restartLevel.connect([keep] { keep->_restartLevel(); });
}

void LoadPlayState::Loader::tearDownCurrentLevel() {
  if (!PlinkPlink::levelManager) return;
  // With no current level the cast gives null and nothing is released.
  if (auto* level = dynamic_cast<GameState*>(PlinkPlink::levelManager->currentLevel()))
    level->disposeShit();
}

void LoadPlayState::Loader::askLater(int level) {
  if (!PlinkPlink::engine) return;
  PlinkPlink::engine->timers().setTimeout(kLevelDelayMs, [keep = shared_from_this(), level] {
    if (PlinkPlink::levelManager) PlinkPlink::levelManager->gotoLevel(level);
  });
}

void LoadPlayState::Loader::_restartLevel() {
  tearDownCurrentLevel();
  const int place = PlinkPlink::levelManager ? PlinkPlink::levelManager->currentIndex() : 0;
  // The manager's index counts from 0 while gotoLevel is given numbers from 1: a restart at index
  // 0 asks for level 1.
  askLater(place + 1);
}

void LoadPlayState::Loader::_gotoLevel(unsigned level) {
  tearDownCurrentLevel();
  askLater(int(level));
}

void LoadPlayState::Loader::_nextLevel() {
  if (PlinkPlink::levelManager) PlinkPlink::levelManager->nextLevel();
}
