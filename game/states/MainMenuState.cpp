/*
 * Opens the title and runs its sound in two steps: the fanfare first, then the music once the
 * fanfare reports its end. Registration of skeletons and completion of the store come before the
 * title screen is built. The sound handles are shared, so the state takes its listeners off them
 * both when disposed and when destroyed.
 */
#include "game/states/MainMenuState.h"

#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"
#include "engine/framework/Engine.h"
#include "engine/services/NativeStage.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "game/configs/Unlockables.h"
#include "game/core/ElementsSkeletonData.h"
#include "game/core/PlinkPlink.h"
#include "game/states/Screen_TitleScreen.h"

MainMenuState::MainMenuState() {
  name = "MainMenuState";
}

MainMenuState::~MainMenuState() {
  // The instance is shared and can outlive this state, so it must not keep a listener that points
  // here.
  if (trumpets_soundInstance) trumpets_soundInstance->removeListenersOf(this);
}

void MainMenuState::initialize() {
  GameState::initialize();
  if (PlinkPlink::nativeStage) PlinkPlink::nativeStage->backgroundColor = 0x000000;
  registerElementsSkeletonData();
  if (PlinkPlink::saveGame) Unlockables::initializeStoreContent();

  title_screen = addChild(std::make_unique<Screen_TitleScreen>(this));
  addScreenFader();

  if (SaveGame* record = PlinkPlink::saveGame.get()) {
    for (const auto& [key, item] : record->unlocked_bonusLevels) {
      (void)item;
      // The field's name is put together from the level's key; a level without such a field is
      // skipped.
      if (int32_t* fill = record->fillByName("currentFill_" + key)) *fill = 0;
    }
  }
  fadeIn(500);

  engine::SoundManager& sounds = engine()->sounds();
  // Without a saved game the fanfare plays at half volume.
  const double musicVolume = PlinkPlink::saveGame ? PlinkPlink::saveGame->bgMusic_volume : 0.5;
  trumpets_sound = sounds.getSound("trumpetsTitleScreen");
  // The music is started by the fanfare's end, so without a fanfare initialize stops here and
  // neither plays.
  if (!trumpets_sound) return;
  trumpets_sound->setVolume(musicVolume);
  trumpets_soundInstance = trumpets_sound->play();
  trumpets_soundInstance->addEventListener(engine::SoundInstance::kEnded, this,
                                           &MainMenuState::onFanfareEnded);
}

void MainMenuState::onFanfareEnded() {
  // Heard once: the listener goes before the music starts, so one fanfare starts one piece of
  // music.
  trumpets_soundInstance->removeEventListener(engine::SoundInstance::kEnded, this,
                                              &MainMenuState::onFanfareEnded);
  engine::SoundManager& sounds = engine()->sounds();
  // The group's volume is set before the music is created and played, so it starts at the saved
  // level.
  if (PlinkPlink::saveGame) sounds.group("BGM").setVolume(PlinkPlink::saveGame->bgMusic_volume);
  bgm_sound = sounds.getSound("bgmTitleScreen");
  if (!bgm_sound) return;
  bgm_soundInstance = bgm_sound->createInstance();
  // Position 3 of the sound layer: 3 ms, so the music starts just after its beginning.
  bgm_soundInstance->play(3);
}

void MainMenuState::disposeShit() {
  // The state change may ask more than once; later calls must not stop sounds that another state
  // has started.
  if (disposed_) return;
  disposed_ = true;
  if (title_screen) title_screen->disposeShit();
  if (engine()) {
    engine()->sounds().pauseAll();
    engine()->sounds().stopAll();
  }
  if (trumpets_soundInstance) trumpets_soundInstance->removeListenersOf(this);
}
