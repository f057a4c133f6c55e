/*
 * Assembles the game on a host and runs it to its exit code. The members are built in the order
 * they are declared, because the views need the native stage and the application refers to nearly
 * all the others. The application is declared last, so it is destroyed first, while the services
 * its destructor unregisters from still exist.
 */
#include "game/core/GameProgram.h"

#include <filesystem>

#include "game/managers/PlayerServicesManager.h"

namespace {
// Two steps up from the bundle: "game/assets/disk" gives "game". A trailing slash would use up one
// step and give "game/assets".
std::string applicationFolder(const std::string& bundleFolder) {
  return std::filesystem::path(bundleFolder).parent_path().parent_path().string();
}
}  // namespace

GameProgram::GameProgram(engine::Host& host, const std::string& bundleFolder)
    : host_(host),
      native_(engine::NativeStage::attach(host.engine())),
      pictures_(host.engine().renderer()),
      services_(host.engine(), applicationFolder(bundleFolder)),
      // The stand-ins' like button, windows and placeholder ads letter in the game's own font
      // (from the bundle: they are first drawn once it has loaded).
      views_(native_, host.engine().fonts(), "chaloops_bold"),
      backend_(
          host.engine().dataDir(), host.engine().settings(),
          [&engine = host.engine()](std::function<void()> fn) { engine.post(std::move(fn)); },
          host.engine().timers()) {
  views_.showAll(services_);
  app_ = std::make_unique<PlinkPlink>(
      PlinkPlink::Services{host.engine(), native_, pictures_, services_.platform(),
                           *services_.gameCenter, *services_.playGames, *services_.ads,
                           [this]() -> engine::SocialNetwork& {
                             engine::SocialNetwork& social = services_.createSocial();
                             views_.showLikeButtons(social);
                             return social;
                           },
                           backend_, services_.ids(), bundleFolder});
  // The application's constructor has set up the service ids by now, and start(), which begins the
  // login, has not run yet.
  services_.nameAchievements(PlayerServicesManager::achievementTitles());
  app_->start();
}

int GameProgram::run() {
  const int code = host_.run();
  host_.engine().settings().reportUnknownKeys();
  return code;
}
