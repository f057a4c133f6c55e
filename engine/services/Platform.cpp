/*
 * Turns settings text into values the services can use: a word from a fixed list becomes its
 * index, and the index picks an enum value from a table in the same order. The platform chosen
 * that way then decides which of two suffixed keys supplies an identifier.
 */
#include "engine/services/Platform.h"

#include "engine/core/Log.h"

namespace engine {

int settingChoice(const Settings& settings, std::string_view key,
                  std::initializer_list<std::string_view> options, int fallback) {
  if (!settings.has(key)) return fallback;
  const std::string value = settings.getString(key, "");
  int i = 0;
  for (std::string_view o : options) {
    if (value == o) return i;
    ++i;
  }
  std::string list;
  for (std::string_view o : options) {
    if (!list.empty()) list += ", ";
    list += o;
  }
  // The refused value itself stays out of the log; only the key and the accepted words are named.
  log("settings: key '", key, "' is not one of ", list, "; using its default");
  return fallback;
}

Platform platformFromSettings(const Settings& settings) {
  // Must keep the order of the option list below: "android" is option 2, so it yields kByIndex[2],
  // Platform::Android.
  static constexpr Platform kByIndex[] = {Platform::Other, Platform::IOS, Platform::Android};
  return kByIndex[settingChoice(settings, "platform", {"other", "ios", "android"}, 0)];
}

const char* platformName(Platform p) {
  switch (p) {
    case Platform::IOS:
      return "ios";
    case Platform::Android:
      return "android";
    case Platform::Other:
      break;
  }
  return "other";
}

std::string platformId(const Settings& settings, Platform platform, std::string_view key,
                       std::string_view iosDefault, std::string_view androidDefault) {
  const bool ios = platform == Platform::IOS;
  const std::string iosKey = std::string(key) + "_ios", androidKey = std::string(key) + "_android";
  // Both are read on every platform, so each is a known key and checked for its type.
  std::string iosValue = settings.getString(iosKey, iosDefault);
  std::string androidValue = settings.getString(androidKey, androidDefault);
  return ios ? iosValue : androidValue;
}

}  // namespace engine
