// The game's program: picks the host from the command line (a window, or --headless), makes
// the first state current and runs until the player closes the window or the run ends.
#include <iostream>
#include <memory>

#include "engine/core/Log.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/WindowHost.h"
#include "game/states/FirstState.h"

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
  host->engine().makeCurrent(std::make_unique<game::FirstState>());
  return host->run();
}
