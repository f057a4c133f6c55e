#pragma once
// Wav: the placeholder tone written for a sound that has no recipe yet, and the test that
// tells such a placeholder from a real sound. A placeholder is a 22050 Hz 16-bit mono WAV: a
// soft sine whose pitch comes from the name, faded in and out, carrying the text
// kPlaceholderMark in a LIST/INFO comment so that every later step can recognise it.
#include <string>
#include <string_view>
#include <vector>

namespace assetc {

inline constexpr std::string_view kPlaceholderMark = "assetc placeholder";

std::vector<char> placeholderWav(std::string_view name, int lengthMs);
// True when the file at `path` is a placeholder made by placeholderWav.
bool isPlaceholderWav(const std::string& path);

}  // namespace assetc
