#include <gtest/gtest.h>

#include <string>

#include "engine/core/OrderedJson.h"

using Json = nlohmann::ordered_json;

namespace {

// An object of `n` keys "k0".."k<n-1>", then `extra` (text that goes on inside the object).
std::string manyKeys(int n, const std::string& extra = "") {
  std::string s = "{";
  for (int i = 0; i < n; ++i)
    s += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
  return s + extra + "}";
}

}  // namespace

TEST(OrderedJson, ReadsWhatTheLibrarysOwnParserReadsInTheSameOrder) {
  const std::string cases[] = {
      "{}",
      "[]",
      "null",
      "-12.5e3",
      "18446744073709551615",
      R"({"b": 1, "a": [true, false, null, {"z": "x", "y": {}}], "c": "\u00e9"})",
      R"([[[]], {"a": {"b": {"c": [1, 2, {"d": 3}]}}}, "s"])",
      R"({"a": 1, "b": 2, "a": 3})",                  // a key met twice: first place, last value
      manyKeys(40, ",\"k3\":\"again\",\"k39\":[1]"),  // the same past the hash index's threshold
      manyKeys(15, ",\"k1\":{\"x\":1},\"k15\":2"),    // the key that makes the index
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text.substr(0, 80));
    Json expected = Json::parse(text);
    Json got = engine::parseOrderedJson(text);
    EXPECT_EQ(got, expected);
    EXPECT_EQ(got.dump(), expected.dump()) << "same keys in the same order";
  }
}

TEST(OrderedJson, TextThatIsNotJsonIsDiscarded) {
  const std::string cases[] = {"",         "{",         "{\"a\": 1,}",  "[1, 2",
                               "{} {}",    "{\"a\" 1}", "\"\xff\xfe\"", "nul",
                               "// c\n{}", "[1]]"};
  for (const std::string& text : cases) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(engine::parseOrderedJson(text).is_discarded());
    EXPECT_TRUE(Json::parse(text, nullptr, false).is_discarded()) << "the library agrees";
  }
}
