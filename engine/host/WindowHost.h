#pragma once
// WindowHost: the game in a resizable SDL window, paced at 60 frames a second whatever the
// display's refresh rate (a late frame is not made up for). The stage is fitted to the
// window's drawable by the viewport rule, again on every resize.
//
// Input: the left mouse button and one finger are touches (mouse id 0, finger id 1); SDL's
// synthetic mouse-from-touch and touch-from-mouse events are off, so a finger never arrives
// twice. The mouse is captured while pressed; a mouse moving unpressed hovers. Focus gained
// and lost become "activate" and "deactivate" (open touches end where they were); closing the
// window sends "exiting" (at the next frame's input step) and run() returns after that frame
// with 0.
//
// Keys: the developer console's first (see ConsoleInput.h); other typed text goes to the game
// (Engine::queueTextInput). Sound goes to the audio device through SDL_mixer; when none opens,
// sounds play silently on the same timing. --script, --screenshot and --dump-tree work as
// headless, counted in frames.
#include <SDL.h>

#include <memory>

#include "engine/host/ConsoleInput.h"
#include "engine/host/FramePacing.h"
#include "engine/host/Host.h"
#include "engine/render/Geometry.h"

namespace engine {

class MixerDeviceOutput;

class WindowHost : public Host {
 public:
  explicit WindowHost(HostOptions options);
  ~WindowHost() override;
  int run() override;

 private:
  void handle(const SDL_Event& e);
  void updateViewport();
  void choosePacing();
  // Waits for the next 60 Hz tick `next` (performance-counter units) as the pacing asks.
  void waitForTick(uint64_t& next, uint64_t frameStart);
  Point toStage(float windowX, float windowY) const;
  SDL_Window* window_ = nullptr;
  bool mouseDown_ = false;
  bool fingerDown_ = false;
  SDL_FingerID finger_ = 0;
  Point lastFinger_;
  bool quit_ = false;
  FramePacing pacing_ = FramePacing::Timer;
  bool pacingChosen_ = false;
  std::unique_ptr<MixerDeviceOutput> audio_;
  std::unique_ptr<ConsoleInput> console_;
};

}  // namespace engine
