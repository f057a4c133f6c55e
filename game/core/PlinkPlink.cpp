/*
 * Starts the application, signs a player in, loads the player's record and the assets, and then
 * switches between game states. The constructor publishes the services as static pointers, which
 * code such as registerElementsSkeletonData reads, and the destructor clears them. From start()
 * control passes through onRootCreated and startLogin to backendLogin or playAsGuest, and on
 * through loadEntities, loadAssets, onAssetsLoaded and loadFirstState. A platform login that
 * arrives late sends the same chain round again, so loadBegun_ and assetsLoaded_ record how far
 * the session has come. After that, changeState fades one state out and makes the next current.
 */
#include "game/core/PlinkPlink.h"

#include <cassert>

#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"
#include "engine/display/DisplayEvents.h"
#include "engine/framework/Engine.h"
#include "engine/services/Ads.h"
#include "engine/services/Backend.h"
#include "engine/services/GameServices.h"
#include "engine/services/NativeButton.h"
#include "engine/services/NativeStage.h"
#include "engine/services/Social.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "engine/tween/Tween.h"
#include "game/core/GameEventsTrace.h"
#include "game/core/SaveGameCodec.h"
#include "game/levels/World1_InfiniteLevel.h"
#include "game/managers/AdsManager.h"
#include "game/managers/PlayerServicesManager.h"
#include "game/states/MainMenuState.h"
#include "game/states/PlayState.h"
#include "game/states/Screen_PlayGames_SignIn.h"
#include "game/states/Screen_Splash.h"

using engine::log;

// Asset files loaded per frame: the splash stays responsive and the whole bundle still loads
// in a fraction of a second.
static constexpr size_t kAssetFilesPerFrame = 24;

// The back-end as the game sees it (PlinkPlink::backend): the real one, except that while
// this session plays on a stand-in record (a load error with no cached copy) the record's saves
// are dropped, so the player's real record is not overwritten once the back-end answers again.
class PlinkPlink::SessionBackend : public engine::Backend {
 public:
  // The base class gets its own way to post work and its own timers from the engine, while the
  // calls below are handed to the real back-end.
  SessionBackend(engine::Backend& real, engine::Engine& engine)
      : engine::Backend([&engine](std::function<void()> fn) { engine.post(std::move(fn)); },
                        engine.timers()),
        real_(real) {}

  void start(std::string_view gameId, std::string_view gameKey, std::string_view version) override {
    real_.start(gameId, gameKey, version);
  }
  engine::BackendPlayer currentPlayer() const override { return real_.currentPlayer(); }
  void login(std::string_view externalId, OnPlayer onSuccess, OnMessage onError) override {
    real_.login(externalId, std::move(onSuccess), std::move(onError));
  }
  void load(std::string_view type, std::string_view id, OnEntity onLoaded,
            OnLoadError onError) override {
    real_.load(type, id, std::move(onLoaded), std::move(onError));
  }
  void queueSave(std::string_view type, std::string_view id,
                 const nlohmann::ordered_json& data) override {
    // Only the player's record is held back; entities of other types are still saved. The message
    // is logged for the first dropped save only, since reported_ is never reset.
    if (!writable && type == SaveGame::ENTITY_TYPE) {
      if (!reported_)
        log("SAVE SKIPPED: this session plays on a stand-in record that is never written");
      reported_ = true;
      return;
    }
    real_.queueSave(type, id, data);
  }
  using engine::Backend::queueSave;
  void flush() override { real_.flush(); }

  // Set by loadEntities for each record it installs, before that record's first save.
  bool writable = true;

 private:
  engine::Backend& real_;
  bool reported_ = false;
};

class PlinkPlink::Achievements : public AchievementReporter {
 public:
  // Turns the game's achievement name into the platform's id; a name without an id is logged and
  // nothing is unlocked.
  void unlockAchievement(std::string_view achievement) override {
    const std::string* id = PlayerServicesManager::achievementId(achievement);
    if (!id) {
      log("no achievement named ", achievement);
      return;
    }
    PlayerServicesManager::unlockAchievement(*id);
  }
};

