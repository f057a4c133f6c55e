#pragma once
// Console: the developer console. Named commands that take one text argument (everything typed
// after the name, spaces included, trimmed at both ends). Lines come from the window host's
// console overlay and from the headless script; the game registers debugging commands.
//
// Promises:
// - Registering a name again replaces the command (the last registration holds).
// - A command is tied to its registrant's life (a LifeWatch; automatic for engine::Object
//   owners): once the owner is gone the command is removed, and a line naming it is logged as
//   "console: unknown command '<name>'", like any other unknown name.
// - The setting `console` (default true) can switch the console off for good; otherwise a state
//   turns it on with setEnabled(true). Lines that arrive while it is off are logged and dropped.
// - Commands run synchronously, in execute(); a command may register or remove commands.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Events.h"
#include "engine/core/Lifetime.h"

namespace engine {

class Settings;

class Console {
 public:
  using Command = std::function<void(const std::string& arg)>;

  // `settings` (observed) holds `console` (default true), read at every line; none: allowed.
  explicit Console(const Settings* settings = nullptr) : settings_(settings) {}
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // Adds or replaces `name`. `owner` ties the command to a life; `ownerId` lets
  // removeCommandsOf() find it.
  void registerCommand(std::string_view name, Command fn, LifeWatch owner = {},
                       const void* ownerId = nullptr);
  template <class C>
  void registerCommand(std::string_view name, C* owner, void (C::*fn)(const std::string&)) {
    registerCommand(
        name, [owner, fn](const std::string& a) { (owner->*fn)(a); }, watchOf(owner), owner);
  }
  template <class C>
  void registerCommand(std::string_view name, C* owner, void (C::*fn)()) {
    registerCommand(
        name, [owner, fn](const std::string&) { (owner->*fn)(); }, watchOf(owner), owner);
  }
  void removeCommand(std::string_view name);
  void removeCommandsOf(const void* ownerId);
  // A live command of that name exists.
  bool hasCommand(std::string_view name) const;

  // Runs one typed line: "<name> <argument>". Answers whether a command ran.
  bool execute(std::string_view line);

  // Switched on by the state that wants it (the play state). Off by default.
  void setEnabled(bool on) { enabled_ = on; }
  bool enabled() const { return enabled_ && allowed(); }
  // False when the setting `console` switched the console off.
  bool allowed() const;
  // The overlay's width in stage pixels (the play state makes it as wide as the screen).
  void setWidth(double w) { width_ = w; }
  double width() const { return width_; }

 private:
  struct Entry {
    Command fn;
    LifeWatch owner;
    const void* ownerId = nullptr;
  };
  std::map<std::string, std::shared_ptr<Entry>, std::less<>> commands_;
  const Settings* settings_;
  bool enabled_ = false;
  double width_ = 0;
};

}  // namespace engine
