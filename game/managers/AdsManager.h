#pragma once
// AdsManager: the game's use of the ads network. One instance, made at start-up, starts the
// network on the native stage with the platform's ads app id and routes the network's events
// by the state that is current when they arrive:
//
//   interstitial   title              loader         play, not game over       play, game over
//   closed         to LoadPlayState(1) banner hidden  banner hidden,            banner shown,
//                  banner hidden                      "interstitial_closed" "interstitial_closed"
//   failed         to LoadPlayState(1) banner hidden  "interstitial_failed",    banner shown
//                  banner hidden                      banner hidden
//   left the app   to LoadPlayState(1) banner hidden  banner hidden             banner shown
//                  banner hidden
//   opened         banner hidden everywhere
//   loaded         stays loaded       stays loaded   shown in the level-up     shown
//                                                    screen, else stays loaded
// Any other state (store, settings): banner hidden, and a loaded ad stays loaded. A banner's
// loaded and size-measured events place it at the bottom centre of the native stage; its
// other events are ignored.
//
// The two static operations request ads; each sets the unit again, so either needs nothing
// but the constructor having run.
#include "engine/core/Events.h"
#include "engine/core/Lifetime.h"

namespace engine {
class NativeStage;
}

class AdsManager : public engine::Object {
 public:
  explicit AdsManager(engine::NativeStage* stage);
  ~AdsManager() override;
  AdsManager(const AdsManager&) = delete;
  AdsManager& operator=(const AdsManager&) = delete;

  // Shows a loaded full-screen ad at once, otherwise requests one.
  static void loadAnInterstitial();
  // Requests a banner (size code 8) and makes it visible.
  static void loadABanner();

 private:
  void onClosed(const engine::Event& e);
  void onFailed(const engine::Event& e);
  void onLeftApplication(const engine::Event& e);
  void onLoaded(const engine::Event& e);
  void onOpened(const engine::Event& e);
  void onBannerSize(const engine::Event& e);
  void placeBanner();

  engine::NativeStage* stage_;
};
