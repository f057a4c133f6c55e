/*
 * Keeps one JSON object in values_ and answers typed reads from it. fromFile() hands the text it
 * read to fromText(), which returns an empty object, meaning all defaults, unless the text parses
 * as an object. The getters go through lookup(), which notes the key in asked_ and checks the
 * type. reportUnknownKeys() compares the two, so it should run after the getters have.
 */
#include "engine/core/Settings.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace engine {

Settings::Settings() : values_(std::make_unique<nlohmann::json>(nlohmann::json::object())) {}
Settings::~Settings() = default;
Settings::Settings(const Settings& other)
    : values_(std::make_unique<nlohmann::json>(*other.values_)), asked_(other.asked_) {}
Settings& Settings::operator=(const Settings& other) {
  if (this != &other) {
    *values_ = *other.values_;
    asked_ = other.asked_;
  }
  return *this;
}
// Starts from an empty object and swaps, so the moved-from Settings holds an empty object, not a
// null pointer, and can still be read.
Settings::Settings(Settings&& other) noexcept : Settings() {
  std::swap(values_, other.values_);
  std::swap(asked_, other.asked_);
}
Settings& Settings::operator=(Settings&& other) noexcept {
  std::swap(values_, other.values_);
  std::swap(asked_, other.asked_);
  return *this;
}

Settings Settings::fromFile(const std::string& path, bool required) {
  std::string text, why;
  switch (readRegularFile(path, kMaxFileBytes, &text, &why)) {
    case ReadResult::ok:
      return fromText(text, path);
    case ReadResult::missing:
      if (required) log("settings: cannot read ", path, "; using the defaults");
      break;
    case ReadResult::refused:
      log("settings: cannot use ", path, " (", why, "); using the defaults");
      break;
  }
  return Settings{};
}

Settings Settings::fromText(std::string_view text, std::string_view origin) {
  Settings s;
  nlohmann::json parsed = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false,
                                                /*ignore_comments=*/true);
  if (parsed.is_discarded()) {
    log("settings: ", origin, " does not parse as JSON; using the defaults");
    return s;
  }
  if (!parsed.is_object()) {
    log("settings: ", origin, " is not a JSON object; using the defaults");
    return s;
  }
  *s.values_ = std::move(parsed);
  return s;
}

const nlohmann::json* Settings::lookup(std::string_view key, Want want) const {
  // Noted before the search, so a key counts as known even when it is absent or has the wrong
  // type.
  asked_.emplace(key);
  auto it = values_->find(key);
  if (it == values_->end()) return nullptr;
  // No conversion between kinds: a 1 in the file is not a flag, and "5" is not a number. Integers
  // and fractions both count as numbers.
  const bool ok = want == Want::Number ? it->is_number()
                  : want == Want::Flag ? it->is_boolean()
                                       : it->is_string();
  if (!ok) {
    log("settings: key '", key, "' has a value of the wrong type; using its default");
    return nullptr;
  }
  return &*it;
}

std::string Settings::getString(std::string_view key, std::string_view fallback) const {
  const auto* v = lookup(key, Want::Text);
  return v ? v->get<std::string>() : std::string(fallback);
}

bool Settings::getBool(std::string_view key, bool fallback) const {
  const auto* v = lookup(key, Want::Flag);
  return v ? v->get<bool>() : fallback;
}

double Settings::getNumber(std::string_view key, double fallback) const {
  const auto* v = lookup(key, Want::Number);
  if (!v) return fallback;
  const double d = v->get<double>();
  if (!std::isfinite(d)) return fallback;
  return d;
}

int Settings::getInt(std::string_view key, int fallback) const {
  const auto* v = lookup(key, Want::Number);
  if (!v) return fallback;
  const double d = v->get<double>();
  // Checked before the cast, because converting a double that does not fit an int is undefined
  // behaviour. NaN needs isfinite(), as both comparisons are false for it.
  if (!std::isfinite(d) || d < -2147483648.0 || d > 2147483647.0) {
    log("settings: key '", key, "' is out of range; using its default");
    return fallback;
  }
  // Drops the fraction toward zero: 2.9 gives 2 and -2.9 gives -2.
  return static_cast<int>(d);
}

// Does not note the key in asked_, so a key tested only with has() is still reported as unknown.
bool Settings::has(std::string_view key) const {
  return values_->contains(key);
}

// Replaces the value whatever its type was, so later reads must use the getter that matches the
// new type.
void Settings::set(std::string_view key, bool value) {
  (*values_)[std::string(key)] = value;
}
void Settings::set(std::string_view key, double value) {
  (*values_)[std::string(key)] = value;
}
void Settings::set(std::string_view key, int value) {
  (*values_)[std::string(key)] = value;
}
void Settings::set(std::string_view key, std::string_view value) {
  (*values_)[std::string(key)] = std::string(value);
}

size_t Settings::reportUnknownKeys() const {
  size_t n = 0;
  for (auto it = values_->begin(); it != values_->end(); ++it) {
    if (asked_.count(it.key())) continue;
    log("settings: unknown key '", it.key(), "'");
    ++n;
  }
  return n;
}

}  // namespace engine