// Does nothing while no application object exists, since backend is then null.
void PlinkPlink::flushSaveQueue() {
  if (backend) backend->flush();
}

void PlinkPlink::setBannerVisible(bool on) {
  if (ads) ads->banner().setVisible(on);
}

PlinkPlink::PlinkPlink(Services services)
    : s_(std::move(services)),
      dbFactory_(std::make_unique<engine::SkeletonFactory>()),
      sessionBackend_(std::make_unique<SessionBackend>(s_.backend, s_.engine)),
      achievements_(std::make_unique<Achievements>()) {
  // The static pointers can describe one application only; the destructor clears app so that
  // another may be made afterwards.
  assert(!app && "one application object at a time");
  app = this;
  engine = &s_.engine;
  random = &s_.engine.random();
  dbFactory = dbFactory_.get();
  // The hook captures this, which holds because the factory is owned by this object and dies with
  // it.
  dbFactory_->soundHook = [this](const std::string& id) { s_.engine.sounds().playSound(id); };
  platform = s_.platform;
  gameCenter = &s_.gameCenter;
  playGames = &s_.playGames;
  ads = &s_.ads;
  nativeStage = &s_.nativeStage;
  // The game gets the session wrapper, not the real back-end, so that its saves pass the writable
  // test.
  backend = sessionBackend_.get();
  serviceIds = &s_.ids;
  achievementReporter = achievements_.get();
  // Runs in the constructor because GameProgram asks for the achievement titles between
  // construction and start().
  PlayerServicesManager::initializeIds(s_.engine.settings(), s_.platform);
  describeGameEventsForTrace(s_.engine.eventTrace());
}

PlinkPlink::~PlinkPlink() {
  // The service managers and the ads manager go first, while the static pointers are still set.
  psms_.clear();
  ads_.reset();
  // The services belong to the caller and outlive this object, so every listener keyed to it has
  // to be taken off them here.
  s_.gameCenter.removeListenersOf(this);
  s_.playGames.removeListenersOf(this);
  // fb is set in onRootCreated, so it can be null if start() was never called.
  if (fb) fb->removeListenersOf(this);
  s_.engine.removeListenersOf(this);
  app = nullptr;
  engine = nullptr;
  random = nullptr;
  assetManager = nullptr;
  dbFactory = nullptr;
  levelManager = nullptr;
  fbLike = nullptr;
  fb = nullptr;
  gameCenter = nullptr;
  playGames = nullptr;
  ads = nullptr;
  nativeStage = nullptr;
  backend = nullptr;
  serviceIds = nullptr;
  achievementReporter = nullptr;
  currentState = nullptr;
  saveGame.reset();
}

bool PlinkPlink::recordWritable() const {
  return sessionBackend_->writable;
}

// A second call returns at once, so the services are started and the listeners added a single
// time.
void PlinkPlink::start() {
  if (started_) return;
  started_ = true;
  onRootCreated();
}

// ---- start-up ----------------------------------------------------------------------------

