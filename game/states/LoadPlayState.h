#pragma once
// LoadPlayState: the loader of a run, asked for a level by number. The run itself (the play
// state the loader asks the level manager for) comes with the play state's work; until then
// the loader shows its backdrop and a way back to the title.
#include "game/states/BackdropState.h"

class LoadPlayState : public BackdropState {
 public:
  explicit LoadPlayState(int level);
  const int level;
  const char* typeName() const override { return "LoadPlayState"; }
};
