#pragma once
// PlinkPlink: the application class. It runs the start-up chain (splash, cloud back-end, ads,
// social network, asset and level managers, platform login, the saved record, the asset
// folder, the sound registry, the first title state), holds the game's shared objects in
// static members and owns every change of state (changeState).
//
// One application object lives for the whole run; main() makes it over the engine and the
// platform services, tests over fakes (PlinkPlink::Services names what it is given). Its static
// members are set once at start-up (the object's construction and start()) and cleared when it
// goes; tests may also set them directly (tests/support/GameFakes.h). Members left null are a
// set-up fault that their users log and survive.
//
// Start-up, as start() runs it (every answer arrives on a later frame):
//   splash on the native stage -> back-end start -> AdsManager -> social network and its hidden
//   like button -> asset manager -> level manager -> platform login:
//     iOS: Game Center (missing, not enabled or failing: guest); Android: Play Games (start,
//     silent sign-in or the sign-in screen; failing or cancelled: guest); other: guest
//   -> back-end login with the platform's player id (refused: guest) -> loadEntities(player):
//   the record "<player id>-savegame" (found: loadDefaults; 404: a new record; another error:
//   the back-end's cached copy, or without one a new record this session never writes) ->
//   queued save and flush -> loadAssets: the folder "assets/disk" with its progress, then
//   one completion notice -> initializeSound -> loadFirstState: the splash goes, a new
//   MainMenuState is current.
// A platform sign-in that succeeds after the record load began (the title's leaderboard or
// achievements button asks for one) runs the chain again from the back-end login: the record
// is replaced, the assets stay loaded, the sounds take the new record's mute and volume, and
// the current state is released through its disposeShit before a new title becomes current.
// A failed or cancelled sign-in reported after the record load began only writes its log line.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Events.h"
#include "engine/core/Random.h"
#include "engine/framework/LevelManager.h"
#include "engine/services/Platform.h"
#include "engine/services/PlatformServices.h"
#include "game/core/SaveGame.h"

namespace engine {
class AdsNetwork;
class Backend;
struct BackendPlayer;
class AssetManager;
class Engine;
class GameCenter;
class LikeButton;
class NativePictures;
class NativeStage;
class PlayGames;
class SkeletonFactory;
class SocialNetwork;
class State;
}  // namespace engine

class AdsManager;
class GameState;
class PlayState;
class PlayerServicesManager;
class Screen_PlayGames_SignIn;
class Screen_Splash;

// How achievements reach the platform's game service (PlayerServicesManager.unlockAchievement).
// `achievement` is the name of the game's achievement constant ("ACHIEVEMENT_FIRSTTUTPASSED",
// "ACHIEVEMENT_MAXLEVELREACHED", ...); the game service maps it to the platform's id.
class AchievementReporter {
 public:
  virtual ~AchievementReporter() = default;
  virtual void unlockAchievement(std::string_view achievement) = 0;
};

class PlinkPlink {
 public:
  // What the application is made over. Everything is observed and must outlive it.
  struct Services {
    engine::Engine& engine;
    engine::NativeStage& nativeStage;
    // The pictures built into the program (splash, sign-in screen).
    engine::NativePictures& pictures;
    engine::Platform platform = engine::Platform::Other;
    engine::GameCenter& gameCenter;
    engine::PlayGames& playGames;
    engine::AdsNetwork& ads;
    // Makes the social-network instance with its application id; start-up asks for it after
    // the back-end and the ads wrapper, as their order says.
    std::function<engine::SocialNetwork&()> social;
    engine::Backend& backend;
    // The services' identifiers (settings; never logged).
    engine::ServiceIds ids;
    // The bundle folder: the application folder's "assets/disk".
    std::string assetFolder;
  };

  // --- Shared objects (statics; one set for the whole app) ---
  // The player's saved record, loaded or made at start-up and held for the life of the app.
  static inline std::unique_ptr<SaveGame> saveGame;
  // The one seeded random source of the run (owned by the engine).
  static inline engine::Random* random = nullptr;
  // The cloud back-end: the record's queued save (SaveGame::save) and the flush. During a
  // session that plays on a stand-in record it drops the record's saves (see start-up).
  static inline engine::Backend* backend = nullptr;
  // Achievement reports (the game service).
  static inline AchievementReporter* achievementReporter = nullptr;
  // The current state, on which gameplay events are sent ("bridgeStrengthened", ...); the
  // game's states set it when they start (GameState::initialize).
  static inline engine::EventDispatcher* currentState = nullptr;