void PlinkPlink::onRootCreated() {
  auto splash = std::make_unique<Screen_Splash>(s_.pictures, s_.platform);
  // The stage takes ownership; splash_screen_ merely refers to the splash until removeSplash
  // clears it.
  splash_screen_ = s_.nativeStage.addChild(std::move(splash));

  const engine::BackendKeys keys = engine::BackendKeys::fromSettings(s_.engine.settings());
  // Has to come before startLogin at the end of this method, which may log in or load a record at
  // once.
  backend->start(keys.gameId, keys.gameKey, "0.0");

  ads_ = std::make_unique<AdsManager>(&s_.nativeStage);

  // The social network is created by this call and not earlier; GameProgram's callback also
  // attaches the view of its like buttons then.
  engine::SocialNetwork& social = s_.social();
  fb = &social;
  if (s_.platform == engine::Platform::Android)
    log("social network key hash: ", engine::redact(social.keyHash()));
  using engine::SocialNetwork;
  social.addListener(SocialNetwork::LOGIN_SUCCESS, engine::ListenerKey::tagged(this, "fbOk"),
                     [](const engine::Event&) { log("social network login succeeded"); });
  social.addListener(SocialNetwork::LOGIN_CANCEL, engine::ListenerKey::tagged(this, "fbCancel"),
                     [](const engine::Event&) { log("social network login cancelled"); });
  social.addListener(
      SocialNetwork::LOGIN_ERROR, engine::ListenerKey::tagged(this, "fbError"),
      [](const engine::Event& e) { log("social network login error: ", e.data.text()); });
  // Style code 2 and size code 1: the network's standard like button in its small size.
  engine::LikeButton& like = social.createLikeButton(s_.ids.socialPageUrl, 2, 1);
  // The button starts hidden; other code reaches it through fbLike.
  like.hide();
  fbLike = &like;

  assetManager_ = std::make_unique<engine::AssetManager>(s_.engine.renderer(), s_.engine.fonts());
  assetManager = assetManager_.get();

  // The manager is given factories, not finished levels, so World1_InfiniteLevel is built only
  // when a factory is called.
  levelManager_ = std::make_unique<engine::LevelManager<PlayState>>(
      std::vector<engine::LevelManager<PlayState>::Factory>{
          [] { return std::make_unique<World1_InfiniteLevel>(); }});
  levelManager = levelManager_.get();

  // The gesture layer of the phone build has no counterpart here: no gesture is ever made and
  // nothing depends on it.
  startLogin();
}

// Each platform has its own route, but all of them end in backendLogin with a platform player id
// or in playAsGuest.
void PlinkPlink::startLogin() {
  using engine::GameCenter;
  using engine::PlayGames;
  switch (s_.platform) {
    case engine::Platform::IOS: {
      GameCenter& gc = s_.gameCenter;
      if (!gc.isSupported()) {
        log("this device is not running iOS.");
        playAsGuest();
      } else if (!gc.isAvailable()) {
        log("GameCenter is not enabled on this device.");
        playAsGuest();
      } else {
        log("GameCenter is loading!");
        // Both listeners are added before authentication is asked for, so a report made during
        // that call is heard too.
        gc.addEventListener(GameCenter::AUTH_SUCCEEDED, this,
                            &PlinkPlink::onGameCenterAuthSucceeded);
        gc.addEventListener(GameCenter::AUTH_FAILED, this, &PlinkPlink::onGameCenterAuthFailed);
        gc.authenticateLocalPlayer();
      }
      break;
    }
    case engine::Platform::Android:
      log("loading GameServices! ");
      // As on iOS, the listener comes before the call that makes the report.
      s_.playGames.addEventListener(PlayGames::START_REPORT, this, &PlinkPlink::onPlayGamesStart);
      s_.playGames.start();
      break;
    case engine::Platform::Other:
      log("this device is running somethinge else.");
      playAsGuest();
      break;
  }
}

// The failure listener stays on after a success, which is why onGameCenterAuthFailed checks
// loadBegun_ first.
void PlinkPlink::onGameCenterAuthSucceeded() {
  log("game center logged in.");
  s_.gameCenter.removeEventListener(engine::GameCenter::AUTH_SUCCEEDED, this,
                                    &PlinkPlink::onGameCenterAuthSucceeded);
  backendLogin(s_.gameCenter.localPlayerId(), PlayerServicesManager::GAMECENTER_PLAYER);
}

void PlinkPlink::onGameCenterAuthFailed(const engine::Event& e) {
  // A record is already loaded or on its way, so a late failure is only logged and the player
  // keeps playing.
  if (loadBegun_) {
    log("game center login failed: ", e.data.text());
    return;
  }
  log("game center login failed.");
  // Only the failure listener is removed. A success that comes later is still heard and starts the
  // chain again with the player's own record.
  s_.gameCenter.removeEventListener(engine::GameCenter::AUTH_FAILED, this,
                                    &PlinkPlink::onGameCenterAuthFailed);
  playAsGuest();
}

