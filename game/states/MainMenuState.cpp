#include "game/states/MainMenuState.h"

#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"
#include "engine/framework/Engine.h"
#include "engine/services/NativeStage.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "game/configs/Unlockables.h"
#include "game/core/PlinkPlink.h"
#include "game/states/Screen_TitleScreen.h"

MainMenuState::MainMenuState() {
  name = "MainMenuState";
}

MainMenuState::~MainMenuState() {
  if (trumpets_soundInstance) trumpets_soundInstance->removeListenersOf(this);
}

void MainMenuState::initialize() {
  GameState::initialize();
  if (PlinkPlink::nativeStage) PlinkPlink::nativeStage->backgroundColor = 0x000000;
  registerSkeletonData();
  if (PlinkPlink::saveGame) Unlockables::initializeStoreContent();

  title_screen = addChild(std::make_unique<Screen_TitleScreen>(this));
  addScreenFader();

  if (SaveGame* record = PlinkPlink::saveGame.get()) {
    for (const auto& [key, item] : record->unlocked_bonusLevels) {
      (void)item;
      if (int32_t* fill = record->fillByName("currentFill_" + key)) *fill = 0;
    }
  }
  fadeIn(500);

  engine::SoundManager& sounds = engine()->sounds();
  const double musicVolume = PlinkPlink::saveGame ? PlinkPlink::saveGame->bgMusic_volume : 0.5;
  trumpets_sound = sounds.getSound("trumpetsTitleScreen");
  if (!trumpets_sound) return;
  trumpets_sound->setVolume(musicVolume);
  trumpets_soundInstance = trumpets_sound->play();
  trumpets_soundInstance->addEventListener(engine::SoundInstance::kEnded, this,
                                           &MainMenuState::onFanfareEnded);
}

void MainMenuState::registerSkeletonData() {
  engine::SkeletonFactory* factory = PlinkPlink::dbFactory;
  engine::AssetManager* assets = PlinkPlink::assetManager;
  if (!factory || !assets) return;
  if (!factory->hasSkeletonData("elements")) {
    if (const nlohmann::json* json = assets->getObject("elements_db_ske"))
      factory->addSkeletonData(engine::SkeletonData::parse(*json, "elements_db_ske"), "elements");
  }
  if (!factory->hasTextureAtlas("elements")) {
    for (const char* atlas : {"elements_screens-0", "elements_gameplay-0", "elements_tutorial-0"})
      if (auto a = assets->getTextureAtlas(atlas)) factory->addTextureAtlas(a, "elements");
  }
}

void MainMenuState::onFanfareEnded() {
  trumpets_soundInstance->removeEventListener(engine::SoundInstance::kEnded, this,
                                              &MainMenuState::onFanfareEnded);
  engine::SoundManager& sounds = engine()->sounds();
  if (PlinkPlink::saveGame) sounds.group("BGM").setVolume(PlinkPlink::saveGame->bgMusic_volume);
  bgm_sound = sounds.getSound("bgmTitleScreen");
  if (!bgm_sound) return;
  bgm_soundInstance = bgm_sound->createInstance();
  // Position 3 of the sound layer: 3 ms, so the music starts just after its beginning.
  bgm_soundInstance->play(3);
}

void MainMenuState::disposeShit() {
  if (disposed_) return;
  disposed_ = true;
  if (title_screen) title_screen->disposeShit();
  if (engine()) {
    engine()->sounds().pauseAll();
    engine()->sounds().stopAll();
  }
  if (trumpets_soundInstance) trumpets_soundInstance->removeListenersOf(this);
}
