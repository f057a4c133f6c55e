#pragma once
// ScriptGrammar: the line grammar of input scripts (docs/script-format.md). A line is
//   <frame> <kind> <arguments...>
// and each kind is parsed by a function registered under its keyword, so later code adds its
// own kinds (addKind). '#' starts a comment line; blank lines are skipped. Parsing the whole
// script happens before the run: a line that does not parse stops it with its line number.
// The built-in kinds (touch, activate, deactivate, exit, console, text, calendar) are
// registered by the engine.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

struct ScriptArgs {
  std::vector<std::string> words;  // the arguments split at spaces
  std::string rest;                // the arguments as written (for free text)
};

struct ScriptAction {
  uint64_t frame = 0;
  int line = 0;
  std::string kind;
  std::function<void(Engine&)> run;
};

class ScriptGrammar {
 public:
  // Parses one line's arguments into `out`; returns an error message, or "" when it parsed.
  using Parser =
      std::function<std::string(const ScriptArgs& args, std::function<void(Engine&)>& out)>;

  void addKind(std::string keyword, Parser parser);
  bool hasKind(std::string_view keyword) const { return kinds_.count(std::string(keyword)) > 0; }
  std::vector<std::string> kinds() const;

  struct Result {
    bool ok = true;
    int errorLine = 0;
    std::string error;
    std::vector<ScriptAction> actions;  // sorted by frame, stable
  };
  Result parse(std::string_view text) const;

 private:
  std::map<std::string, Parser> kinds_;
};

// Number parsing helpers for parsers: false when `s` is not entirely a number.
bool parseScriptNumber(const std::string& s, double& out);
bool parseScriptInt(const std::string& s, int64_t& out);

}  // namespace engine
