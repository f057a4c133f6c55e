/*
 * Sends each line to stderr while that is on, to the log file while one is open, and to each live
 * LogCapture. The shared state sits in function-local statics, so it exists at first use, even
 * when something logs during static initialisation.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {
std::vector<LogCapture*>& captures() {
  static std::vector<LogCapture*> list;
  return list;
}
FILE*& logFile() {
  static FILE* file = nullptr;
  return file;
}
bool& toStderr() {
  static bool on = true;
  return on;
}
}  // namespace

void logLine(std::string_view line) {
  if (toStderr()) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
  }
  if (FILE* f = logFile()) {
    std::fwrite(line.data(), 1, line.size(), f);
    std::fputc('\n', f);
    // Flushed per line, so lines do not sit in stdio's buffer when the process crashes.
    std::fflush(f);
  }
  for (LogCapture* c : captures()) c->lines_.emplace_back(line);
}

bool openLogFile(const std::string& path) {
  closeLogFile();
  logFile() = std::fopen(path.c_str(), "a");
  if (!logFile()) {
    // logFile() is null here, so this line can reach only stderr and the captures.
    log("log: cannot open log file ", path);
    return false;
  }
  return true;
}

void closeLogFile() {
  if (logFile()) std::fclose(logFile());
  logFile() = nullptr;
}

void setLogToStderr(bool on) {
  toStderr() = on;
}

LogCapture::LogCapture() {
  captures().push_back(this);
}
LogCapture::~LogCapture() {
  auto& list = captures();
  // Removed by value, not popped, so captures may end in any order.
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

bool LogCapture::contains(std::string_view fragment) const {
  return count(fragment) > 0;
}

// Counts lines, not occurrences: a line holding the fragment twice adds 1.
size_t LogCapture::count(std::string_view fragment) const {
  return std::count_if(lines_.begin(), lines_.end(),
                       [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
}

std::string redact(std::string_view secret) {
  return "<redacted:" + std::to_string(secret.size()) + " chars>";
}

}  // namespace engine
