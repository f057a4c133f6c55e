#pragma once
// The desktop's ads networks (setting `ads`).
//
//  - NoAdsNetwork ("none", the default): there is no ads network. Every request fails on the
//    next frame with kAdErrorNoNetwork; nothing is ever loaded or shown.
//  - PlaceholderAdsNetwork ("placeholder"): every request loads on the next frame. The banner
//    is a plain placeholder, drawn while loaded and visible; a banner of size code 8 measures
//    640 x 100 native pixels, any other code 320 x 50. A shown full-screen ad is a plain
//    placeholder with a close button: "adOpened" on the next frame, then "adClosed" when the
//    close button is pressed or by itself 3 s after it is shown, or "adLeftApplication" when
//    the player touches the ad itself. A request made while it is up fails with
//    kAdErrorInternal.
//
// AdState and BannerState hold what every implementation shares (loaded flag, unit, banner
// visibility, position and size); what a request or a show does is their owner's.
#include <functional>
#include <string>

#include "engine/core/Timers.h"
#include "engine/services/Ads.h"
#include "engine/services/Answers.h"

namespace engine {

class AdState : public FullScreenAd {
 public:
  AdState(std::function<void()> onRequest, std::function<void()> onShow)
      : onRequest_(std::move(onRequest)), onShow_(std::move(onShow)) {}
  void setUnit(const std::string& unitId) override { unit_ = unitId; }
  bool isLoaded() const override { return loaded_; }
  void show() override;
  void request(const AdRequest&) override { onRequest_(); }
  void discard() override { loaded_ = false; }

  const std::string& unit() const { return unit_; }
  void setLoaded(bool on) { loaded_ = on; }

 private:
  std::function<void()> onRequest_, onShow_;
  std::string unit_;
  bool loaded_ = false;
};

class BannerState : public BannerAd {
 public:
  explicit BannerState(std::function<void()> onRequest) : onRequest_(std::move(onRequest)) {}
  void setUnit(const std::string& unitId, int sizeCode) override;
  void request(const AdRequest&) override { onRequest_(); }
  void setVisible(bool on) override;
  bool visible() const override { return visible_; }
  void setPosition(int x, int y) override;
  int x() const override { return x_; }
  int y() const override { return y_; }
  AdSize size() const override { return size_; }

  const std::string& unit() const { return unit_; }
  int sizeCode() const { return sizeCode_; }
  bool loaded() const { return loaded_; }
  void setLoaded(bool on);
  void setSize(AdSize s);
  // Fired when anything that shows changes (loaded, visible, position, size).
  Notifier<> changed;

 private:
  std::function<void()> onRequest_;
  std::string unit_;
  int sizeCode_ = 0;
  bool visible_ = false;
  bool loaded_ = false;
  int x_ = 0, y_ = 0;
  AdSize size_;
};

class NoAdsNetwork : public AdsNetwork {
 public:
  explicit NoAdsNetwork(AnswerPoster post);
  void start(NativeStage* stage, const std::string& appId) override;
  FullScreenAd& interstitial() override { return interstitial_; }
  BannerAd& banner() override { return banner_; }

 private:
  void fail(AdType type);
  AnswerChannel answers_;
  AdState interstitial_;
  BannerState banner_;
};

class PlaceholderAdsNetwork : public AdsNetwork {
 public:
  static constexpr double kAutoCloseMs = 3000;
  static AdSize bannerSize(int sizeCode);

  PlaceholderAdsNetwork(AnswerPoster post, TimerService& timers);
  void start(NativeStage* stage, const std::string& appId) override;
  FullScreenAd& interstitial() override { return interstitial_; }
  BannerAd& banner() override { return banner_; }

  NativeStage* stage() const { return stage_; }
  // The banner placeholder is drawn while this holds.
  bool bannerShowing() const { return banner_.loaded() && banner_.visible(); }
  BannerState& bannerState() { return banner_; }
  // The full-screen placeholder is up (from "adOpened" until it ends).
  bool fullScreenShowing() const { return showing_; }
  // The player's doings on the full-screen placeholder.
  void pressClose() { end(CLOSED); }
  void touchAd() { end(LEFT_APPLICATION); }
  // Fired when the full-screen placeholder comes up or goes.
  Notifier<> fullScreenChanged;

 private:
  void show();
  void end(const char* how);
  AnswerChannel answers_;
  TimerService& timers_;
  Lifetime life_;
  NativeStage* stage_ = nullptr;
  AdState interstitial_;
  BannerState banner_;
  bool opening_ = false;
  bool showing_ = false;
  TimerService::TimeoutId autoClose_ = 0;
};

}  // namespace engine
