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

enum class Current { Title, Loader, Play, PlayGameOver, Other };

Current currentKind(PlayState** play) {
  engine::State* s = PlinkPlink::engine ? PlinkPlink::engine->currentState() : nullptr;
  if (dynamic_cast<MainMenuState*>(s)) return Current::Title;
  if (dynamic_cast<LoadPlayState*>(s)) return Current::Loader;
  if (auto* p = dynamic_cast<PlayState*>(s)) {
    *play = p;
    return p->isGameOver ? Current::PlayGameOver : Current::Play;
  }
  return Current::Other;
}

bool isInterstitial(const engine::Event& e) {
  auto info = e.data.record<engine::AdEventInfo>();
  return info && info->type == AdType::Interstitial;
}

void startARun() {
  if (PlinkPlink::app) PlinkPlink::app->changeState(std::make_unique<LoadPlayState>(1));
}

}  // namespace

AdsManager::AdsManager(engine::NativeStage* stage) : stage_(stage) {
  AdsNetwork* ads = PlinkPlink::ads;
  if (!ads) {
    log("AdsManager: no ads network");
    return;
  }
  ads->start(stage, PlinkPlink::serviceIds ? PlinkPlink::serviceIds->adsAppId : "");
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
  banner.setPosition(stage_->stageWidth() / 2 - size.width / 2,
                     stage_->stageHeight() - size.height);
}

void AdsManager::onClosed(const engine::Event& e) {
  if (!isInterstitial(e)) return;
  log("onAdClosed > ", engine::adTypeName(AdType::Interstitial));
  PlayState* play = nullptr;
  switch (currentKind(&play)) {
    case Current::Title:
      startARun();
      PlinkPlink::setBannerVisible(false);
      break;
    case Current::Play:
      PlinkPlink::setBannerVisible(false);
      play->dispatchEvent(GameEvents::interstitial_closed);
      break;
    case Current::PlayGameOver:
      PlinkPlink::setBannerVisible(true);
      play->dispatchEvent(GameEvents::interstitial_closed);
      break;
    case Current::Loader:
    case Current::Other:
      PlinkPlink::setBannerVisible(false);
      break;
  }
}

void AdsManager::onFailed(const engine::Event& e) {
  if (!isInterstitial(e)) return;
  auto info = e.data.record<engine::AdEventInfo>();
  log("onAdFailed > ", engine::adTypeName(info->type));
  log("onAdFailed > ", info->errorCode);
  PlayState* play = nullptr;
  switch (currentKind(&play)) {
    case Current::Title:
      startARun();
      PlinkPlink::setBannerVisible(false);
      break;
    case Current::Play:
      play->dispatchEvent(GameEvents::interstitial_failed);
      PlinkPlink::setBannerVisible(false);
      break;
    case Current::PlayGameOver:
      PlinkPlink::setBannerVisible(true);
      break;
    case Current::Loader:
    case Current::Other:
      PlinkPlink::setBannerVisible(false);
      break;
  }
}

void AdsManager::onLeftApplication(const engine::Event& e) {
  if (!isInterstitial(e)) return;
  PlayState* play = nullptr;
  switch (currentKind(&play)) {
    case Current::Title:
      startARun();
      PlinkPlink::setBannerVisible(false);
      break;
    case Current::PlayGameOver:
      PlinkPlink::setBannerVisible(true);
      break;
    case Current::Play:
    case Current::Loader:
    case Current::Other:
      PlinkPlink::setBannerVisible(false);
      break;
  }
}

void AdsManager::onLoaded(const engine::Event& e) {
  if (!isInterstitial(e)) {
    placeBanner();
    return;
  }
  PlayState* play = nullptr;
  const Current kind = currentKind(&play);
  if (kind == Current::PlayGameOver || (kind == Current::Play && play->isInLevelUpScreen))
    PlinkPlink::ads->interstitial().show();
}

void AdsManager::onOpened(const engine::Event& e) {
  if (!isInterstitial(e)) return;
  PlinkPlink::setBannerVisible(false);
}

void AdsManager::onBannerSize(const engine::Event&) {
  log("banner ad size receieved. ");
  placeBanner();
}
