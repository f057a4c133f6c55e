#pragma once
// Engine: runs the game one frame at a time, at 60 frames a second, on one thread. It owns the
// clock, the timer service, the one random source, the settings, the font library, the
// calendar, the trash (deferred destruction) and the current state; it observes a renderer.
// Hosts (engine/host) drive it: they queue input and call runFrame().
//
// One frame (runFrame), in this order:
//   0. A state made current since the last frame becomes current: the old one hears
//      destroy() and leaves the stage, the new one joins the stage and runs initialize().
//   1. Queued input in arrival order: touches, lifecycle events ("activate", "deactivate",
//      "exiting", sent on the engine), console lines and typed text (notifiers), and the
//      callbacks services post() for later frames.
//   2. Timers due at the frame's time.
//   3. If playing: the state's update(). Its base part (State::update) is the scene's frame:
//      pools take back their killed objects, game objects update, the scene's physics world
//      steps when a step is due (contact callbacks, views moved to their bodies), the scene's
//      main skeleton clock advances (StateObjects.h).
//   4. Every FrameSystem advances one frame (tweens, sounds), then the current state's particle
//      clock; playing or not.
//   5. "enterFrame" to the engine's own hearers and to every display object on the stage that
//      listens (datum: the frame's length in seconds); then, while not playing, the current
//      state's overlay skeleton clock advances by one frame's time.
//   6. If playing: the state's postUpdate().
//   7. The trash is emptied; then, when asked, the stage is drawn. The clock moves on a frame.
// While rendering is stopped (the app in the background), only step 1 runs: lifecycle events
// and service answers still arrive, the clock stands still.
//
// The services it owns have their own headers; a caller includes the header of each service it
// uses (Timers.h for timers(), Tween.h for tweens(), ...).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Events.h"
#include "engine/core/SimClock.h"
#include "engine/render/StageSize.h"

namespace engine {

class Calendar;
class Console;
class DisplayObject;
class DisplayObjectContainer;
class FontLibrary;
class FrameSystem;
class Object;
class Random;
class Renderer;
class ScriptGrammar;
class Settings;
class SoundManager;
class State;
class TimerService;
class TouchProcessor;
class Trash;
class TweenManager;
enum class TouchPhase;

namespace app_events {
inline constexpr const char* kActivate = "activate";
inline constexpr const char* kDeactivate = "deactivate";
inline constexpr const char* kExiting = "exiting";
}  // namespace app_events

enum class Lifecycle { Activate, Deactivate, Exiting };

class EventTrace;

// The built-in font every engine has (see makeDebugFont), for debug text and the console.
inline constexpr const char* kDebugFont = "debug";

class Engine : public EventDispatcher {
 public:
  explicit Engine(Renderer& renderer, uint64_t seed = 1);
  ~Engine() override;

  SimClock& clock() { return clock_; }
  TimerService& timers() { return *timers_; }
  Random& random() { return *random_; }
  Settings& settings() { return *settings_; }
  FontLibrary& fonts() { return *fonts_; }
  Calendar& calendar() { return *calendar_; }
  // The tweens (a frame system: step 4, also while held).
  TweenManager& tweens() { return *tweens_; }
  // The sounds (a frame system: step 4). Silent until the host gives it an audio output.
  SoundManager& sounds() { return *sounds_; }
  // The developer console; it hears the console lines of step 1.
  Console& console() { return *console_; }
  Renderer& renderer() { return *renderer_; }
  TouchProcessor& touches() { return *touches_; }
  ScriptGrammar& scriptGrammar() { return *grammar_; }
  // The event trace of the current state (writes nothing until the host gives it a sink).
  EventTrace& eventTrace() { return *trace_; }
  // The time in ms at the current frame (frame x 1000 / 60).
  double timeMs() const { return clock_.timeMs(); }
  // The calendar's time now, Unix ms.
  int64_t calendarNowMs() const;

