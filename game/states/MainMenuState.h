#pragma once
// MainMenuState: the title hub, the first state after start-up and the target of every way
// back to the title. Its start: the native stage's colour black; the skeleton data
// "elements_db_ske" and the atlases "elements_screens-0", "elements_gameplay-0" and
// "elements_tutorial-0" registered in the skeletal factory under "elements" where absent; the
// store's catalogue copy completed; the title screen; the fader on top; every unlocked
// bonus level's icon fill set to 0 (kept by the next queued save); the fade in over 0.5 s; the
// fanfare "trumpetsTitleScreen" at the saved music volume, then the looping title music
// "bgmTitleScreen" with the "BGM" group back at the saved music volume.
#include <memory>

#include "engine/audio/SoundManager.h"
#include "game/states/GameState.h"

class Screen_TitleScreen;

class MainMenuState : public GameState {
 public:
  MainMenuState();
  ~MainMenuState() override;

  void initialize() override;
  // Releases the title screen, pauses and stops every sound and stops hearing the fanfare.
  void disposeShit() override;

  Screen_TitleScreen* title_screen = nullptr;
  std::shared_ptr<engine::Sound> trumpets_sound;
  std::shared_ptr<engine::SoundInstance> trumpets_soundInstance;
  std::shared_ptr<engine::Sound> bgm_sound;
  std::shared_ptr<engine::SoundInstance> bgm_soundInstance;

  const char* typeName() const override { return "MainMenuState"; }

 private:
  void onFanfareEnded();
  bool disposed_ = false;
};
