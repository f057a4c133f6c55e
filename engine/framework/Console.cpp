/*
 * Keeps named commands and runs typed lines against them. A line is trimmed, checked against the
 * on/off switches, split at the first blank and looked up by name. Commands of dead owners stay in
 * the map until a line names them or they are replaced or removed, so lookups check the owner's
 * life too.
 */
#include "engine/framework/Console.h"

#include "engine/core/Log.h"
#include "engine/core/Settings.h"

namespace engine {
namespace {

std::string_view trim(std::string_view s) {
  const char* ws = " \t\r\n";
  const size_t b = s.find_first_not_of(ws);
  if (b == std::string_view::npos) return {};
  const size_t e = s.find_last_not_of(ws);
  return s.substr(b, e - b + 1);
}

}  // namespace

bool Console::allowed() const {
  return !settings_ || settings_->getBool("console", true);
}

void Console::registerCommand(std::string_view name, Command fn, LifeWatch owner,
                              const void* ownerId) {
  // A fresh entry instead of a change to the old one, so a command that replaces itself while
  // running keeps its own function intact.
  auto e = std::make_shared<Entry>();
  e->fn = std::move(fn);
  e->owner = owner;
  e->ownerId = ownerId;
  commands_.insert_or_assign(std::string(name), std::move(e));
}

void Console::removeCommand(std::string_view name) {
  auto it = commands_.find(name);
  if (it != commands_.end()) commands_.erase(it);
}

void Console::removeCommandsOf(const void* ownerId) {
  // Commands registered without an id hold null, so passing null removes all of those.
  std::erase_if(commands_, [ownerId](const auto& kv) { return kv.second->ownerId == ownerId; });
}

bool Console::hasCommand(std::string_view name) const {
  auto it = commands_.find(name);
  return it != commands_.end() && it->second->owner.alive();
}

bool Console::execute(std::string_view rawLine) {
  const std::string_view line = trim(rawLine);
  if (line.empty()) return false;
  if (!enabled()) {
    log("console: off, line ignored: ", line);
    return false;
  }
  const size_t sp = line.find_first_of(" \t");
  const std::string_view name = line.substr(0, sp);
  // "give gold 5" runs `give` with "gold 5"; a lone name gets an empty argument.
  const std::string arg(sp == std::string_view::npos ? std::string_view{} : trim(line.substr(sp)));
  auto it = commands_.find(name);
  // A dead owner's command must not run, as its function may still point at the owner.
  if (it != commands_.end() && !it->second->owner.alive()) {
    commands_.erase(it);
    it = commands_.end();
  }
  if (it == commands_.end()) {
    log("console: unknown command '", name, "'");
    return false;
  }
  // Keep the entry alive while it runs: the command may replace or remove itself.
  std::shared_ptr<Entry> e = it->second;
  e->fn(arg);
  return true;
}

}  // namespace engine
