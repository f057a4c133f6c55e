#pragma once
// OrderedJson: reads JSON text into nlohmann::ordered_json, keys in their order, in time that
// grows with the text's length alone.
//
// ordered_json's own parser looks each new key up among all the keys its object already has,
// so an object of n keys costs about n * n / 2 comparisons: a stored map of 50,000 entries
// took seconds. This reader gives an object with more than a few keys a hash index while it
// is being read. A key met twice keeps its first place and its last value, as ordered_json's
// own parser does. Text that is not valid JSON (strict: one value, nothing after it, strings
// of valid UTF-8) gives a discarded value; nothing throws.
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

nlohmann::ordered_json parseOrderedJson(std::string_view text);

}  // namespace engine
