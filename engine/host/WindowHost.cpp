#include "engine/host/WindowHost.h"

#include <chrono>
#include <filesystem>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/SoundManager.h"
#include "engine/core/Log.h"
#include "engine/display/Touch.h"
#include "engine/host/ViewportRule.h"
#include "engine/render/SdlRenderer.h"

namespace engine {

WindowHost::WindowHost(HostOptions o) : Host(std::move(o)) {
  if (!options_.logFile.empty()) openLogFile(options_.logFile);
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    log("window: SDL video did not start: ", SDL_GetError());
    return;
  }
  window_ =
      SDL_CreateWindow("Plinkplink", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kStageWidth,
                       kStageHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    log("window: could not open a window: ", SDL_GetError());
    return;
  }
  std::unique_ptr<SdlRenderer> r = SdlRenderer::forWindow(window_);
  if (!r) return;
  std::string dataDir = options_.dataDir;
  if (dataDir.empty()) {
    if (char* p = SDL_GetPrefPath("", "plinkplink")) {
      dataDir = p;
      SDL_free(p);
    } else {
      dataDir = ".";
    }
  }
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  const bool required = !options_.settings.empty();
  const std::string settings =
      required ? options_.settings : (std::filesystem::path(dataDir) / "settings.json").string();
  // In a window the seed and the calendar come from the system clock unless given.
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const int64_t nowMs = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
  start(std::move(r), options_.seed.value_or(uint64_t(nowMs)), options_.calendarMs.value_or(nowMs),
        dataDir, settings, required);
  if (!engine_) return;
  updateViewport();
  choosePacing();
  audio_ = MixerDeviceOutput::open();
  if (audio_) engine_->sounds().setOutput(audio_.get());
  console_ = std::make_unique<ConsoleInput>(*engine_);
  SDL_StartTextInput();
}

WindowHost::~WindowHost() {
  if (engine_) engine_->sounds().setOutput(nullptr);
  audio_.reset();
  console_.reset();
  if (window_) SDL_StopTextInput();
  engine_.reset();
  renderer_.reset();
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void WindowHost::choosePacing() {
  auto& r = static_cast<SdlRenderer&>(*renderer_);
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window_);
  const int hz =
      display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0;
  if (!r.vsync() && hz >= 59) r.setVsync(true);
  FramePacing p = engine::choosePacing(r.vsync(), hz);
  // Waiting for a slow (or unknown) refresh would slow the game down.
  if (p == FramePacing::Timer && r.vsync() && !r.setVsync(false)) {
    log("window: the renderer keeps its vsync on a ", hz, " Hz display; frames follow it");
    p = FramePacing::Vsync;
  }
  if (p != pacing_ || !pacingChosen_)
    log("window: frames paced by ", pacingName(p), " (display ", hz, " Hz)");
  pacing_ = p;
  pacingChosen_ = true;
}

void WindowHost::waitForTick(uint64_t& next, uint64_t frameStart) {
  const uint64_t freq = SDL_GetPerformanceFrequency();
  const uint64_t period = freq / SimClock::kFramesPerSecond;
  uint64_t now = SDL_GetPerformanceCounter();
  if (pacing_ == FramePacing::Vsync) {
    // The present waited for the refresh. One that came back at once (a hidden or minimised
    // window) gets the rest of the frame as a sleep, so frames never run away.
    next = now;
    if (now - frameStart < period / 2)
      SDL_Delay(uint32_t((frameStart + period - now) * 1000 / freq));
    return;
  }
  // The next tick; when late, count again from now (no frames are made up for).
  next += period;
  if (now > next + period) next = now;
  while (now < next) {
    const uint64_t leftMs = (next - now) * 1000 / freq;
    if (pacing_ == FramePacing::VsyncAndTimer) {
      // The present after the tick meets the refresh that follows it: sleep, never spin.
      if (leftMs > 0) SDL_Delay(uint32_t(leftMs));
      return;
    }
    if (leftMs > 1) SDL_Delay(uint32_t(leftMs - 1));
    now = SDL_GetPerformanceCounter();
  }
}

void WindowHost::updateViewport() {
  int w = 0, h = 0;
  static_cast<SdlRenderer&>(*renderer_).outputSize(w, h);
  if (w <= 0 || h <= 0) return;
  const Viewport v = viewportFor(w, h);
  if (v == renderer_->viewport() && engine_->screenWidth() == w && engine_->screenHeight() == h)
    return;
  renderer_->setViewport(v);
  engine_->setScreenSize(w, h);
}

