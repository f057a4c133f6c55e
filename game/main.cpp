// The game's program: picks the host from the command line (a window, or --headless) and runs
// the game on it (GameProgram) until the player closes the window or the headless run ends.
#include <iostream>
#include <memory>

#include "engine/host/HeadlessHost.h"
#include "engine/host/WindowHost.h"
#include "game/core/GameProgram.h"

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
  // The bundle lies in the application's folder as "assets/disk".
  GameProgram game(*host, PLINK_ASSET_DISK_DIR);
  return game.run();
}
