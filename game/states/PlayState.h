#pragma once
// PlayState: the base of the play states (the levels the level manager makes). What the shell
// reads of a run: whether it is at game over and whether the level-up screen is up, both set
// by the run itself (the ads wrapper routes its events by them). The physics world and the
// rest of a run join this class with the play state's own work.
#include "game/states/GameState.h"

class PlayState : public GameState {
 public:
  bool isGameOver = false;
  bool isInLevelUpScreen = false;
};
