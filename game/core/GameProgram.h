#pragma once
// GameProgram: the game as the program runs it on a host (window or headless): the native
// stage, the built-in pictures, the platform services as the settings choose them and their
// desktop views, the cloud back-end in the host's data folder, and the application, started.
// main() makes one and runs it; scenario tests do the same on a headless host.
#include <memory>
#include <string>

#include "engine/host/Host.h"
#include "engine/services/NativePictures.h"
#include "engine/services/NativeServiceViews.h"
#include "engine/services/NativeStage.h"
#include "engine/services/PlatformServices.h"
#include "engine/services/SqliteBackend.h"
#include "game/core/PlinkPlink.h"

class GameProgram {
 public:
  // `bundleFolder`: the application folder's "assets/disk".
  GameProgram(engine::Host& host, const std::string& bundleFolder);
  // Runs the host to its end; the process's exit code.
  int run();
  PlinkPlink& app() { return *app_; }
  // The back-end in the host's data folder (drivers in the same process watch its saves).
  engine::SqliteBackend& backend() { return backend_; }

 private:
  engine::Host& host_;
  engine::NativeStage& native_;
  engine::BuiltinNativePictures pictures_;
  engine::PlatformServices services_;
  engine::NativeServiceViews views_;
  engine::SqliteBackend backend_;
  std::unique_ptr<PlinkPlink> app_;
};
