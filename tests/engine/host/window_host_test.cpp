/*
 * Feeds SDL events to a real window host and checks, in one shared log, the touches and lifecycle
 * events that come out. A state covers the stage with a quad and logs its touches, while listeners
 * on the engine log activate, deactivate and exiting, so the order between the two kinds is
 * checked as well. The events are queued before run(), with a quit as the last.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/display/DisplayEvents.h"
#include "engine/display/Quad.h"
#include "engine/display/Touch.h"
#include "engine/framework/State.h"
#include "engine/host/WindowHost.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace {

// Records every touch on a full-stage quad and the app's lifecycle events.
struct Recording : State {
  std::vector<std::string>* log;
  explicit Recording(std::vector<std::string>* l) : log(l) {}
  void initialize() override {
    auto* q = addChild(std::make_unique<Quad>(float(kStageWidth), float(kStageHeight)));
    q->addEventListener(display_events::kTouch, this, &Recording::onTouch);
  }
  void onTouch(const Event& e) {
    const Touch& t = e.data.record<TouchEvent>()->touch;
    // The cast drops the fraction: a finger at 0.25 of a 1334 wide stage is at 333.5 and is logged
    // as 333.
    log->push_back(std::to_string(t.id) + " " + touchPhaseName(t.phase) + " " +
                   std::to_string(int(t.globalX)) + "," + std::to_string(int(t.globalY)));
  }
};

SDL_Event mouseButton(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  // SDL gives mouse events made from touches an id of their own; 0 marks this as a plain mouse.
  e.button.which = 0;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event mouseMotion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

SDL_Event windowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, unlike the mouse's pixels.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

}  // namespace

// The window host on SDL's dummy video driver, fed with SDL events: mouse and one finger
// become touches, focus becomes activate/deactivate (a pressed mouse ends where it was), and
// closing becomes exiting.
TEST(WindowHost, MouseFingerFocusAndCloseBecomeTouchesAndLifecycleEvents) {
  // Must come before the host is built, since SDL picks its video driver when it starts.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  std::vector<std::string> log;
  HostOptions o;
  o.dataDir = testing::TempDir() + "plink-window-host";
  WindowHost host(o);
  ASSERT_TRUE(host.ok());
  for (const char* ev : {app_events::kActivate, app_events::kDeactivate, app_events::kExiting}) {
    const std::string name = ev;
    host.engine().addListener(ev, ListenerKey::tagged(&log, ev),
                              [&log, name](const Event&) { log.push_back(name); });
  }
  host.engine().makeCurrent(std::make_unique<Recording>(&log));
  std::vector<SDL_Event> events = {
      mouseMotion(10, 10),  // hover
      mouseButton(SDL_MOUSEBUTTONDOWN, 100, 200),
      mouseMotion(150, 200),
      windowEvent(SDL_WINDOWEVENT_FOCUS_LOST),   // the press ends where it was
      mouseButton(SDL_MOUSEBUTTONUP, 160, 200),  // no second end
      windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED),
      finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f),
      finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f),  // a second finger is ignored
      finger(SDL_FINGERUP, 8, 0.1f, 0.1f),
      finger(SDL_FINGERUP, 7, 0.25f, 0.5f),
  };
  // SDL copies the event into its queue, so these locals need not outlive the call.
  for (SDL_Event& e : events) SDL_PushEvent(&e);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_EQ(host.run(), 0);
  // The mouse is touch 0 and the finger becomes touch 1, whatever id SDL gave it. The lost focus
  // ends the press at 150, its last position, so the release at 160 logs nothing.
  EXPECT_EQ(log, (std::vector<std::string>{"0 hover 10,10", "0 began 100,200", "0 moved 150,200",
                                           "0 ended 150,200", "deactivate", "activate",
                                           "1 began 667,375", "1 ended 333,375", "exiting"}));
}
