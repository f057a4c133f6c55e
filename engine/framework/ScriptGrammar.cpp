/*
 * Turns script text into a list of actions ordered by frame, using a table of parsers keyed by the
 * second word of each line. The parse loop cuts the text into lines, checks the frame number,
 * looks up the kind and lets its parser fill in the action's function. The first bad line ends the
 * parse, and the result then carries an error and no actions.
 */
#include "engine/framework/ScriptGrammar.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace engine {

// Succeeds when strtod stops exactly at the end: "12x" stops after 2 characters of 3 and fails.
// The empty check is needed because strtod would stop at the end of "" too. Spellings such as
// "inf" convert but fail isfinite. `out` may be overwritten even when the answer is false.
bool parseScriptNumber(const std::string& s, double& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return end == s.c_str() + s.size() && std::isfinite(out);
}

// Stricter than strtod: from_chars takes no leading space or plus sign. A value too large for 64
// bits gives an error code.
bool parseScriptInt(const std::string& s, int64_t& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

// Registering a keyword again replaces its earlier parser.
void ScriptGrammar::addKind(std::string keyword, Parser parser) {
  kinds_[std::move(keyword)] = std::move(parser);
}

std::vector<std::string> ScriptGrammar::kinds() const {
  std::vector<std::string> out;
  for (const auto& [k, p] : kinds_) out.push_back(k);
  return out;
}

namespace {

std::vector<std::string> splitWords(std::string_view s) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    size_t j = i;
    while (j < s.size() && s[j] != ' ' && s[j] != '\t') ++j;
    if (j > i) out.emplace_back(s.substr(i, j - i));
    i = j;
  }
  return out;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// The text after the first `n` words of `s`.
std::string_view afterWords(std::string_view s, int n) {
  size_t i = 0;
  for (int w = 0; w < n; ++w) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
  }
  // For "10 text  hi" the two words end at index 7; stepping over one space gives " hi", with its
  // second space kept.
  if (i < s.size()) ++i;  // one separating space; further spaces belong to the text
  return i <= s.size() ? s.substr(i) : std::string_view{};
}

}  // namespace

ScriptGrammar::Result ScriptGrammar::parse(std::string_view text) const {
  Result r;
  int lineNo = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(pos, end - pos);
    // On a last line without a newline this passes the end of the text, which ends the loop.
    pos = end + 1;
    ++lineNo;
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    std::string_view line = trim(raw);
    if (line.empty() || line.front() == '#') continue;
    // Drops the actions gathered so far, so a failed result never holds half a script.
    auto fail = [&](std::string msg) {
      r.ok = false;
      r.errorLine = lineNo;
      r.error = std::move(msg);
      r.actions.clear();
      return r;
    };
    const std::vector<std::string> words = splitWords(line);
    int64_t frame = 0;
    if (words.size() < 2) return fail("expected '<frame> <kind> ...'");
    // Rejecting negatives here keeps the later cast to uint64_t from wrapping to a huge frame.
    if (!parseScriptInt(words[0], frame) || frame < 0)
      return fail("'" + words[0] + "' is not a frame number");
    auto it = kinds_.find(words[1]);
    if (it == kinds_.end()) return fail("unknown kind of line '" + words[1] + "'");
    ScriptArgs args;
    args.words.assign(words.begin() + 2, words.end());
    args.rest = std::string(afterWords(line, 2));
    ScriptAction a;
    a.frame = uint64_t(frame);
    a.line = lineNo;
    a.kind = words[1];
    std::string err = it->second(args, a.run);
    if (!err.empty()) return fail(words[1] + ": " + err);
    if (!a.run) return fail(words[1] + ": the parser made no action");
    r.actions.push_back(std::move(a));
  }
  // Script lines may come in any frame order: frames 30, 10, 10 become 10, 10, 30, and the two
  // tens stay in written order.
  std::stable_sort(r.actions.begin(), r.actions.end(),
                   [](const ScriptAction& a, const ScriptAction& b) { return a.frame < b.frame; });
  return r;
}

}  // namespace engine
