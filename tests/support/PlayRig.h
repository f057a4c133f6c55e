#pragma once
// PlayRig: the application on the built bundle over fakes (ShellRig), started as a guest whose
// stored record is given, run to the title and from there into a run (a LoadPlayState through
// changeState, as the title's play button does). The run-wide class-wide fields are reset
// first, as every fixture that builds a level must.
#include <memory>

#include "game/core/SaveGameCodec.h"
#include "game/levels/World1_InfiniteLevel.h"
#include "game/managers/GamePlayManager.h"
#include "game/sprites/HUD_ItemEffectIcons.h"
#include "game/sprites/HUD_TopBoard.h"
#include "game/sprites/HUD_TutorialAnimation.h"
#include "game/states/LoadPlayState.h"
#include "game/states/MainMenuState.h"
#include "support/ShellRig.h"

inline void resetRunWideFields() {
  GamePlayManager::tutorial_inSession = false;
  GamePlayManager::bonusLevel_inSession = false;
  HUD_TopBoard::multiplier_tier = 1;
  HUD_TopBoard::multiplier_sClass = false;
  HUD_ItemEffectIcons::items_inEffect.clear();
  HUD_TutorialAnimation::sequence = "start";
}

// A record that starts its runs in normal play (the tutorial done three times).
inline SaveGame normalPlayRecord() {
  SaveGame r;
  r.tutorialSessions = 3;
  return r;
}

struct PlayRig : ShellRig {
  explicit PlayRig(const SaveGame& record = normalPlayRecord()) {
    resetRunWideFields();
    backend.putStored(SaveGame::ENTITY_TYPE, backend.currentPlayer().id + SaveGame::ID_SUFFIX,
                      SaveGameCodec::toJson(record));
    start(engine::Platform::Other, bundle());
    titleReached = runUntilTitle(600);
  }
  ~PlayRig() { resetRunWideFields(); }

  // From the current state into a run; answers the level once it is current and built.
  World1_InfiniteLevel* enterRun() {
    auto loader = std::make_unique<LoadPlayState>(1);
    lastLoader = loader->loader();
    app->changeState(std::move(loader));
    runUntil([this] { return level() != nullptr; }, 200);
    frames(1);
    return level();
  }
  World1_InfiniteLevel* level() const { return current<World1_InfiniteLevel>(); }
  SaveGame& record() { return *PlinkPlink::saveGame; }

  bool titleReached = false;
  std::shared_ptr<LoadPlayState::Loader> lastLoader;
};
