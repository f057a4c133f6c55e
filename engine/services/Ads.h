#pragma once
// Ads: the ads network, a full-screen ad and a banner.
//
// Promises: every request ends promptly, on a later frame, in "adLoaded" or "adFailed". A
// loaded full-screen ad waits until the game shows it; showing it sends "adOpened" and it then
// ends in "adClosed" or "adLeftApplication". A banner's load is followed by
// "bannerSizeMeasured" with its size in native stage pixels. Every ad event carries an
// AdEventInfo record with the ad's type (and, for "adFailed", the error code).
//
// Implementations (AdsStandIn.h, AdsFake.h), chosen by the setting `ads`: "none" (the
// default: no ads network; every request fails on the next frame) and "placeholder" (a
// stand-in showing a plain placeholder banner and full-screen ad). Unit and app ids are
// settings (Platform.h) and are never logged in the clear.
#include <string>

#include "engine/core/Events.h"

namespace engine {

class NativeStage;

enum class AdType { Banner, Interstitial };
// "banner" or "interstitial".
const char* adTypeName(AdType t);

// The datum of every ad event but "bannerSizeMeasured".
struct AdEventInfo {
  AdType type = AdType::Banner;
  int errorCode = 0;  // "adFailed" only
};

// The datum of "bannerSizeMeasured".
struct AdSize {
  int width = 0;
  int height = 0;
};

// What an ad is asked for with; the game only ever makes a new, empty one.
struct AdRequest {};

// Error codes of "adFailed".
inline constexpr int kAdErrorInternal = 0;
inline constexpr int kAdErrorNoNetwork = 2;
inline constexpr int kAdErrorNoFill = 3;

class FullScreenAd {
 public:
  virtual ~FullScreenAd() = default;
  virtual void setUnit(const std::string& unitId) = 0;
  virtual bool isLoaded() const = 0;
  // Shows the loaded ad ("adOpened" on a later frame); nothing, with a log line, when none is.
  virtual void show() = 0;
  virtual void request(const AdRequest& request) = 0;
  // Drops a loaded ad that was not shown.
  virtual void discard() = 0;
};

class BannerAd {
 public:
  virtual ~BannerAd() = default;
  // `sizeCode` is the network's size code (the game uses 8; see AdsStandIn.h).
  virtual void setUnit(const std::string& unitId, int sizeCode) = 0;
  virtual void request(const AdRequest& request) = 0;
  virtual void setVisible(bool on) = 0;
  virtual bool visible() const = 0;
  // Top-left corner in native stage pixels.
  virtual void setPosition(int x, int y) = 0;
  virtual int x() const = 0;
  virtual int y() const = 0;
  // The measured size; 0 x 0 until "bannerSizeMeasured".
  virtual AdSize size() const = 0;
};

class AdsNetwork : public EventDispatcher {
 public:
  static constexpr const char* CLOSED = "adClosed";
  static constexpr const char* FAILED = "adFailed";
  static constexpr const char* LEFT_APPLICATION = "adLeftApplication";
  static constexpr const char* LOADED = "adLoaded";
  static constexpr const char* OPENED = "adOpened";
  static constexpr const char* BANNER_SIZE_MEASURED = "bannerSizeMeasured";  // AdSize

  // Starts the network on `stage` (where its placeholders are drawn; may be null) with the
  // platform's ads app id.
  virtual void start(NativeStage* stage, const std::string& appId) = 0;
  virtual FullScreenAd& interstitial() = 0;
  virtual BannerAd& banner() = 0;

 protected:
  void send(const char* event, AdType type, int errorCode = 0);
};

}  // namespace engine