Point WindowHost::toStage(float wx, float wy) const {
  // Window coordinates to drawable pixels (they differ on high-density screens), then stage.
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  const Viewport& v = renderer_->viewport();
  const float px = wx * float(v.screenWidth) / float(std::max(1, ww));
  const float py = wy * float(v.screenHeight) / float(std::max(1, wh));
  return screenToStage(v, px, py);
}

void WindowHost::handle(const SDL_Event& e) {
  if (console_ && console_->handle(e)) return;
  switch (e.type) {
    case SDL_QUIT:
      // "exiting" arrives in order with the input before it, at the next frame's first step.
      if (!quit_) engine_->queueLifecycle(Lifecycle::Exiting);
      quit_ = true;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
        engine_->queueLifecycle(Lifecycle::Activate);
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // The engine ends open touches where they were when it delivers the deactivate.
        if (mouseDown_) SDL_CaptureMouse(SDL_FALSE);
        mouseDown_ = fingerDown_ = false;
        engine_->queueLifecycle(Lifecycle::Deactivate);
      }
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) updateViewport();
      if (e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) choosePacing();
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || mouseDown_)
        break;
      mouseDown_ = true;
      SDL_CaptureMouse(SDL_TRUE);
      {
        const Point p = toStage(float(e.button.x), float(e.button.y));
        engine_->queueTouch(0, TouchPhase::Began, p.x, p.y);
      }
      break;
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      const Point p = toStage(float(e.motion.x), float(e.motion.y));
      engine_->queueTouch(0, mouseDown_ ? TouchPhase::Moved : TouchPhase::Hover, p.x, p.y);
      break;
    }
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_)
        break;
      mouseDown_ = false;
      SDL_CaptureMouse(SDL_FALSE);
      {
        const Point p = toStage(float(e.button.x), float(e.button.y));
        engine_->queueTouch(0, TouchPhase::Ended, p.x, p.y);
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const Viewport& v = renderer_->viewport();
      const Point p = screenToStage(v, e.tfinger.x * v.screenWidth, e.tfinger.y * v.screenHeight);
      if (e.type == SDL_FINGERDOWN) {
        if (fingerDown_) break;  // one finger at a time
        fingerDown_ = true;
        finger_ = e.tfinger.fingerId;
        engine_->queueTouch(1, TouchPhase::Began, p.x, p.y);
      } else if (fingerDown_ && e.tfinger.fingerId == finger_) {
        const bool up = e.type == SDL_FINGERUP;
        if (up) fingerDown_ = false;
        engine_->queueTouch(1, up ? TouchPhase::Ended : TouchPhase::Moved, p.x, p.y);
      }
      break;
    }
    case SDL_TEXTINPUT:
      engine_->queueTextInput(e.text.text);
      break;
    case SDL_KEYDOWN:
      // Text fields take a backspace as the character "\b".
      if (e.key.keysym.sym == SDLK_BACKSPACE) engine_->queueTextInput("\b");
      // A paste arrives as typed text, through the same filters; control characters (a "\b"
      // among them would delete) are dropped first.
      if (e.key.keysym.sym == SDLK_v && (e.key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) &&
          SDL_HasClipboardText()) {
        if (char* clip = SDL_GetClipboardText()) {
          std::string text;
          for (const char* c = clip; *c; ++c)
            if (static_cast<unsigned char>(*c) >= 0x20 && *c != 0x7F) text += *c;
          SDL_free(clip);
          if (!text.empty()) engine_->queueTextInput(std::move(text));
        }
      }
      break;
    default:
      break;
  }
}

int WindowHost::run() {
  if (!ok()) return 2;
  if (!loadScript()) return 2;
  uint64_t next = SDL_GetPerformanceCounter();
  for (uint64_t f = 0; !quit_; ++f) {
    const uint64_t frameStart = SDL_GetPerformanceCounter();
    SDL_Event e;
    while (!quit_ && SDL_PollEvent(&e)) handle(e);
    updateViewport();
    queueScript(f);
    engine_->runFrame(false);
    if (engine_->rendering()) {
      engine_->render(false);
      writeOutputs(f);  // before present: the back buffer is only defined until then
      renderer_->present();
    } else {
      writeOutputs(f);
    }
    if (engine_->exitRequested() || quit_) return 0;
    if (options_.frames && f + 1 >= *options_.frames) break;
    waitForTick(next, frameStart);
  }
  engine_->dispatchEvent(app_events::kExiting);
  return 0;
}

}  // namespace engine
