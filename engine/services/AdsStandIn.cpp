/*
 * Turns ad requests into events and keeps the ad state that the networks share. A request or a
 * permitted show runs a callback supplied by the owning network, which posts the outcome through
 * its answer channel, so the event arrives on a later frame. The banner's state reports visible
 * changes through its notifier. In the placeholder network a full-screen ad goes from loaded to
 * opening to showing, and then ends through one function.
 */
#include "engine/services/AdsStandIn.h"

#include "engine/core/Log.h"

namespace engine {

const char* adTypeName(AdType t) {
  return t == AdType::Banner ? "banner" : "interstitial";
}

void AdsNetwork::send(const char* event, AdType type, int errorCode) {
  auto info = std::make_shared<AdEventInfo>();
  info->type = type;
  info->errorCode = errorCode;
  dispatchEvent(event, EventData::record(info));
}

// ---- AdState / BannerState ----

void AdState::show() {
  if (!loaded_) {
    log("ads: no full-screen ad loaded; show ignored");
    return;
  }
  onShow_();
}

// Fires no change: a new size code shows its effect when a later request answer measures the
// banner.
void BannerState::setUnit(const std::string& unitId, int sizeCode) {
  unit_ = unitId;
  sizeCode_ = sizeCode;
}

void BannerState::setVisible(bool on) {
  if (visible_ == on) return;
  visible_ = on;
  changed.fire();
}

void BannerState::setPosition(int x, int y) {
  if (x_ == x && y_ == y) return;
  x_ = x;
  y_ = y;
  changed.fire();
}

void BannerState::setLoaded(bool on) {
  if (loaded_ == on) return;
  loaded_ = on;
  changed.fire();
}

// Fires even for an equal size, unlike the visibility, position and loaded setters, which return
// early on no change.
void BannerState::setSize(AdSize s) {
  size_ = s;
  changed.fire();
}

// ---- NoAdsNetwork ----

NoAdsNetwork::NoAdsNetwork(AnswerPoster post)
    : answers_(std::move(post)),
      interstitial_([this] { fail(AdType::Interstitial); }, [] {}),
      banner_([this] { fail(AdType::Banner); }) {}

void NoAdsNetwork::start(NativeStage*, const std::string&) {
  log("ads: no ads network on this platform; every ad request fails");
}

void NoAdsNetwork::fail(AdType type) {
  answers_.post([this, type] { send(FAILED, type, kAdErrorNoNetwork); });
}

// ---- PlaceholderAdsNetwork ----

AdSize PlaceholderAdsNetwork::bannerSize(int sizeCode) {
  return sizeCode == 8 ? AdSize{640, 100} : AdSize{320, 50};
}

PlaceholderAdsNetwork::PlaceholderAdsNetwork(AnswerPoster post, TimerService& timers)
    : answers_(std::move(post)),
      timers_(timers),
      interstitial_(
          [this] {
            // opening_ covers the wait between show() and its posted answer, while showing_ is
            // still false.
            if (showing_ || opening_) {
              // Every request still ends: this one fails, the shown ad goes on.
              log("ads (placeholder): a full-screen ad is showing; the request fails");
              answers_.post([this] { send(FAILED, AdType::Interstitial, kAdErrorInternal); });
              return;
            }
            answers_.post([this] {
              interstitial_.setLoaded(true);
              send(LOADED, AdType::Interstitial);
            });
          },
          [this] { show(); }),
      banner_([this] {
        // The loaded flag is set before the event, so a listener already sees a loaded banner. The
        // size code is read when the answer runs, so a setUnit() made after the request still
        // counts: code 8 then gives 640 x 100.
        answers_.post([this] {
          banner_.setLoaded(true);
          send(LOADED, AdType::Banner);
          const AdSize s = bannerSize(banner_.sizeCode());
          banner_.setSize(s);
          dispatchEvent(BANNER_SIZE_MEASURED, EventData::record(std::make_shared<AdSize>(s)));
        });
      }) {}

void PlaceholderAdsNetwork::start(NativeStage* stage, const std::string& appId) {
  stage_ = stage;
  log("ads (placeholder): started with app id ", redact(appId));
}

void PlaceholderAdsNetwork::show() {
  if (showing_ || opening_) return;
  // Cleared at once rather than on the later frame, so another show() is ignored until a request
  // loads again.
  interstitial_.setLoaded(false);
  opening_ = true;
  answers_.post([this] {
    opening_ = false;
    showing_ = true;
    fullScreenChanged.fire();
    // The timer is set before OPENED goes out, so a listener that closes the ad inside that event
    // has its timeout cleared by end().
    autoClose_ = timers_.setTimeout(
        kAutoCloseMs, [this] { end(CLOSED); }, life_.watch());
    send(OPENED, AdType::Interstitial);
  });
}

void PlaceholderAdsNetwork::end(const char* how) {
  // The close button, a touch and the timeout all come here; the first one ends the ad and the
  // others find showing_ false.
  if (!showing_) return;
  showing_ = false;
  timers_.clearTimeout(autoClose_);
  autoClose_ = 0;
  // showing_ is already false here, so a listener may request the next ad from inside the closing
  // event without getting kAdErrorInternal.
  fullScreenChanged.fire();
  send(how, AdType::Interstitial);
}

}  // namespace engine