  // The application object and the engine it runs on.
  static inline PlinkPlink* app = nullptr;
  static inline engine::Engine* engine = nullptr;
  // Textures, atlases, fonts, sounds and the skeleton data object "elements_db_ske".
  static inline engine::AssetManager* assetManager = nullptr;
  // The skeletal-animation factory; states register "elements" in it and empty it on disposal.
  static inline engine::SkeletonFactory* dbFactory = nullptr;
  // The levels (only LoadPlayState asks it for one).
  static inline engine::LevelManager<PlayState>* levelManager = nullptr;
  // The social network's like button (hidden until the title shows it) and the network.
  static inline engine::LikeButton* fbLike = nullptr;
  static inline engine::SocialNetwork* fb = nullptr;
  // The platform's services, as the game's wrappers (AdsManager, PlayerServicesManager) and
  // the screens reach them.
  static inline engine::Platform platform = engine::Platform::Other;
  static inline engine::GameCenter* gameCenter = nullptr;
  static inline engine::PlayGames* playGames = nullptr;
  static inline engine::AdsNetwork* ads = nullptr;
  static inline engine::NativeStage* nativeStage = nullptr;
  static inline const engine::ServiceIds* serviceIds = nullptr;

  // Flushes the back-end's local save queue (nothing without a back-end).
  static void flushSaveQueue();
  // Shows or hides the ads network's banner (nothing without one).
  static void setBannerVisible(bool on);

  explicit PlinkPlink(Services services);
  ~PlinkPlink();
  PlinkPlink(const PlinkPlink&) = delete;
  PlinkPlink& operator=(const PlinkPlink&) = delete;

  // The start-up chain (onRootCreated); runs once, later calls do nothing.
  void start();

  // Fades the current state's screen_fader to black in 0.5 s (put back on top when the fade
  // starts), then calls the current state's disposeShit, makes `newState` current and sets
  // the engine's playing flag. A change asked for while a fade runs is ignored (logged), so a
  // double press or an ad event during a fade releases nothing twice. Without a current game
  // state the new state becomes current at once.
  void changeState(std::unique_ptr<GameState> newState);
  bool changingState() const { return fading_; }

  // Makes `state` the engine's current state directly (start-up's first title, the loader's
  // hand-over to its play state).
  static void makeCurrent(std::unique_ptr<engine::State> state);

  // --- What start-up reached, for tests and the scenario ---
  bool recordLoadBegun() const { return loadBegun_; }
  // False while this session plays on a stand-in record it never writes (a load error with no
  // cached copy).
  bool recordWritable() const;
  // The asset load's last progress figure (0 to 1) and whether it completed.
  double loadingProgress() const { return progress_; }
  bool assetsLoaded() const { return assetsLoaded_; }
  // The sixty sound ids, in registration order.
  static std::vector<std::string> registeredSoundIds();
  // Load chains run so far (the start-up one and each repeated one).
  int loadChains() const { return loadChains_; }
  Screen_Splash* splash_screen() const { return splash_screen_; }
  Screen_PlayGames_SignIn* signInScreen() const { return signIn_; }
  AdsManager* adsManager() const { return ads_.get(); }
  const std::vector<std::unique_ptr<PlayerServicesManager>>& playerServicesManagers() const {
    return psms_;
  }

 private:
  class SessionBackend;
  class Achievements;

  void onRootCreated();
  void startLogin();
  // iOS
  void onGameCenterAuthSucceeded();
  void onGameCenterAuthFailed(const engine::Event& e);
  // Android
  void onPlayGamesStart(const engine::Event& e);
  void onPlayGamesSilentAttempt(const engine::Event& e);
  void onSignInButton();
  void onPlayGamesLogin(const engine::Event& e);
  void onPlayGamesLoginError(const engine::Event& e);
  void onPlayGamesLoginCanceled(const engine::Event& e);
  // Back-end login with a platform player id; `serviceType` is PlayerServicesManager's.
  void backendLogin(const std::string& platformPlayerId, const char* serviceType);

  void playAsGuest();
  void loadEntities(const engine::BackendPlayer& player);
  void loadAssets();
  void onAssetsLoaded();
  void initializeSound();
  void loadFirstState();
  void removeSplash();

  Services s_;
  engine::Lifetime life_;
  std::unique_ptr<engine::AssetManager> assetManager_;
  std::unique_ptr<engine::SkeletonFactory> dbFactory_;
  std::unique_ptr<engine::LevelManager<PlayState>> levelManager_;
  std::unique_ptr<SessionBackend> sessionBackend_;
  std::unique_ptr<Achievements> achievements_;
  std::unique_ptr<AdsManager> ads_;
  std::vector<std::unique_ptr<PlayerServicesManager>> psms_;
  Screen_Splash* splash_screen_ = nullptr;
  Screen_PlayGames_SignIn* signIn_ = nullptr;
  bool started_ = false;
  bool loadBegun_ = false;
  bool assetsLoaded_ = false;
  bool fading_ = false;
  double progress_ = 0;
  int loadChains_ = 0;
};
