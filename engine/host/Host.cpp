#include "engine/host/Host.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/display/TreeDump.h"

namespace engine {

Host::~Host() {
  engine_.reset();
  renderer_.reset();
  closeLogFile();
}

void Host::start(std::unique_ptr<Renderer> renderer, uint64_t seed, int64_t calendarMs,
                 std::string dataDir, std::string settingsPath, bool settingsRequired) {
  renderer_ = std::move(renderer);
  engine_ = std::make_unique<Engine>(*renderer_, seed);
  engine_->calendar().set(calendarMs, 0);
  engine_->setDataDir(std::move(dataDir));
  if (!settingsPath.empty())
    engine_->settings() = Settings::fromFile(settingsPath, settingsRequired);
}

bool Host::loadScript() {
  script_.clear();
  nextAction_ = 0;
  if (options_.script.empty()) return true;
  std::ifstream in(options_.script, std::ios::binary);
  if (!in) {
    log("script: cannot read ", options_.script);
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  ScriptGrammar::Result r = engine_->scriptGrammar().parse(text.str());
  if (!r.ok) {
    log("script: ", options_.script, ":", r.errorLine, ": ", r.error);
    return false;
  }
  script_ = std::move(r.actions);
  return true;
}

void Host::queueScript(uint64_t frame) {
  while (nextAction_ < script_.size() && script_[nextAction_].frame <= frame)
    script_[nextAction_++].run(*engine_);
}

bool Host::pictureDue(uint64_t frame) const {
  for (const auto& [f, path] : options_.screenshots)
    if (f == frame) return true;
  return false;
}

uint64_t Host::lastBusyFrame() const {
  uint64_t last = 0;
  for (const auto& a : script_) last = std::max(last, a.frame);
  for (const auto& [f, p] : options_.screenshots) last = std::max(last, f);
  for (const auto& [f, p] : options_.dumps) last = std::max(last, f);
  return last;
}

nlohmann::json Host::dump(Engine& engine, uint64_t frame) {
  nlohmann::json j = nlohmann::json::object();
  j["frame"] = frame;
  j["clockFrame"] = engine.clock().frame();
  j["stage"] = engine.currentState() ? dumpTree(*engine.currentState()) : nlohmann::json();
  j["nativeLayer"] = dumpTree(engine.nativeLayer());
  return j;
}

void Host::writeOutputs(uint64_t frame) {
  for (const auto& [f, path] : options_.screenshots)
    if (f == frame && renderer_->saveScreenshot(path))
      log("screenshot: frame ", frame, " -> ", path);
  for (const auto& [f, path] : options_.dumps) {
    if (f != frame) continue;
    std::ofstream out(path, std::ios::binary);
    if (!out) {
      log("dump: cannot write ", path);
      continue;
    }
    out << dump(*engine_, frame).dump(2) << "\n";
    log("dump: frame ", frame, " -> ", path);
  }
}

}  // namespace engine
