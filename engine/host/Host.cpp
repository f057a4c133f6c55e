/*
 * Sets the engine up behind a folder lock, then feeds it script actions and collects its
 * screenshots and dumps frame by frame. start() leaves engine_ null whenever it refuses, and ok()
 * reports that. loadScript() has to come before queueScript() and lastBusyFrame(), which read
 * script_. writeOutputs() tallies each success in written_, and allOutputsWritten() compares that
 * tally with what the options asked for.
 */
#include "engine/host/Host.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/TreeDump.h"
#include "engine/framework/Calendar.h"
#include "engine/framework/Console.h"
#include "engine/framework/EventTrace.h"
#include "engine/framework/ScriptGrammar.h"
#include "engine/framework/State.h"
#include "engine/render/Renderer.h"

namespace engine {

Host::~Host() {
  // The engine was built on *renderer_, so it goes first; the log closes last, so that both can
  // still write to it while they shut down.
  engine_.reset();
  renderer_.reset();
  closeLogFile();
}

void Host::start(std::unique_ptr<Renderer> renderer, uint64_t seed, int64_t calendarMs,
                 std::string dataDir, std::string settingsPath, bool settingsRequired) {
  std::string why;
  // Taken before the settings are read and before the engine learns of the folder, so a second
  // copy stops before it uses the player's files.
  if (!lock_.take(dataDir, &why)) {
    log("data folder: ", dataDir, " is in use by another copy of the game (", why,
        "); this copy stops");
    return;
  }
  std::string settingsText;
  bool haveSettings = false;
  if (!settingsPath.empty()) {
    // Read before the engine is made, so that a refused file can return with engine_ still null
    // and ok() false.
    switch (readRegularFile(settingsPath, kMaxSettingsBytes, &settingsText, &why)) {
      case ReadResult::ok:
        haveSettings = true;
        break;
      case ReadResult::missing:
        // A missing file is no failure. It is logged only when the caller marked the path as
        // required; a default path that is absent passes silently.
        if (settingsRequired) log("settings: cannot read ", settingsPath, "; using the defaults");
        break;
      case ReadResult::refused:
        log("settings: cannot use ", settingsPath, " (", why, ")");
        return;
    }
  }
  renderer_ = std::move(renderer);
  engine_ = std::make_unique<Engine>(*renderer_, seed);
  engine_->calendar().set(calendarMs, 0);
  engine_->setDataDir(std::move(dataDir));
  if (haveSettings) engine_->settings() = Settings::fromText(settingsText, settingsPath);
  // Read now, so that a wrong type is reported at start like every other setting's.
  engine_->console().allowed();
  if (!options_.trace.empty()) {
    // Opening empties an earlier trace of the same name. A failure here costs the trace, not the
    // run.
    auto out = std::make_unique<std::ofstream>(options_.trace, std::ios::binary | std::ios::trunc);
    if (*out)
      engine_->eventTrace().setSink(std::move(out));
    else
      log("trace: cannot write ", options_.trace, "; running without a trace");
  }
}

bool Host::loadScript() {
  // Cleared before anything can fail, so a refused script leaves no actions of an earlier one to
  // run.
  script_.clear();
  nextAction_ = 0;
  written_.clear();
  if (options_.script.empty()) return true;
  std::string text, why;
  if (readRegularFile(options_.script, kMaxScriptBytes, &text, &why) != ReadResult::ok) {
    log("script: cannot read ", options_.script, " (", why, ")");
    return false;
  }
  ScriptGrammar::Result r = engine_->scriptGrammar().parse(text);
  if (!r.ok) {
    log("script: ", options_.script, ":", r.errorLine, ": ", r.error);
    return false;
  }
  // Checked before script_ is filled: one line past the limit refuses the whole script.
  for (const ScriptAction& a : r.actions) {
    if (a.frame > HostOptions::kMaxFrame) {
      log("script: ", options_.script, ": frame ", a.frame,
          " is past the last frame a run can have (", HostOptions::kMaxFrame, ")");
      return false;
    }
  }
  script_ = std::move(r.actions);
  return true;
}

void Host::queueScript(uint64_t frame) {
  // Set before the actions run, so that an event one of them dispatches at once is traced under
  // this frame.
  engine_->eventTrace().setFrame(frame);
  // Relies on script_ being in frame order, as it stops at the first later line. With lines at
  // frames 3, 3 and 7, frame 3 runs two and frame 7 the third; nextAction_ remembers the place
  // between calls.
  while (nextAction_ < script_.size() && script_[nextAction_].frame <= frame)
    script_[nextAction_++].run(*engine_);
}

bool Host::pictureDue(uint64_t frame) const {
  for (const auto& [f, path] : options_.screenshots)
    if (f == frame) return true;
  for (const auto& [f, path] : options_.dumps)
    if (f == frame) return true;
  return false;
}

uint64_t Host::lastBusyFrame() const {
  // Stays 0 when nothing is asked for, the same answer as for a single line at frame 0.
  uint64_t last = 0;
  for (const auto& a : script_) last = std::max(last, a.frame);
  for (const auto& [f, p] : options_.screenshots) last = std::max(last, f);
  for (const auto& [f, p] : options_.dumps) last = std::max(last, f);
  return last;
}

nlohmann::json Host::dump(Engine& engine, uint64_t frame, const std::vector<std::string>& only) {
  nlohmann::json j = nlohmann::json::object();
  j["frame"] = frame;
  j["clockFrame"] = engine.clock().frame();
  j["batches"] = engine.lastFrameBatches();
  // With no current state the stage is a JSON null, so the key is still present.
  j["stage"] = engine.currentState() ? dumpTree(*engine.currentState(), only) : nlohmann::json();
  j["nativeLayer"] = dumpTree(engine.nativeLayer(), only);
  return j;
}

bool Host::writeOutputs(uint64_t frame) {
  // A failure is remembered rather than returned at once, so every output due in this frame is
  // tried and logged.
  bool ok = true;
  for (const auto& [f, path] : options_.screenshots) {
    if (f != frame) continue;
    if (renderer_->saveScreenshot(path)) {
      log("screenshot: frame ", frame, " -> ", path);
      // Counted by path, since one path may be asked for at several frames.
      ++written_[path];
    } else {
      log("screenshot: frame ", frame, " was not written to ", path);
      ok = false;
    }
  }
  for (const auto& [f, path] : options_.dumps) {
    if (f != frame) continue;
    std::string why;
    if (writeWholeFile(path, dump(*engine_, frame, options_.dumpOnly).dump(2) + "\n", &why)) {
      log("dump: frame ", frame, " -> ", path);
      ++written_[path];
    } else {
      log("dump: frame ", frame, " was not written to ", path, " (", why, ")");
      ok = false;
    }
  }
  return ok;
}

bool Host::checkOutputsFit(uint64_t frames) const {
  bool ok = true;
  auto check = [&](const char* what, const std::vector<std::pair<uint64_t, std::string>>& list) {
    for (const auto& [f, path] : list) {
      // A run of 10 frames has frames 0 to 9, so an output at 9 fits and one at 10 does not.
      if (f < frames) continue;
      log(what, ": frame ", f, " is after the last frame of the run (", frames - 1, "); ", path,
          " would never be written");
      ok = false;
    }
  };
  check("screenshot", options_.screenshots);
  check("dump", options_.dumps);
  return ok;
}

bool Host::allOutputsWritten(uint64_t lastFrame) const {
  bool ok = true;
  // Counts requests per path over both lists, because a path being written once is not enough. If
  // shot.png is asked for at frames 5 and 50 and the run ends at 20, it has 1 of 2 writes and the
  // answer is false.
  std::map<std::string, int> asked;
  for (const auto* list : {&options_.screenshots, &options_.dumps})
    for (const auto& [f, path] : *list) ++asked[path];
  for (const auto& [path, n] : asked) {
    auto it = written_.find(path);
    if (it != written_.end() && it->second >= n) continue;
    log("output: ", path, " was not written: the run ended at frame ", lastFrame);
    ok = false;
  }
  return ok;
}

}  // namespace engine
