/*
 * Drives the game frame by frame and connects the services the engine owns. Touches, lifecycle
 * events, console lines, typed text and posted callbacks do not act when they are queued: each
 * becomes a closure in input_, which runFrame() takes out and delivers in order. A new state waits
 * in the same way in pending_ until switchState() installs it. Replaced states and discarded
 * objects go to trash_, which a running frame empties only after its update and event steps.
 */
#include "engine/framework/Engine.h"

#include <algorithm>

#include "engine/audio/SoundManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Settings.h"
#include "engine/core/Timers.h"
#include "engine/display/DisplayEvents.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Touch.h"
#include "engine/display/Trash.h"
#include "engine/framework/Calendar.h"
#include "engine/framework/Console.h"
#include "engine/framework/EventTrace.h"
#include "engine/framework/FrameSystem.h"
#include "engine/framework/ScriptGrammar.h"
#include "engine/framework/State.h"
#include "engine/render/BitmapFont.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"

namespace engine {
namespace {

// Each handler checks its words while the script line is parsed and leaves a closure in `out` that
// does the work later. The returned string is the error message, and an empty one means success,
// so a bad line is reported before it has any effect.
void registerBuiltinKinds(ScriptGrammar& g) {
  using Fn = std::function<void(Engine&)>;
  g.addKind("touch", [](const ScriptArgs& a, Fn& out) -> std::string {
    if (a.words.size() < 3 || a.words.size() > 4)
      return "expected 'touch began|moved|ended|hover X Y [ID]'";
    TouchPhase phase;
    const std::string& p = a.words[0];
    if (p == "began")
      phase = TouchPhase::Began;
    else if (p == "moved")
      phase = TouchPhase::Moved;
    else if (p == "ended")
      phase = TouchPhase::Ended;
    else if (p == "hover")
      phase = TouchPhase::Hover;
    else
      return "unknown touch phase '" + p + "'";
    double x, y;
    int64_t id = 0;
    if (!parseScriptNumber(a.words[1], x) || !parseScriptNumber(a.words[2], y))
      return "X and Y must be numbers";
    if (a.words.size() == 4 && (!parseScriptInt(a.words[3], id) || id < 0))
      return "ID must be a whole number";
    out = [=](Engine& e) { e.queueTouch(int(id), phase, float(x), float(y)); };
    return "";
  });
  // `g` is captured by reference because this helper is used only during registration. The inner
  // handlers outlive the function, so they hold kw, l and exits by value; kw points at a string
  // literal.
  auto lifecycle = [&g](const char* kw, Lifecycle l, bool exits) {
    g.addKind(kw, [kw, l, exits](const ScriptArgs& a, Fn& out) -> std::string {
      if (!a.words.empty()) return std::string("'") + kw + "' takes no arguments";
      out = [l, exits](Engine& e) {
        // The event is only queued here and is heard when input is next delivered, while the exit
        // flag is set at once.
        e.queueLifecycle(l);
        if (exits) e.requestExit();
      };
      return "";
    });
  };
  lifecycle("activate", Lifecycle::Activate, false);
  lifecycle("deactivate", Lifecycle::Deactivate, false);
  lifecycle("exit", Lifecycle::Exiting, true);
  g.addKind("console", [](const ScriptArgs& a, Fn& out) -> std::string {
    if (a.words.empty()) return "expected a console line";
    std::string line = a.rest;
    out = [line](Engine& e) { e.queueConsoleLine(line); };
    return "";
  });
  g.addKind("text", [](const ScriptArgs& a, Fn& out) -> std::string {
    std::string text = a.rest;
    out = [text](Engine& e) { e.queueTextInput(text); };
    return "";
  });
  g.addKind("calendar", [](const ScriptArgs& a, Fn& out) -> std::string {
    if (a.words.size() != 1) return "expected 'calendar ISO-TIME'";
    auto t = Calendar::parseIso(a.words[0]);
    if (!t) return "'" + a.words[0] + "' is not an ISO time (like 2026-01-01T00:00:00Z)";
    const int64_t ms = *t;
    // The frame is read when the closure runs, not when the line is parsed, so the given time is
    // tied to the frame at which the script line takes effect.
    out = [ms](Engine& e) { e.calendar().set(ms, e.clock().frame()); };
    return "";
  });
}

}  // namespace

// Members are initialised in the order the header declares them, not in the order of this list.
// settings_ must stay declared before console_, whose constructor receives its pointer. Tweens are
// registered before sounds, and step 4 advances them in that order.
Engine::Engine(Renderer& renderer, uint64_t seed)
    : renderer_(&renderer),
      timers_(std::make_unique<TimerService>()),
      random_(std::make_unique<Random>(seed)),
      settings_(std::make_unique<Settings>()),
      fonts_(std::make_unique<FontLibrary>()),
      calendar_(std::make_unique<Calendar>()),
      tweens_(std::make_unique<TweenManager>()),
      sounds_(std::make_unique<SoundManager>()),
      console_(std::make_unique<Console>(settings_.get())),
      touches_(std::make_unique<TouchProcessor>()),
      grammar_(std::make_unique<ScriptGrammar>()),
      trash_(std::make_unique<Trash>()),
      trace_(std::make_unique<EventTrace>()),
      nativeLayer_(std::make_unique<DisplayObjectContainer>()) {
  nativeLayer_->name = "nativeLayer";
  nativeLayer_->setTrash(trash_.get());
  nativeLayer_->setIsStage(true);
  fonts_->add(kDebugFont, makeDebugFont(renderer));
  registerBuiltinKinds(*grammar_);
  addFrameSystem(tweens_.get());
  addFrameSystem(sounds_.get());
  consoleLines_.connect([this](const std::string& line) { console_->execute(line); });
}

Engine::~Engine() {
  // The state and its scene go before the services their objects may hold on to.
  state_.reset();
  pending_.reset();
  trash_->empty();
  // Emptying the trash again afterwards destroys whatever the native layer's teardown put there,
  // while the other services still exist.
  nativeLayer_.reset();
  trash_->empty();
}

// A state replaced before its turn goes to the trash without ever having run initialize(). The
// separate flag is needed because null is a valid request: makeCurrent(nullptr) removes the
// current state and leaves none.
void Engine::makeCurrent(std::unique_ptr<State> state) {
  if (pending_) trash_->add(std::move(pending_));
  pending_ = std::move(state);
  hasPending_ = true;
}

void Engine::switchState() {
  if (!hasPending_) return;
  // The request is cleared before destroy() and initialize() run, so a makeCurrent() made inside
  // either of them is kept for the next switch rather than lost.
  hasPending_ = false;
  std::unique_ptr<State> next = std::move(pending_);
  if (state_) {
    State* old = state_.get();
    // The trace lets go before destroy(), so events the old state dispatches while closing down
    // are not recorded. The new state is observed before initialize(), so its first events are.
    trace_->stateReplaced(*old);
    old->destroy();
    old->setIsStage(false);
    trash_->add(std::move(state_));
  }
  state_ = std::move(next);
  if (!state_) return;
  // The engine pointer, trash and stage membership must be in place before initialize(), which may
  // already use them.
  state_->engine_ = this;
  state_->setTrash(trash_.get());
  state_->setIsStage(true);
  trace_->stateBecameCurrent(*state_);
  state_->initialize();
}

void Engine::queueTouch(int id, TouchPhase phase, float x, float y) {
  input_.push_back({[this, id, phase, x, y] {
                      // The roots are looked up at delivery, so a touch queued before a state
                      // change goes to the new state. The native layer comes first and thus gets
                      // the first chance at the touch.
                      std::vector<DisplayObjectContainer*> roots{nativeLayer_.get(), state_.get()};
                      touches_->process(roots, id, phase, x, y);
                    },
                    {}});
}

void Engine::queueLifecycle(Lifecycle e) {
  input_.push_back({[this, e] { dispatchLifecycle(e); }, {}});
}

void Engine::dispatchLifecycle(Lifecycle e) {
  switch (e) {
    case Lifecycle::Activate:
      dispatchEvent(app_events::kActivate);
      break;
    case Lifecycle::Deactivate:
      // Open touches end where they were: no finger stays down across a focus change.
      touches_->endAll();
      dispatchEvent(app_events::kDeactivate);
      break;
    case Lifecycle::Exiting:
      dispatchEvent(app_events::kExiting);
      break;
  }
}

void Engine::queueConsoleLine(std::string line) {
  input_.push_back({[this, line = std::move(line)] { consoleLines_.fire(line); }, {}});
}

void Engine::queueTextInput(std::string text) {
  input_.push_back({[this, text = std::move(text)] { textInput_.fire(text); }, {}});
}

void Engine::post(std::function<void()> fn, LifeWatch owner) {
  if (fn) input_.push_back({std::move(fn), owner});
}

void Engine::deliverInput(std::vector<Posted>& now) {
  // The owner is checked just before its own callback, so an earlier entry in the same batch can
  // still cancel a later one by ending its owner's life.
  for (Posted& p : now)
    if (p.owner.alive()) p.fn();
}

void Engine::addFrameSystem(FrameSystem* s) {
  // Null and repeated registrations are ignored; a system listed twice would advance two frames'
  // time in one frame.
  if (s && std::find(frameSystems_.begin(), frameSystems_.end(), s) == frameSystems_.end())
    frameSystems_.push_back(s);
}

void Engine::removeFrameSystem(FrameSystem* s) {
  std::erase(frameSystems_, s);
}

void Engine::sendFrameEvents() {
  const EventData dt(SimClock::frameMs() / 1000.0);
  dispatchEvent(display_events::kEnterFrame, dt);
  // The hearers are gathered before the first of them is called, so objects that a hearer adds to
  // the stage wait for the next frame. The engine's own hearers ran earlier, and their changes to
  // the stage do count.
  frameHearers_.clear();
  if (state_) collectListeners(*state_, display_events::kEnterFrame, frameHearers_);
  collectListeners(*nativeLayer_, display_events::kEnterFrame, frameHearers_);
  // Nothing is destroyed before step 7, so the pointers stay valid while they hear.
  for (DisplayObject* o : frameHearers_) o->dispatchEvent(display_events::kEnterFrame, dt);
}

void Engine::runFrame(bool draw) {
  // What was queued before this frame is its input; what is posted from now on (initialize
  // included) waits for the next frame.
  std::vector<Posted> input;
  // Swapping also protects the delivery loop: callbacks that queue more input grow input_, not the
  // vector being walked.
  input.swap(input_);
  // A state made current now counts its timers from this frame's time.
  timers_->setNow(clock_.timeMs());
  // While rendering is stopped a pending state stays pending, and the switch happens in the first
  // frame after startRendering().
  if (rendering_) switchState();
  deliverInput(input);  // 1
  // Leaving here also skips emptying the trash, so objects discarded meanwhile wait for a frame
  // that runs to its end.
  if (!rendering_) return;
  timers_->fireDue(clock_.timeMs());  // 2
  const double dtSeconds = SimClock::frameMs() / 1000.0;
  if (playing_ && state_) state_->update(dtSeconds);               // 3
  // Walking a copy lets a system add or remove others while it advances. The lookup in the live
  // list skips one removed earlier in this step, whose pointer may already be dangling; one added
  // now starts next frame.
  for (FrameSystem* s : std::vector<FrameSystem*>(frameSystems_))  // 4
    if (std::find(frameSystems_.begin(), frameSystems_.end(), s) != frameSystems_.end())
      s->advance(SimClock::frameMs());
  if (state_) state_->advanceParticles(SimClock::frameMs());
  sendFrameEvents();  // 5
  // The overlays shown while the game is held move by one frame's time, whatever the held
  // frames before, so a replay gives the same poses.
  if (!playing_ && state_) state_->advanceOverlays(SimClock::frameMs());
  if (playing_ && state_) state_->postUpdate(dtSeconds);  // 6
  trash_->empty();                                        // 7
  if (draw) render(true);
  clock_.advance();
}

void Engine::render(bool present) {
  drawStage(*renderer_);
  if (present) renderer_->present();
}

void Engine::drawStage(Renderer& r) {
  r.beginFrame(Color::fromRgb(state_ ? state_->backgroundColor : stageColor));
  const RenderState root{&r, r.baseMatrix(), 1, BlendMode::Normal};
  // Nothing of the state draws into the letterbox bars; the native layer covers the whole
  // window (its stage fills the bars with its own colour).
  r.pushClip(r.stageRect());
  if (state_) state_->renderTree(root);
  r.popClip();
  nativeLayer_->renderTree(root);
  r.endFrame();
}

int64_t Engine::calendarNowMs() const {
  return calendar_->nowMs(clock_.frame());
}

void Engine::discard(std::unique_ptr<Object> o) {
  trash_->add(std::move(o));
}

int Engine::lastFrameBatches() const {
  return renderer_->lastFrameBatches();
}

void Engine::setScreenSize(int width, int height) {
  screenWidth_ = width;
  screenHeight_ = height;
}

}  // namespace engine
