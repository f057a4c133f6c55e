#include "engine/services/Lifecycle.h"

namespace engine {

void AppLifecycle::activate() {
  active_ = true;
  dispatchEvent(ACTIVATE);
}

void AppLifecycle::deactivate() {
  active_ = false;
  dispatchEvent(DEACTIVATE);
}

void AppLifecycle::exiting() { dispatchEvent(EXITING); }

void AppLifecycle::setRendering(bool on) {
  if (rendering_ == on) return;
  rendering_ = on;
  renderingChanged.fire(on);
}

void AppLifecycle::setTouchInput(bool on) {
  if (touchInput_ == on) return;
  touchInput_ = on;
  touchInputChanged.fire(on);
}

Device::Device(const Settings& settings, ScreenSource screen, std::string applicationDirectory)
    : screen_(std::move(screen)),
      appDir_(std::move(applicationDirectory)),
      platform_(platformFromSettings(settings)),
      tablet_(settings.getBool("tablet", false)) {}

}  // namespace engine
