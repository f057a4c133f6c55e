/*
 * Passes rendering control to the engine and keeps one touch flag applied to the native layer and
 * the current state. While touch is off, a frame listener reapplies the flag; turning it on
 * removes that listener. Device reads its settings once, at construction.
 */
#include "engine/services/Lifecycle.h"

#include "engine/display/DisplayEvents.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/framework/Engine.h"
#include "engine/framework/State.h"

namespace engine {

AppLifecycle::~AppLifecycle() {
  // The listener captures this object, so it has to go first; the engine must therefore outlive
  // it.
  engine_.removeListener(display_events::kEnterFrame, ListenerKey::tagged(this, "touchInput"));
}

void AppLifecycle::stopRendering() {
  engine_.stopRendering();
}
void AppLifecycle::startRendering() {
  engine_.startRendering();
}
bool AppLifecycle::rendering() const {
  return engine_.rendering();
}

void AppLifecycle::setTouchInput(bool on) {
  touchInput_ = on;
  // Both directions apply at once, so turning input on restores the flags before the listener
  // goes.
  applyTouchInput();
  if (!on) {
    // A state made current while input is off must not take touches either.
    engine_.addListener(display_events::kEnterFrame, ListenerKey::tagged(this, "touchInput"),
                        [this](const Event&) { applyTouchInput(); });
  } else {
    engine_.removeListener(display_events::kEnterFrame, ListenerKey::tagged(this, "touchInput"));
  }
}

void AppLifecycle::applyTouchInput() {
  engine_.nativeLayer().touchable = touchInput_;
  if (State* s = engine_.currentState()) s->touchable = touchInput_;
}

Device::Device(const Settings& settings, ScreenSource screen, std::string applicationDirectory)
    : screen_(std::move(screen)),
      appDir_(std::move(applicationDirectory)),
      platform_(platformFromSettings(settings)),
      tablet_(settings.getBool("tablet", false)) {}

}  // namespace engine