void PlinkPlink::onPlayGamesStart(const engine::Event& e) {
  using engine::PlayGames;
  const int status = int(e.data.number());
  s_.playGames.removeEventListener(PlayGames::START_REPORT, this, &PlinkPlink::onPlayGamesStart);
  // Status 0 means the service started. Any other status adds no login listeners and goes straight
  // to guest play.
  if (status == 0) {
    s_.playGames.addEventListener(PlayGames::SILENT_SIGN_IN_ATTEMPT, this,
                                  &PlinkPlink::onPlayGamesSilentAttempt);
    s_.playGames.addEventListener(PlayGames::LOGIN, this, &PlinkPlink::onPlayGamesLogin);
    s_.playGames.addEventListener(PlayGames::LOGIN_ERROR, this, &PlinkPlink::onPlayGamesLoginError);
    s_.playGames.addEventListener(PlayGames::LOGIN_CANCELED, this,
                                  &PlinkPlink::onPlayGamesLoginCanceled);
  } else {
    log("GameServices can't initialize, there's something wrong!");
    playAsGuest();
  }
  log("onInit result = ", status);
}

void PlinkPlink::onPlayGamesSilentAttempt(const engine::Event& e) {
  if (e.data.number() != 0) return;  // the login report follows
  log("player cant silent login...");
  // The splash gives way to the sign-in screen here; loadFirstState calls removeSplash again
  // later, which then does nothing.
  removeSplash();
  auto screen = std::make_unique<Screen_PlayGames_SignIn>(s_.pictures);
  signIn_ = s_.nativeStage.addChild(std::move(screen));
  signIn_->btn_GSignIn->addListener(
      engine::NativeButton::TOUCH_END, engine::ListenerKey::tagged(this, "signIn"),
      [this](const engine::Event&) { onSignInButton(); }, life_.watch());
}

// signIn_ also serves as a once-only mark: the first tap clears it and a second one returns. It is
// cleared before signIn() is called, so a login report made during that call finds the screen
// already gone.
void PlinkPlink::onSignInButton() {
  if (!signIn_) return;
  signIn_->btn_GSignIn->removeListener(engine::NativeButton::TOUCH_END,
                                       engine::ListenerKey::tagged(this, "signIn"));
  signIn_->removeFromParent();
  signIn_ = nullptr;
  s_.playGames.signIn();
}

// This listener is never removed before the destructor, so each login report with a player starts
// a back-end login, even after guest play has begun.
void PlinkPlink::onPlayGamesLogin(const engine::Event& e) {
  auto player = e.data.record<engine::PlayGamesPlayer>();
  if (!player) {
    log("Play Games login report without a player");
    return;
  }
  log("Play Games player: ", player->displayName, ", id ", player->id, ", title ", player->title,
      ", xp ", player->xp, ", level ", player->currentLevel, " (", player->currentLevelMinXp,
      " to ", player->currentLevelMaxXp, "), next level ", player->nextLevel);
  backendLogin(player->id, PlayerServicesManager::GAMESERVICES_PLAYER);
}

void PlinkPlink::onPlayGamesLoginError(const engine::Event& e) {
  log("onLoginError: ", e.data.text());
  // Once a record load has begun, an error must not replace the current player with a guest.
  if (loadBegun_) return;
  // Error and cancel are two ends of the same attempt, so both listeners go together and guest
  // play is not started twice. The login listener stays.
  s_.playGames.removeEventListener(engine::PlayGames::LOGIN_ERROR, this,
                                   &PlinkPlink::onPlayGamesLoginError);
  s_.playGames.removeEventListener(engine::PlayGames::LOGIN_CANCELED, this,
                                   &PlinkPlink::onPlayGamesLoginCanceled);
  playAsGuest();
}

void PlinkPlink::onPlayGamesLoginCanceled(const engine::Event& e) {
  log("onCanceled: ", e.data.text());
  // The same rule as for a login error: a cancelled attempt during play changes nothing.
  if (loadBegun_) return;
  s_.playGames.removeEventListener(engine::PlayGames::LOGIN_ERROR, this,
                                   &PlinkPlink::onPlayGamesLoginError);
  s_.playGames.removeEventListener(engine::PlayGames::LOGIN_CANCELED, this,
                                   &PlinkPlink::onPlayGamesLoginCanceled);
  playAsGuest();
}

