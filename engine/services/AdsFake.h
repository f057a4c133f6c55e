#pragma once
// A scriptable ads network for the game's tests. Each request takes the next scripted answer
// of its ad's type (a failure code, or kLoads) and answers it on a later frame; with nothing
// scripted it loads. show() of a loaded full-screen ad answers "adOpened"; the test then ends
// the ad with closeAd() or leaveApplication(). calls() records every call in a short line.
#include <deque>
#include <string>
#include <vector>

#include "engine/services/AdsStandIn.h"

namespace engine {

class FakeAdsNetwork : public AdsNetwork {
 public:
  static constexpr int kLoads = -1;
  explicit FakeAdsNetwork(AnswerPoster post);

  std::deque<int> interstitialAnswers;
  std::deque<int> bannerAnswers;
  AdSize measuredSize{640, 100};

  const std::vector<std::string>& calls() const { return calls_; }
  const AdState& interstitialState() const { return interstitial_; }
  const BannerState& bannerState() const { return banner_; }
  bool showing() const { return showing_; }
  bool started() const { return started_; }
  // The shown ad ends (nothing when none is showing).
  void closeAd() { end(CLOSED); }
  void leaveApplication() { end(LEFT_APPLICATION); }

  void start(NativeStage* stage, const std::string& appId) override;
  FullScreenAd& interstitial() override { return interstitial_; }
  BannerAd& banner() override { return banner_; }

 private:
  void answer(AdType type, std::deque<int>& script);
  void end(const char* how);
  AnswerChannel answers_;
  AdState interstitial_;
  BannerState banner_;
  std::vector<std::string> calls_;
  bool started_ = false;
  bool showing_ = false;
};

}  // namespace engine
