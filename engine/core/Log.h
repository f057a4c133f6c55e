#pragma once
// Log: the game's one log. Every message is one plain line with no level, written to stderr
// and, when a file is opened with openFile(), to that file too. Tests capture the lines with
// LogCapture. Never logs secrets: callers pass identifiers and keys through redact().
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Writes one line (a trailing newline is added; embedded newlines are kept as they are).
void logLine(std::string_view line);

// Concatenates its arguments with operator<< and logs the result as one line.
template <class... Args>
void log(const Args&... args) {
  std::ostringstream out;
  (out << ... << args);
  logLine(out.str());
}

// Sends the log to `path` as well (appends). Returns false, with a log line, when it can't.
bool openLogFile(const std::string& path);
void closeLogFile();
// Stops writing to stderr (tests that expect noisy output can quiet it); capture still works.
void setLogToStderr(bool on);

// Collects every line logged while it lives; captures nest (each sees every line).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }
  // True when some line contains `fragment`.
  bool contains(std::string_view fragment) const;
  size_t count(std::string_view fragment) const;
  void clear() { lines_.clear(); }

 private:
  friend void logLine(std::string_view);
  std::vector<std::string> lines_;
};

// A short stand-in for a secret, safe to log: "<redacted:N chars>".
std::string redact(std::string_view secret);

}  // namespace engine
