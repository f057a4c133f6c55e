#pragma once
// Settings: the player's and the developer's settings, one JSON object in a file. Each key is
// read with its default at the place that uses it (docs/settings.md lists them all); a key
// that is missing takes its default, a value of the wrong type takes its default with a log
// line, and a file that does not parse is reported and all defaults are used. Keys that no code
// asked for are reported by reportUnknownKeys(). Values are never logged, since some settings
// are service keys.
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Settings {
 public:
  Settings();
  ~Settings();
  Settings(const Settings& other);
  Settings& operator=(const Settings& other);
  Settings(Settings&&) noexcept;
  Settings& operator=(Settings&&) noexcept;

  // The largest settings file read; a larger one, or one that is not a regular file, is all
  // defaults with a log line.
  static constexpr size_t kMaxFileBytes = 1u << 20;

  // Loads `path`. A missing file is all defaults (no log line unless `required`).
  static Settings fromFile(const std::string& path, bool required = false);
  // Parses `text`; `origin` names it in log lines.
  static Settings fromText(std::string_view text, std::string_view origin);

  std::string getString(std::string_view key, std::string_view fallback) const;
  bool getBool(std::string_view key, bool fallback) const;
  double getNumber(std::string_view key, double fallback) const;
  int getInt(std::string_view key, int fallback) const;
  bool has(std::string_view key) const;

  // Overrides a value (the hosts' command line and the tests use this).
  void set(std::string_view key, bool value);
  void set(std::string_view key, double value);
  void set(std::string_view key, int value);
  void set(std::string_view key, std::string_view value);
  void set(std::string_view key, const char* value) { set(key, std::string_view(value)); }

  // Logs "settings: unknown key '<key>'" for every key no getter asked for; returns how many.
  size_t reportUnknownKeys() const;

 private:
  enum class Want { Text, Flag, Number };
  const nlohmann::json* lookup(std::string_view key, Want want) const;
  std::unique_ptr<nlohmann::json> values_;  // always an object
  mutable std::set<std::string, std::less<>> asked_;
};

}  // namespace engine
