#pragma once
// Platform: which phone platform the desktop build plays (setting `platform`: "other", the
// default, "ios" or "android") and the per-platform identifiers of the services. Where a value
// differs by platform, iOS takes its own and every other platform the Android one, so
// platformId() reads "<key>_ios" on iOS and "<key>_android" everywhere else.
//
// Identifiers and keys come from the settings only; log them through engine::redact().
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/Settings.h"

namespace engine {

enum class Platform { Other, IOS, Android };

// The setting `platform`; an unknown value is logged and taken as Other.
Platform platformFromSettings(const Settings& settings);
// "other", "ios" or "android".
const char* platformName(Platform p);

// The identifier `key` for `platform`: "<key>_ios" on iOS (default `iosDefault`), else
// "<key>_android" (default `androidDefault`). The other platform's key is read too (and a wrong
// type reported), so that every documented key is known on every platform.
std::string platformId(const Settings& settings, Platform platform, std::string_view key,
                       std::string_view iosDefault = "", std::string_view androidDefault = "");

// The index in `options` of the text setting `key`; a missing key gives `fallback`, a value
// that is not one of them is logged and gives `fallback` too.
int settingChoice(const Settings& settings, std::string_view key,
                  std::initializer_list<std::string_view> options, int fallback);

}  // namespace engine
