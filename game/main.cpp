// The game's program: picks the host from the command line (a window, or --headless), sets up
// the platform services, the back-end and the native layer on the engine, and starts the
// application (splash, login, record, assets, title). Runs until the player closes the window
// or the headless run ends.
#include <filesystem>
#include <iostream>
#include <memory>

#include "engine/core/Log.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/WindowHost.h"
#include "engine/services/NativePictures.h"
#include "engine/services/NativeServiceViews.h"
#include "engine/services/NativeStage.h"
#include "engine/services/PlatformServices.h"
#include "engine/services/SqliteBackend.h"
#include "game/core/PlinkPlink.h"

int main(int argc, char** argv) {
  std::string error;
  auto options = engine::HostOptions::parse(argc, argv, error);
  if (!options) {
    std::cerr << "plinkplink: " << error << "\n" << engine::HostOptions::usage() << "\n";
    return 2;
  }
  std::unique_ptr<engine::Host> host;
  if (options->headless) {
    host = std::make_unique<engine::HeadlessHost>(*options);
  } else {
    host = std::make_unique<engine::WindowHost>(*options);
  }
  if (!host->ok()) return 2;
  engine::Engine& engine = host->engine();

  // The bundle lies in the application's folder as "assets/disk".
  const std::filesystem::path bundle = PLINK_ASSET_DISK_DIR;
  const std::string appDir = bundle.parent_path().parent_path().string();

  engine::NativeStage& native = engine::NativeStage::attach(engine);
  engine::BuiltinNativePictures pictures(engine.renderer());
  engine::PlatformServices services(engine, appDir);
  engine::NativeServiceViews views(native, engine.fonts());
  views.showAll(services);
  engine::SqliteBackend backend(
      engine.dataDir(), engine.settings(),
      [&engine](std::function<void()> fn) { engine.post(std::move(fn)); }, engine.timers());

  PlinkPlink app(PlinkPlink::Services{engine, native, pictures, services.platform(),
                                      *services.gameCenter, *services.playGames, *services.ads,
                                      *services.social, backend, services.ids(),
                                      (std::filesystem::path(appDir) / "assets" / "disk").string()});
  app.start();
  const int code = host->run();
  engine.settings().reportUnknownKeys();
  return code;
}