  // --- The current state.
  // Makes `state` current at the start of the next frame (a later call before then wins).
  void makeCurrent(std::unique_ptr<State> state);
  State* currentState() const { return state_.get(); }
  // The stage's colour while no state is current (0xRRGGBB); a state draws its own.
  uint32_t stageColor = 0x000000;
  // A layer above the state (the native layer: splash, service windows); always on the stage,
  // drawn over the state and hit first.
  DisplayObjectContainer& nativeLayer() { return *nativeLayer_; }

  // --- The playing flag (steps 3 and 6 run only while set). Set at start.
  bool playing() const { return playing_; }
  void setPlaying(bool on) { playing_ = on; }

  // --- Rendering stopped: only step 1 runs.
  void stopRendering() { rendering_ = false; }
  void startRendering() { rendering_ = true; }
  bool rendering() const { return rendering_; }

  // --- Step 1 input, delivered at the next frame's step 1, in the order queued.
  void queueTouch(int id, TouchPhase phase, float stageX, float stageY);
  void queueLifecycle(Lifecycle e);
  void queueConsoleLine(std::string line);
  void queueTextInput(std::string text);
  // A service's answer: runs at step 1 of the next frame (never inside the call). Posting from
  // a posted callback runs it a frame later.
  void post(std::function<void()> fn, LifeWatch owner = {});
  // Console lines and typed text as they are delivered (the console connects here).
  Notifier<std::string>& consoleLines() { return consoleLines_; }
  Notifier<std::string>& textInput() { return textInput_; }

  // --- Step 4 systems (observed, not owned; remove before destroying one).
  void addFrameSystem(FrameSystem* s);
  void removeFrameSystem(FrameSystem* s);

  // Hands an object to the trash: destroyed at the end of this frame.
  void discard(std::unique_ptr<Object> o);
  Trash& trash() { return *trash_; }

  // Runs one frame; draws it when `render` is set (and rendering is not stopped).
  void runFrame(bool render);
  // Draws the stage now (and presents it on a window renderer when `present`).
  void render(bool present = true);
  // Draws the stage as render() does, with `r` instead of the engine's renderer (the textures
  // stay the engine renderer's): a recording renderer gets the very batches of this frame.
  void drawStage(Renderer& r);

  // The screen the stage is shown on: the window's drawable size, or --screen headless.
  void setScreenSize(int width, int height);
  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }
  // The folder for the player's data (saves), set by the host.
  const std::string& dataDir() const { return dataDir_; }
  void setDataDir(std::string d) { dataDir_ = std::move(d); }

  // Set when an "exit" was asked (script line or window close); the host stops after the frame.
  bool exitRequested() const { return exitRequested_; }
  void requestExit() { exitRequested_ = true; }

  // Batches drawn in the last rendered frame.
  int lastFrameBatches() const;

 private:
  void switchState();
  struct Posted {
    std::function<void()> fn;
    LifeWatch owner;
  };
  void deliverInput(std::vector<Posted>& now);
  void dispatchLifecycle(Lifecycle e);
  void sendFrameEvents();

  Renderer* renderer_;
  SimClock clock_;
  std::unique_ptr<TimerService> timers_;
  std::unique_ptr<Random> random_;
  std::unique_ptr<Settings> settings_;
  std::unique_ptr<FontLibrary> fonts_;
  std::unique_ptr<Calendar> calendar_;
  std::unique_ptr<TweenManager> tweens_;
  std::unique_ptr<SoundManager> sounds_;
  std::unique_ptr<Console> console_;
  std::unique_ptr<TouchProcessor> touches_;
  std::unique_ptr<ScriptGrammar> grammar_;
  std::unique_ptr<Trash> trash_;
  std::unique_ptr<EventTrace> trace_;
  std::unique_ptr<State> state_;
  std::unique_ptr<State> pending_;
  bool hasPending_ = false;
  std::unique_ptr<DisplayObjectContainer> nativeLayer_;
  std::vector<Posted> input_;
  std::vector<FrameSystem*> frameSystems_;
  Notifier<std::string> consoleLines_, textInput_;
  std::vector<DisplayObject*> frameHearers_;
  bool playing_ = true;
  bool rendering_ = true;
  bool exitRequested_ = false;
  int screenWidth_ = kStageWidth, screenHeight_ = kStageHeight;
  std::string dataDir_;
};

}  // namespace engine
