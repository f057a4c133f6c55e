/*
 * Plays an ads network from scripted answers: calls are logged in calls_, and results go through
 * answers_ to be sent as events.
 */
#include "engine/services/AdsFake.h"

namespace engine {

FakeAdsNetwork::FakeAdsNetwork(AnswerPoster post)
    : answers_(std::move(post)),
      interstitial_(
          [this] {
            calls_.push_back("interstitial request " + interstitial_.unit());
            answer(AdType::Interstitial, interstitialAnswers);
          },
          [this] {
            calls_.push_back("interstitial show");
            // The ad is used up at once, but showing_ turns true only when the posted answer runs.
            interstitial_.setLoaded(false);
            answers_.post([this] {
              showing_ = true;
              send(OPENED, AdType::Interstitial);
            });
          }),
      banner_([this] {
        calls_.push_back("banner request " + banner_.unit() + " " +
                         std::to_string(banner_.sizeCode()));
        answer(AdType::Banner, bannerAnswers);
      }) {}

void FakeAdsNetwork::start(NativeStage*, const std::string& appId) {
  calls_.push_back("start " + appId);
  started_ = true;
}

// Takes the next code at request time, so answers match requests in order; an empty script means
// the ad loads.
void FakeAdsNetwork::answer(AdType type, std::deque<int>& script) {
  int code = kLoads;
  if (!script.empty()) {
    code = script.front();
    script.pop_front();
  }
  answers_.post([this, type, code] {
    if (code != kLoads) {
      send(FAILED, type, code);
      return;
    }
    if (type == AdType::Interstitial) {
      interstitial_.setLoaded(true);
      send(LOADED, type);
      return;
    }
    banner_.setLoaded(true);
    // The size is set before any event goes out, so listeners can already read it.
    banner_.setSize(measuredSize);
    send(LOADED, type);
    dispatchEvent(BANNER_SIZE_MEASURED, EventData::record(std::make_shared<AdSize>(measuredSize)));
  });
}

void FakeAdsNetwork::end(const char* how) {
  if (!showing_) return;
  // Cleared before sending, so a listener that calls end() again sends nothing.
  showing_ = false;
  send(how, AdType::Interstitial);
}

}  // namespace engine