void PlinkPlink::backendLogin(const std::string& platformPlayerId, const char* serviceType) {
  const std::string type = serviceType;
  // The answer may come after this call has returned, or after the application is gone. The
  // callbacks therefore hold their own copy of the service type and test the life watch before
  // touching any member.
  s_.backend.login(
      platformPlayerId,
      [this, type, watch = life_.watch()](const engine::BackendPlayer& player) {
        if (!watch.alive()) return;
        loadEntities(player);
        // One manager is added for each successful login and kept until the destructor, so a
        // repeated chain leaves the earlier one in place.
        psms_.push_back(std::make_unique<PlayerServicesManager>(type));
      },
      [this, watch = life_.watch()](const std::string& message) {
        if (!watch.alive()) return;
        log("Darn! Something went wrong while authenticating the player.");
        // A repeated chain keeps the player who is playing; only start-up falls back.
        if (loadBegun_) {
          log("back-end login refused (", message, "); playing on as before");
          return;
        }
        playAsGuest();
      });
}

// Skips the login and loads the record of whichever player the back-end reports as current.
void PlinkPlink::playAsGuest() {
  log("loading Current PLAYER");
  loadEntities(s_.backend.currentPlayer());
}

void PlinkPlink::loadEntities(const engine::BackendPlayer& player) {
  // Set before the load is answered, so a login failure that arrives meanwhile does not start a
  // second load as guest.
  loadBegun_ = true;
  ++loadChains_;
  // The record's key is the player's id with the fixed suffix appended, so each player has one
  // record.
  const std::string recordId = player.id + SaveGame::ID_SUFFIX;
  s_.backend.load(
      SaveGame::ENTITY_TYPE, recordId,
      [this, recordId, watch = life_.watch()](const engine::StoredEntity& entity) {
        if (!watch.alive()) return;
        saveGame = std::make_unique<SaveGame>(SaveGameCodec::fromJson(entity.data));
        saveGame->setId(recordId);
        saveGame->loadDefaults();
        sessionBackend_->writable = true;
        saveGame->save();
        flushSaveQueue();
        log("new session saved");
        loadAssets();
      },
      [this, recordId, watch = life_.watch()](const engine::LoadError& error) {
        if (!watch.alive()) return;
        // Three cases, tested in this order. Not found means a player without a record, who gets a
        // new one that is saved. Any other error with a cached copy plays on that copy, also
        // saved. An error without a copy gives a new record with writable false, because the real
        // record may still exist on the back-end.
        bool writable = true;
        if (error.status == engine::Backend::kNotFound) {
          saveGame = std::make_unique<SaveGame>();
        } else if (error.cached) {
          log("record load failed (", error.status, " ", error.message,
              "); playing on the cached copy");
          saveGame = std::make_unique<SaveGame>(SaveGameCodec::fromJson(error.cached->data));
        } else {
          log("record load failed (", error.status, " ", error.message,
              ") with no cached copy; playing on a new record that this session never saves");
          saveGame = std::make_unique<SaveGame>();
          writable = false;
        }
        saveGame->setId(recordId);
        sessionBackend_->writable = writable;
        saveGame->save();
        flushSaveQueue();
        loadAssets();
      });
}

void PlinkPlink::loadAssets() {
  log("ASSETS LOADING");
  if (assetsLoaded_) {  // a repeated chain: the folder is loaded already
    onAssetsLoaded();
    return;
  }
  // A load is already running for an earlier chain. Its completion will show the title, by then
  // with the record that this chain has just put in saveGame, so nothing more is needed.
  if (assetManager_->isLoading()) return;
  assetManager_->enqueue(s_.assetFolder);
  assetManager_->startLoading([this](double ratio) { progress_ = ratio; },
                              [this] {
                                // Marks the folder as loaded for later chains and stops the frame
                                // listener, so advance() is not called again after the end.
                                assetsLoaded_ = true;
                                s_.engine.removeListener(
                                    engine::display_events::kEnterFrame,
                                    engine::ListenerKey::tagged(this, "assets"));
                                // Completion runs inside advance(); the chain goes on outside it.
                                s_.engine.post([this] { onAssetsLoaded(); }, life_.watch());
                              });
  // Each frame loads one batch: 100 files would take five frames, four of 24 files and a last one
  // of 4.
  s_.engine.addListener(
      engine::display_events::kEnterFrame, engine::ListenerKey::tagged(this, "assets"),
      [this](const engine::Event&) { assetManager_->advance(kAssetFilesPerFrame); }, life_.watch());
}

