/*
 * Turns ads network events into game actions. The interstitial handlers ask which engine state is
 * current when the event arrives, then start a run, tell the play state, switch the banner or show
 * the ad. No place is remembered between a request and its answer, so a state change in between
 * needs no extra handling. The constructor has to run before either request function is of use,
 * since it starts the network and hooks the listeners; the destructor unhooks them by owner.
 */
#include "game/managers/AdsManager.h"

#include "engine/core/Log.h"
#include "engine/framework/Engine.h"
#include "engine/services/Ads.h"
#include "engine/services/NativeStage.h"
#include "game/core/GameEvents.h"
#include "game/core/PlinkPlink.h"
#include "game/states/LoadPlayState.h"
#include "game/states/MainMenuState.h"
#include "game/states/PlayState.h"

using engine::AdsNetwork;
using engine::AdType;
using engine::log;

namespace {

// Where a full-screen ad's event finds the game: the kind of the current state and, in a run,
// the play state. The loader, the store and the settings are all "Other" to the ads.
struct Where {
  enum Kind { Title, Play, PlayGameOver, Other } kind = Other;
  PlayState* play = nullptr;
};

// The play pointer is filled for both play kinds and is null for Title and Other, so read it only
// after checking the kind. With no engine or no current state the casts get null and the result is
// Other.
Where currentPlace() {
  engine::State* s = PlinkPlink::engine ? PlinkPlink::engine->currentState() : nullptr;
  if (auto* p = dynamic_cast<PlayState*>(s))
    return {p->isGameOver ? Where::PlayGameOver : Where::Play, p};
  if (dynamic_cast<MainMenuState*>(s)) return {Where::Title};
  return {};
}

// An event without an AdEventInfo record counts as not interstitial. A true result therefore means
// the record exists, which is why onFailed reads it again without a null check.
bool isInterstitial(const engine::Event& e) {
  auto info = e.data.record<engine::AdEventInfo>();
  return info && info->type == AdType::Interstitial;
}

void startARun() {
  if (PlinkPlink::app) PlinkPlink::app->changeState(std::make_unique<LoadPlayState>(1));
}

// The three ways a full-screen ad ends share one routing (the table in AdsManager.h): from
// the title a run starts; the banner shows only over a game over; the play state hears
// `playEvent` (when given) unless it is at game over and `gameOverHears` is off.
void routeEnd(const char* playEvent, bool gameOverHears) {
  // The place is read once, before startARun can change the state, so the banner and event choices
  // below rest on where the ad ended.
  const Where w = currentPlace();
  if (w.kind == Where::Title) startARun();
  PlinkPlink::setBannerVisible(w.kind == Where::PlayGameOver);
  // When this is true the kind is one of the two play kinds, so w.play is set. A failed ad at game
  // over gives false || (true && false): the banner shows and no event is sent.
  const bool hears = w.kind == Where::Play || (w.kind == Where::PlayGameOver && gameOverHears);
  if (playEvent && hears) w.play->dispatchEvent(playEvent);
}

}  // namespace

AdsManager::AdsManager(engine::NativeStage* stage) : stage_(stage) {
  AdsNetwork* ads = PlinkPlink::ads;
  if (!ads) {
    log("AdsManager: no ads network");
    return;
  }
  ads->start(stage, PlinkPlink::serviceIds ? PlinkPlink::serviceIds->adsAppId : "");
  // All six listeners carry this object as owner, so the destructor can drop them with one call.
  ads->addEventListener(AdsNetwork::CLOSED, this, &AdsManager::onClosed);
  ads->addEventListener(AdsNetwork::FAILED, this, &AdsManager::onFailed);
  ads->addEventListener(AdsNetwork::LEFT_APPLICATION, this, &AdsManager::onLeftApplication);
  ads->addEventListener(AdsNetwork::LOADED, this, &AdsManager::onLoaded);
  ads->addEventListener(AdsNetwork::OPENED, this, &AdsManager::onOpened);
  ads->addEventListener(AdsNetwork::BANNER_SIZE_MEASURED, this, &AdsManager::onBannerSize);
}

AdsManager::~AdsManager() {
  if (PlinkPlink::ads) PlinkPlink::ads->removeListenersOf(this);
}

void AdsManager::loadAnInterstitial() {
  AdsNetwork* ads = PlinkPlink::ads;
  if (!ads) return;
  ads->interstitial().setUnit(PlinkPlink::serviceIds ? PlinkPlink::serviceIds->interstitialUnit
                                                     : "");
  // One call either shows or requests, never both. A requested ad is shown later by onLoaded, and
  // only if the place then current allows it.
  if (ads->interstitial().isLoaded()) {
    ads->interstitial().show();
    log("AD already loaded, showed");
  } else {
    ads->interstitial().request(engine::AdRequest{});
    log("new ad requested");
  }
}

void AdsManager::loadABanner() {
  AdsNetwork* ads = PlinkPlink::ads;
  if (!ads) return;
  ads->banner().setUnit(PlinkPlink::serviceIds ? PlinkPlink::serviceIds->bannerUnit : "", 8);
  ads->banner().request(engine::AdRequest{});
  ads->banner().setVisible(true);
}

void AdsManager::placeBanner() {
  if (!stage_ || !PlinkPlink::ads) return;
  engine::BannerAd& banner = PlinkPlink::ads->banner();
  const engine::AdSize size = banner.size();
  // On an 800 by 480 stage a 320 by 50 banner lands at x = 400 - 160 = 240 and y = 480 - 50 = 430.
  banner.setPosition(stage_->stageWidth() / 2 - size.width / 2,
                     stage_->stageHeight() - size.height);
}

void AdsManager::onClosed(const engine::Event& e) {
  if (!isInterstitial(e)) return;
  log("onAdClosed > ", engine::adTypeName(AdType::Interstitial));
  routeEnd(GameEvents::interstitial_closed, true);
}

void AdsManager::onFailed(const engine::Event& e) {
  if (!isInterstitial(e)) return;
  auto info = e.data.record<engine::AdEventInfo>();
  log("onAdFailed > ", engine::adTypeName(info->type));
  log("onAdFailed > ", info->errorCode);
  routeEnd(GameEvents::interstitial_failed, false);
}

void AdsManager::onLeftApplication(const engine::Event& e) {
  if (!isInterstitial(e)) return;
  // The null event name means the play state isn't told; only the title start and the banner
  // switch apply.
  routeEnd(nullptr, false);
}

void AdsManager::onLoaded(const engine::Event& e) {
  if (!isInterstitial(e)) {
    placeBanner();
    return;
  }
  const Where w = currentPlace();
  // isInLevelUpScreen is read only when the kind is Play, so the play pointer can't be null here.
  const bool showNow =
      w.kind == Where::PlayGameOver || (w.kind == Where::Play && w.play->isInLevelUpScreen);
  if (showNow) PlinkPlink::ads->interstitial().show();
}

void AdsManager::onOpened(const engine::Event& e) {
  if (!isInterstitial(e)) return;
  PlinkPlink::setBannerVisible(false);
}

void AdsManager::onBannerSize(const engine::Event&) {
  // The size enters both coordinates, so a newly measured banner has to be placed again.
  log("banner ad size receieved. ");
  placeBanner();
}
