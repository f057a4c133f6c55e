/*
 * Drives the application over the rig's fakes, one engine frame at a time. make() builds it from
 * the rig's services, start() also starts it, and the remaining methods advance the engine with
 * runFrame(false). The app must be started before waiting for a state.
 */
#include "support/ShellRig.h"

#include "engine/display/Touch.h"
#include "game/states/MainMenuState.h"

std::string ShellRig::noAssets() {
  // Callers share this one folder; create_directories accepts one that already exists.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "plink_no_assets";
  std::filesystem::create_directories(dir);
  return dir.string();
}

PlinkPlink& ShellRig::make(engine::Platform platform, const std::string& assetFolder) {
  app = std::make_unique<PlinkPlink>(
      PlinkPlink::Services{engine, native, pictures, platform, gameCenter, playGames, ads,
                           [this]() -> engine::SocialNetwork& { return social; }, backend,
                           engine::ServiceIds{"ads-app", "banner-unit", "interstitial-unit",
                                              "social-app", "https://example.invalid/page", "", ""},
                           assetFolder});
  return *app;
}

PlinkPlink& ShellRig::start(engine::Platform platform, const std::string& assetFolder) {
  make(platform, assetFolder).start();
  return *app;
}

void ShellRig::frames(int n) {
  for (int i = 0; i < n; ++i) engine.runFrame(false);
}

bool ShellRig::runUntil(const std::function<bool()>& done, int max) {
  // The test comes before the frame, so a condition that already holds costs no frame.
  for (int i = 0; i < max; ++i) {
    if (done()) return true;
    engine.runFrame(false);
  }
  // Catches a condition first met by the last frame allowed.
  return done();
}

bool ShellRig::runUntilTitle(int max) {
  return runUntil([this] { return current<MainMenuState>() != nullptr; }, max);
}

void ShellRig::tap(const engine::DisplayObject* target) {
  // Measured once, so both touches land on one point even if the target moves or goes away in the
  // first frame.
  const engine::Rect r = target->getBounds(nullptr);
  const float x = r.x + r.width / 2, y = r.y + r.height / 2;
  engine.queueTouch(0, engine::TouchPhase::Began, x, y);
  engine.runFrame(false);
  engine.queueTouch(0, engine::TouchPhase::Ended, x, y);
  engine.runFrame(false);
}
