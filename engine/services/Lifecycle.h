#pragma once
// Lifecycle: the app's life as the host reports it, and what the game may ask of the device.
//
// AppLifecycle is an event dispatcher: the host calls activate(), deactivate() and exiting()
// (frame step 1), which send "activate", "deactivate" and "exiting"; it never changes the
// engine's playing flag by itself. The game stops and resumes rendering and touch input here;
// the engine reads rendering() to skip frame steps 2 to 7 and touchInput() to drop touches,
// and hears the changes through the notifiers.
//
// Device: the screen's resolution (the host's screen value, asked each time), the
// application's folder, the platform (setting `platform`) and whether the device is a tablet
// (setting `tablet`, default false), for the layouts that leave room for a tablet's ad.
#include <functional>
#include <string>

#include "engine/core/Events.h"
#include "engine/core/Settings.h"
#include "engine/services/Platform.h"

namespace engine {

class AppLifecycle : public EventDispatcher {
 public:
  static constexpr const char* ACTIVATE = "activate";
  static constexpr const char* DEACTIVATE = "deactivate";
  static constexpr const char* EXITING = "exiting";

  // From the host. A repeated activate or deactivate is still sent (the game's handlers decide).
  void activate();
  void deactivate();
  void exiting();
  bool active() const { return active_; }

  void stopRendering() { setRendering(false); }
  void startRendering() { setRendering(true); }
  bool rendering() const { return rendering_; }
  void setTouchInput(bool on);
  bool touchInput() const { return touchInput_; }

  Notifier<bool> renderingChanged;
  Notifier<bool> touchInputChanged;

 private:
  void setRendering(bool on);
  bool active_ = true;
  bool rendering_ = true;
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
