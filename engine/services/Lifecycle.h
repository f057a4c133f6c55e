#pragma once
// Lifecycle: the app's life as the host reports it, and what the game may ask of the device.
//
// The host's activate, deactivate and exiting arrive as the engine's events "activate",
// "deactivate" and "exiting" (Engine.h, frame step 1); hear them on the engine. They never
// change the playing flag by themselves. AppLifecycle is what the game stops and resumes on
// those events: rendering (the engine then runs only frame step 1) and touch input (while it
// is off, the current state and the native layer take no touches).
//
// Device: the screen's resolution (the host's screen value, asked each time), the
// application's folder, the platform (setting `platform`) and whether the device is a tablet
// (setting `tablet`, default false), for the layouts that leave room for a tablet's ad.
#include <functional>
#include <string>

#include "engine/core/Settings.h"
#include "engine/services/Platform.h"

namespace engine {

class Engine;

class AppLifecycle {
 public:
  explicit AppLifecycle(Engine& engine) : engine_(engine) {}
  AppLifecycle(const AppLifecycle&) = delete;
  AppLifecycle& operator=(const AppLifecycle&) = delete;
  ~AppLifecycle();

  void stopRendering();
  void startRendering();
  bool rendering() const;
  // Off: touches reach neither the current state nor the native layer until it is on again.
  void setTouchInput(bool on);
  bool touchInput() const { return touchInput_; }

 private:
  void applyTouchInput();
  Engine& engine_;
  bool touchInput_ = true;
};

struct ScreenResolution {
  int width = 0;
  int height = 0;
};

class Device {
 public:
  using ScreenSource = std::function<ScreenResolution()>;
  // `screen` gives the current screen size (the host's value, which can change on resize).
  Device(const Settings& settings, ScreenSource screen, std::string applicationDirectory);

  ScreenResolution screenResolution() const { return screen_ ? screen_() : ScreenResolution{}; }
  const std::string& applicationDirectory() const { return appDir_; }
  Platform platform() const { return platform_; }
  bool isTablet() const { return tablet_; }

 private:
  ScreenSource screen_;
  std::string appDir_;
  Platform platform_;
  bool tablet_;
};

}  // namespace engine