// Reached from the posted completion the first time and directly from loadAssets on a repeated
// chain, so sound is set up again before each new title.
void PlinkPlink::onAssetsLoaded() {
  initializeSound();
  loadFirstState();
}

// May be called repeatedly; once the splash is gone it returns at once.
void PlinkPlink::removeSplash() {
  if (!splash_screen_) return;
  splash_screen_->removeFromParent();
  splash_screen_ = nullptr;
}

void PlinkPlink::loadFirstState() {
  removeSplash();
  // A repeated chain releases the state it replaces; the first title replaces nothing.
  if (auto* current = dynamic_cast<GameState*>(s_.engine.currentState())) current->disposeShit();
  fading_ = false;
  makeCurrent(std::make_unique<MainMenuState>());
}

void PlinkPlink::makeCurrent(std::unique_ptr<engine::State> state) {
  // Tests the static pointer, which is null without an application; the state passed in is then
  // simply destroyed.
  if (!engine) return;
  engine->makeCurrent(std::move(state));
}

// ---- state changes -------------------------------------------------------------------------

void PlinkPlink::changeState(std::unique_ptr<GameState> newState) {
  if (!newState) return;
  // The refused state is destroyed on return, so a caller must not keep a pointer to it.
  if (fading_) {
    log("changeState: a state change is already running; this one is ignored");
    return;
  }
  auto* current = dynamic_cast<GameState*>(s_.engine.currentState());
  engine::Quad* fader = current ? current->screen_fader : nullptr;
  // Without a fader, or when the current state is no GameState, there is nothing to fade and the
  // switch happens at once. The old state is disposed of before the new one becomes current, as it
  // is after a fade.
  if (!fader) {
    if (current) current->disposeShit();
    makeCurrent(std::move(newState));
    // Both paths end by setting the engine playing, so a change made while play was stopped does
    // not leave the new state standing still.
    s_.engine.setPlaying(true);
    return;
  }
  fading_ = true;
  // The fade is the application's (its own tween target and owner), so it ends even if the
  // old state removes its fader's tweens or loses the fader first.
  auto pending = std::make_shared<std::unique_ptr<GameState>>(std::move(newState));
  // The old state may lose its fader while the tween runs, so every access below asks this watch
  // first.
  const engine::LifeWatch faderAlive = fader->lifetime().watch();
  engine::Tween& t = s_.engine.tweens().tween(&fading_, 500, life_.watch());
  // With the fader gone the getter answers 1, the tween's end value, and the setter writes
  // nothing; the tween still runs to its end and the switch takes place.
  t.to(engine::TweenAccess{[fader, faderAlive] { return faderAlive.alive() ? fader->alpha : 1.0; },
                           [fader, faderAlive](double v) {
                             if (faderAlive.alive()) fader->alpha = float(v);
                           }},
       1);
  t.onStart([current, fader, faderAlive] {
    if (!faderAlive.alive()) return;
    current->addChild(fader);  // back on top of whatever the state added since it was built
    fader->alpha = 0;
  });
  // The shared holder lets this callback be copied while the new state keeps a single owner.
  t.onComplete([this, pending] {
    // Cleared before the new state becomes current, so that state may ask for a change of its own
    // during its set-up without being refused.
    fading_ = false;
    // Looks the current state up again instead of using the one captured at the start, since
    // another may have become current during the fade.
    if (auto* now = dynamic_cast<GameState*>(s_.engine.currentState())) now->disposeShit();
    makeCurrent(std::move(*pending));
    s_.engine.setPlaying(true);
  });
}
