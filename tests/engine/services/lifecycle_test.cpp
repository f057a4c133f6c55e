#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/services/AdsStandIn.h"
#include "engine/services/GameServicesStandIn.h"
#include "engine/services/Lifecycle.h"
#include "engine/services/PlatformServices.h"

using namespace engine;

TEST(AppLifecycle, HostEventsAndTheRenderingAndTouchSwitches) {
  AppLifecycle app;
  std::vector<std::string> got;
  for (const char* e : {AppLifecycle::ACTIVATE, AppLifecycle::DEACTIVATE, AppLifecycle::EXITING})
    app.addListener(e, ListenerKey::tagged(&app, e), [&](const Event& ev) { got.push_back(ev.type); });
  std::vector<bool> rendering, touch;
  app.renderingChanged.connect([&](const bool& on) { rendering.push_back(on); });
  app.touchInputChanged.connect([&](const bool& on) { touch.push_back(on); });
  app.deactivate();
  EXPECT_FALSE(app.active());
  app.stopRendering();
  app.stopRendering();  // no change, no notice
  app.setTouchInput(false);
  app.activate();
  app.startRendering();
  app.setTouchInput(true);
  app.exiting();
  EXPECT_EQ(got, (std::vector<std::string>{"deactivate", "activate", "exiting"}));
  EXPECT_EQ(rendering, (std::vector<bool>{false, true}));
  EXPECT_EQ(touch, (std::vector<bool>{false, true}));
  EXPECT_TRUE(app.rendering());
}

TEST(Device, ScreenFolderPlatformAndTablet) {
  ScreenResolution screen{1334, 750};
  Device desk(Settings{}, [&] { return screen; }, "/opt/plink");
  EXPECT_EQ(desk.platform(), Platform::Other);
  EXPECT_FALSE(desk.isTablet());
  EXPECT_EQ(desk.applicationDirectory(), "/opt/plink");
  screen = {1500, 750};  // resized: asked again each time
  EXPECT_EQ(desk.screenResolution().width, 1500);
  LogCapture logs;
  Device bad(Settings::fromText(R"({"platform":"windows","tablet":"yes"})", "t"), nullptr, "");
  EXPECT_EQ(bad.platform(), Platform::Other);
  EXPECT_FALSE(bad.isTablet());
  EXPECT_TRUE(logs.contains("key 'platform' is not one of other, ios, android"));
  EXPECT_FALSE(logs.contains("windows"));  // values are never logged
  EXPECT_TRUE(Device(Settings::fromText(R"({"platform":"ios","tablet":true})", "t"), nullptr, "")
                  .isTablet());
}

TEST(PlatformServices, TheSettingsChooseTheImplementations) {
  struct Case {
    const char* settings;
    bool gcStandIn, pgStandIn, placeholderAds;
  } cases[] = {
      {"{}", false, false, false},
      {R"({"platform":"ios"})", true, false, false},
      {R"({"platform":"android","ads":"placeholder"})", false, true, true},
      {R"({"ads":"lots"})", false, false, false},
  };
  for (const Case& c : cases) {
    AnswerQueue queue;
    TimerService timers;
    PlatformServices s(Settings::fromText(c.settings, "t"), {queue.poster(), &timers, "", "", {}});
    EXPECT_EQ(dynamic_cast<StandInGameCenter*>(s.gameCenter.get()) != nullptr, c.gcStandIn)
        << c.settings;
    EXPECT_EQ(dynamic_cast<UnsupportedGameCenter*>(s.gameCenter.get()) != nullptr, !c.gcStandIn);
    EXPECT_EQ(dynamic_cast<StandInPlayGames*>(s.playGames.get()) != nullptr, c.pgStandIn);
    EXPECT_EQ(dynamic_cast<NeverStartedPlayGames*>(s.playGames.get()) != nullptr, !c.pgStandIn);
    EXPECT_EQ(dynamic_cast<PlaceholderAdsNetwork*>(s.ads.get()) != nullptr, c.placeholderAds);
    EXPECT_EQ(dynamic_cast<NoAdsNetwork*>(s.ads.get()) != nullptr, !c.placeholderAds);
    ASSERT_NE(s.social, nullptr);
  }
}

TEST(PlatformServices, IdsPerPlatformAndSecretsNeverLogged) {
  const char* json = R"({"platform":"ios","ads":"placeholder",
    "ads_app_id_ios":"ca-app-SECRETIOS","ads_app_id_android":"ca-app-SECRETDROID",
    "ads_banner_unit_android":"UNITDROID","social_app_id":"SOCIAL987654321",
    "backend_game_key":"KEY0123456789ABC"})";
  for (const char* platform : {"ios", "android"}) {
    Settings settings = Settings::fromText(json, "t");
    settings.set("platform", platform);
    LogCapture logs;
    AnswerQueue queue;
    TimerService timers;
    PlatformServices s(settings, {queue.poster(), &timers, "", "", {}});
    const bool ios = std::string(platform) == "ios";
    EXPECT_EQ(s.ids().adsAppId, ios ? "ca-app-SECRETIOS" : "ca-app-SECRETDROID");
    EXPECT_EQ(s.ids().bannerUnit, ios ? "" : "UNITDROID");
    EXPECT_EQ(s.ids().backendGameKey, "KEY0123456789ABC");
    s.ads->start(nullptr, s.ids().adsAppId);
    s.ads->banner().setUnit(s.ids().bannerUnit, 8);
    s.ads->banner().request({});
    queue.deliverAll();
    EXPECT_TRUE(logs.contains("<redacted:"));
    for (const auto& line : logs.lines())
      for (const char* secret : {"SECRET", "UNITDROID", "SOCIAL987654321", "KEY0123456789ABC"})
        EXPECT_EQ(line.find(secret), std::string::npos) << line;
  }
}
