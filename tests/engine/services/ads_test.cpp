/*
 * Checks three ad networks, one that has no ads, one that shows placeholders and one with scripted
 * answers, by the events they report and the frame each arrives on. A rig joins a real engine to a
 * list of strings: a network posts its answer to the engine, a frame delivers it, and a listener
 * writes it down as one line. Tests make calls between frames, run some frames and compare the
 * list, so a missing, late or misordered event shows. The last test destroys a network with
 * answers still queued and puts a new one in its place.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/framework/Engine.h"
#include "engine/render/NullRenderer.h"
#include "engine/services/AdsFake.h"
#include "engine/services/AdsStandIn.h"

using namespace engine;
using Lines = std::vector<std::string>;

namespace {
// The engine's own frames (answers at step 1, timers at step 2); records every ad event with
// the frame it arrived on.
struct AdsRig {
  // The engine is built on this renderer, so the renderer has to be declared first and outlive it.
  NullRenderer renderer;
  Engine engine{renderer};
  Lines events;

  // The function holds a pointer to the rig, so the rig must stay in place while a network can
  // still post through it.
  AnswerPoster poster() {
    return [this](std::function<void()> fn) { engine.post(std::move(fn)); };
  }
  TimerService& timers() { return engine.timers(); }
  void listen(AdsNetwork& ads) {
    for (const char* e : {AdsNetwork::CLOSED, AdsNetwork::FAILED, AdsNetwork::LEFT_APPLICATION,
                          AdsNetwork::LOADED, AdsNetwork::OPENED, AdsNetwork::BANNER_SIZE_MEASURED})
      ads.addListener(e, ListenerKey::tagged(this, e), [this](const Event& ev) {
        // Yields lines such as "0 adFailed banner 2" (frame, event, ad type, error code) or "0
        // bannerSizeMeasured 640x100". The code is added for failures only.
        std::string line = std::to_string(engine.clock().frame()) + " " + ev.type;
        if (auto info = ev.data.record<AdEventInfo>()) {
          line += std::string(" ") + adTypeName(info->type);
          if (ev.type == AdsNetwork::FAILED) line += " " + std::to_string(info->errorCode);
        }
        if (auto size = ev.data.record<AdSize>())
          line += " " + std::to_string(size->width) + "x" + std::to_string(size->height);
        events.push_back(line);
      });
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.runFrame(false);
  }
};
}  // namespace

TEST(NoAds, EveryRequestFailsOnTheNextFrame) {
  AdsRig rig;
  NoAdsNetwork ads(rig.poster());
  rig.listen(ads);
  ads.start(nullptr, "app");
  ads.interstitial().setUnit("unit");
  ads.interstitial().request({});
  ads.banner().setUnit("banner", 8);
  ads.banner().request({});
  ads.banner().setVisible(true);
  // Neither request answers inside its call; both answers wait for frame 0.
  EXPECT_TRUE(rig.events.empty());
  rig.frames(1);
  ads.interstitial().show();  // nothing loaded: nothing happens
  rig.frames(5);
  EXPECT_EQ(rig.events, (Lines{"0 adFailed interstitial 2", "0 adFailed banner 2"}));
  EXPECT_FALSE(ads.interstitial().isLoaded());
}

// Each case runs 13 frames (0 to 12) before it acts, so a button press or a touch is stamped 13.
// Left alone, the ad closes at 2 + 180 = 182.
TEST(PlaceholderAds, FullScreenAdOrderAndItsThreeWaysToEnd) {
  enum class End { Wait, CloseButton, TouchAd };
  struct Case {
    End how;
    Lines events;
  } cases[] = {
      // Frames count from 0. Shown after frame 1, opened on frame 2; it closes itself 3 s
      // (180 frames) after that.
      {End::Wait,
       {"0 adLoaded interstitial", "2 adOpened interstitial", "3 adFailed interstitial 0",
        "182 adClosed interstitial"}},
      {End::CloseButton,
       {"0 adLoaded interstitial", "2 adOpened interstitial", "3 adFailed interstitial 0",
        "13 adClosed interstitial"}},
      {End::TouchAd,
       {"0 adLoaded interstitial", "2 adOpened interstitial", "3 adFailed interstitial 0",
        "13 adLeftApplication interstitial"}},
  };
  for (const Case& c : cases) {
    AdsRig rig;
    PlaceholderAdsNetwork ads(rig.poster(), rig.timers());
    rig.listen(ads);
    ads.start(nullptr, "app");
    ads.interstitial().request({});
    rig.frames(1);
    EXPECT_TRUE(ads.interstitial().isLoaded());
    rig.frames(1);
    ads.interstitial().show();
    // show() only asks: the ad counts as showing once frame 2 has opened it.
    EXPECT_FALSE(ads.fullScreenShowing());
    rig.frames(1);
    EXPECT_TRUE(ads.fullScreenShowing());
    EXPECT_FALSE(ads.interstitial().isLoaded());
    ads.interstitial().request({});  // while it is up: fails, the shown ad goes on
    rig.frames(10);
    if (c.how == End::CloseButton) ads.pressClose();
    if (c.how == End::TouchAd) ads.touchAd();
    // Goes well past frame 182, so an auto-close timer left running after the button or the touch
    // would add a second ending.
    rig.frames(400);
    ads.pressClose();  // after the end: nothing more
    EXPECT_EQ(rig.events, c.events);
    EXPECT_FALSE(ads.fullScreenShowing());
  }
}

TEST(PlaceholderAds, ALoadedAdWaitsForShowAndCanBeDiscarded) {
  AdsRig rig;
  PlaceholderAdsNetwork ads(rig.poster(), rig.timers());
  rig.listen(ads);
  ads.interstitial().request({});
  // 600 frames are ten seconds: a loaded ad neither expires nor opens by itself in that time.
  rig.frames(600);
  EXPECT_TRUE(ads.interstitial().isLoaded());
  EXPECT_EQ(rig.events, (Lines{"0 adLoaded interstitial"}));
  ads.interstitial().discard();
  // With the ad discarded, show() has nothing to open, and the list keeps its single line.
  ads.interstitial().show();
  rig.frames(5);
  EXPECT_EQ(rig.events.size(), 1u);
  EXPECT_FALSE(ads.fullScreenShowing());
}

TEST(PlaceholderAds, BannerLoadsThenMeasuresAndShowsWhileVisible) {
  AdsRig rig;
  PlaceholderAdsNetwork ads(rig.poster(), rig.timers());
  rig.listen(ads);
  int changes = 0;
  // Connected before the unit is set, so the final count of 5 also proves that setUnit() and
  // request() raise no change of their own.
  ads.bannerState().changed.connect([&] { ++changes; });
  ads.banner().setUnit("unit", 8);
  ads.banner().request({});
  EXPECT_EQ(ads.banner().size().width, 0);
  rig.frames(1);
  EXPECT_EQ(rig.events, (Lines{"0 adLoaded banner", "0 bannerSizeMeasured 640x100"}));
  EXPECT_FALSE(ads.bannerShowing());
  ads.banner().setVisible(true);
  // Centres the 640 wide banner on a width of 1334: 667 - 320 = 347. The y comes to 650.
  ads.banner().setPosition(1334 / 2 - 320, 750 - 100);
  EXPECT_TRUE(ads.bannerShowing());
  EXPECT_EQ(ads.banner().x(), 347);
  ads.banner().setVisible(false);
  EXPECT_FALSE(ads.bannerShowing());
  EXPECT_EQ(changes, 5);  // loaded, size, visible, moved, hidden
  EXPECT_EQ(PlaceholderAdsNetwork::bannerSize(1).width, 320);
}

TEST(FakeAds, ScriptedAnswersPerAdType) {
  AdsRig rig;
  FakeAdsNetwork ads(rig.poster());
  rig.listen(ads);
  // Each request takes the next answer in its type's list: the first interstitial fails with 3,
  // the second loads, and the banner's only request fails with 0.
  ads.interstitialAnswers = {kAdErrorNoFill, FakeAdsNetwork::kLoads};
  ads.bannerAnswers = {kAdErrorInternal};
  ads.start(nullptr, "app");
  ads.interstitial().setUnit("i1");
  ads.interstitial().request({});
  ads.banner().setUnit("b1", 8);
  ads.banner().request({});
  rig.frames(1);
  ads.interstitial().request({});
  rig.frames(1);
  ads.interstitial().show();
  rig.frames(1);
  // Reported inside the call: no frame runs after it, and the clock already reads 3 after frames 0
  // to 2.
  ads.leaveApplication();
  EXPECT_EQ(rig.events,
            (Lines{"0 adFailed interstitial 3", "0 adFailed banner 0", "1 adLoaded interstitial",
                   "2 adOpened interstitial", "3 adLeftApplication interstitial"}));
  EXPECT_EQ(ads.calls(), (Lines{"start app", "interstitial request i1", "banner request b1 8",
                                "interstitial request i1", "interstitial show"}));
}

// The answers and the auto-close timer of a network destroyed with work under way still come
// round, and do nothing: not even to a new network made in the very same place.
TEST(AdsAnswers, AnAnswerNeverReachesADestroyedNetwork) {
  AdsRig rig;
  int posted = 0, delivered = 0;
  // Counts answers at both ends, so the test can tell one that was lost on the way from one that
  // came round and did nothing.
  AnswerPoster counting = [&](std::function<void()> fn) {
    ++posted;
    rig.engine.post([&delivered, fn = std::move(fn)] {
      ++delivered;
      fn();
    });
  };
  // The optional reuses its own storage, so a stale pointer to the old network would point at the
  // new one, and the stray answer would show there.
  std::optional<PlaceholderAdsNetwork> ads;
  ads.emplace(counting, rig.timers());
  const void* place = &*ads;
  ads->interstitial().request({});
  rig.frames(1);
  ads->interstitial().show();
  rig.frames(1);                    // shown: the auto-close timer is armed
  ads->interstitial().request({});  // fails while the ad shows: its answer is on its way
  ads->banner().request({});
  EXPECT_EQ(rig.timers().pendingCount(), 1u);
  const int onTheirWay = posted - delivered;
  ASSERT_EQ(onTheirWay, 2);
  ads.reset();
  ads.emplace(counting, rig.timers());
  ASSERT_EQ(static_cast<const void*>(&*ads), place);
  // The new network is given no work, so any event heard from it would be a leftover of the old
  // one.
  rig.listen(*ads);
  rig.frames(300);               // past the 3 s auto-close of the ad that was showing
  // Without this check the empty event list could merely mean that the answers were lost.
  EXPECT_EQ(delivered, posted);  // the old answers did come round
  EXPECT_TRUE(rig.events.empty());
  EXPECT_EQ(ads->banner().size().width, 0);  // never measured
  EXPECT_FALSE(ads->interstitial().isLoaded());
  EXPECT_EQ(rig.timers().pendingCount(), 0u);
}
