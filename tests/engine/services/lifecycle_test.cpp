/*
 * Drives the app lifecycle, device and platform service classes with an Engine on a NullRenderer,
 * so no window is needed. Touches go in through queueTouch and are handled by the next runFrame,
 * while settings arrive as small JSON texts parsed by Settings::fromText. PlatformServices picks
 * its implementations while it is being constructed, so the engine must hold its settings before
 * that. LogCapture objects check both that warnings appear and that configured values stay out of
 * the log.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/display/DisplayEvents.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Quad.h"
#include "engine/display/Touch.h"
#include "engine/framework/Engine.h"
#include "engine/framework/State.h"
#include "engine/render/NullRenderer.h"
#include "engine/services/AdsStandIn.h"
#include "engine/services/GameServicesStandIn.h"
#include "engine/services/Lifecycle.h"
#include "engine/services/PlatformServices.h"

using namespace engine;

TEST(AppLifecycle, RenderingAndTouchInputStopAndResume) {
  NullRenderer renderer;
  Engine engine(renderer);
  auto state = std::make_unique<State>();
  int touches = 0;
  // addChild hands back a plain pointer while the state keeps the quad. The quad covers the stage,
  // so a tap at (10, 10) is bound to land on it.
  Quad* floor = state->addChild(std::make_unique<Quad>(kStageWidth, kStageHeight));
  floor->addListener(display_events::kTouch, ListenerKey::tagged(&touches, "t"),
                     [&](const Event&) { ++touches; });
  engine.makeCurrent(std::move(state));
  engine.runFrame(false);
  AppLifecycle app(engine);
  // Queued touches wait for runFrame, so the tap runs a frame itself, even while rendering is
  // stopped; otherwise an unchanged counter would prove nothing.
  auto tap = [&] {
    engine.queueTouch(1, TouchPhase::Began, 10, 10);
    engine.queueTouch(1, TouchPhase::Ended, 10, 10);
    engine.runFrame(false);
  };
  app.setTouchInput(false);
  app.stopRendering();
  const uint64_t frame = engine.clock().frame();
  tap();
  EXPECT_EQ(touches, 0);
  EXPECT_EQ(engine.clock().frame(), frame);  // stopped: the clock stands still
  EXPECT_FALSE(app.rendering());
  app.startRendering();
  engine.makeCurrent(std::make_unique<State>());  // a new state while input is off
  engine.runFrame(false);
  // Nobody called setTouchInput on this new state, so a false here shows that the switch is
  // remembered and applied to states that arrive later.
  EXPECT_FALSE(engine.currentState()->touchable);
  app.setTouchInput(true);
  EXPECT_TRUE(engine.currentState()->touchable);
  EXPECT_TRUE(engine.nativeLayer().touchable);
  EXPECT_GT(engine.clock().frame(), frame);
}

TEST(Device, ScreenFolderPlatformAndTablet) {
  ScreenResolution screen{1334, 750};
  // The callback captures screen by reference, so assigning to the variable is enough to imitate a
  // resize.
  Device desk(
      Settings{}, [&] { return screen; }, "/opt/plink");
  EXPECT_EQ(desk.platform(), Platform::Other);
  EXPECT_FALSE(desk.isTablet());
  EXPECT_EQ(desk.applicationDirectory(), "/opt/plink");
  screen = {1500, 750};  // resized: asked again each time
  EXPECT_EQ(desk.screenResolution().width, 1500);
  LogCapture logs;
  // Two kinds of bad value: an unknown platform name, and a text where a boolean belongs. They
  // must fall back to Other and to false.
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
    NullRenderer renderer;
    Engine engine(renderer);
    // Must come before PlatformServices is built, since its constructor already chooses the
    // implementations from these settings.
    engine.settings() = Settings::fromText(c.settings, "t");
    PlatformServices s(engine, "");
    // Checking the expected class and its alternative also catches a null pointer: both casts
    // would then give null, and one of the two expectations wants non-null.
    EXPECT_EQ(dynamic_cast<StandInGameCenter*>(s.gameCenter.get()) != nullptr, c.gcStandIn)
        << c.settings;
    EXPECT_EQ(dynamic_cast<UnsupportedGameCenter*>(s.gameCenter.get()) != nullptr, !c.gcStandIn);
    EXPECT_EQ(dynamic_cast<StandInPlayGames*>(s.playGames.get()) != nullptr, c.pgStandIn);
    EXPECT_EQ(dynamic_cast<NeverStartedPlayGames*>(s.playGames.get()) != nullptr, !c.pgStandIn);
    EXPECT_EQ(dynamic_cast<PlaceholderAdsNetwork*>(s.ads.get()) != nullptr, c.placeholderAds);
    EXPECT_EQ(dynamic_cast<NoAdsNetwork*>(s.ads.get()) != nullptr, !c.placeholderAds);
    // The social network is made when the game asks for it, once.
    EXPECT_EQ(s.social, nullptr);
    // Equal addresses from two calls show that the second call returns the object the first one
    // made.
    EXPECT_EQ(&s.createSocial(), &s.createSocial());
    ASSERT_NE(s.social, nullptr);
  }
}

TEST(PlatformServices, IdsPerPlatformAndSecretsNeverLogged) {
  const char* json = R"({"platform":"ios","ads":"placeholder",
    "ads_app_id_ios":"ca-app-SECRETIOS","ads_app_id_android":"ca-app-SECRETDROID",
    "ads_banner_unit_android":"UNITDROID","social_app_id":"SOCIAL987654321"})";
  for (const char* platform : {"ios", "android"}) {
    Settings settings = Settings::fromText(json, "t");
    // Replaces the "ios" from the JSON, so both passes share one set of ids and differ in the
    // platform alone.
    settings.set("platform", platform);
    // Capturing starts before the engine and the services exist, so lines logged during their
    // construction are searched as well.
    LogCapture logs;
    NullRenderer renderer;
    Engine engine(renderer);
    engine.settings() = settings;
    PlatformServices s(engine, "");
    s.createSocial();
    const bool ios = std::string(platform) == "ios";
    EXPECT_EQ(s.ids().adsAppId, ios ? "ca-app-SECRETIOS" : "ca-app-SECRETDROID");
    EXPECT_EQ(s.ids().bannerUnit, ios ? "" : "UNITDROID");
    s.ads->start(nullptr, s.ids().adsAppId);
    s.ads->banner().setUnit(s.ids().bannerUnit, 8);
    s.ads->banner().request({});
    engine.runFrame(false);
    // Proves that ids did reach the log in redacted form; without it the search below would also
    // pass on an empty log.
    EXPECT_TRUE(logs.contains("<redacted:"));
    for (const auto& line : logs.lines())
      for (const char* secret : {"SECRET", "UNITDROID", "SOCIAL987654321"})
        EXPECT_EQ(line.find(secret), std::string::npos) << line;
  }
}
