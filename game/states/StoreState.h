#pragma once
// StoreState: the store outside a run, entered with a new StoreState from the title, the pause
// shield and the game-over store shield, left only by the store root's exit (to a new title).
//
// It owns its background picture (covering the stage), the stack navigator
// "store_screenNavigator" (the store root "storeScreen" and the equip flow: "equipScreen",
// "equipSword", "equipShield", "equipSkin", "changeName"; every item but the root pops with
// "complete") and the fader on top, cleared over 0.5 s. The item "equipScreen" carries the equip
// bag, empty in every new store state. It registers the "elements" skeleton data where absent
// and starts no music.
//
// disposeShit (once): clears the skeleton clock, empties the skeletal factory (the skeleton data
// goes; the atlases stay the asset manager's), releases the navigator and the background and
// removes the state's listeners.
#include "engine/display/Image.h"
#include "engine/ui/StackScreenNavigator.h"
#include "game/states/GameState.h"

class StoreState : public GameState {
 public:
  StoreState() { name = "StoreState"; }

  void initialize() override;
  void disposeShit() override;

  engine::StackScreenNavigator* navigator() const { return navigator_; }
  const char* typeName() const override { return "StoreState"; }

 private:
  void loadScreen();
  engine::Image* background_ = nullptr;
  engine::StackScreenNavigator* navigator_ = nullptr;
  bool disposed_ = false;
};
