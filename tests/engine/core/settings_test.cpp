/*
 * Checks that a settings getter returns the caller's default for a missing or wrongly typed key,
 * that unparsable text is logged and still gives usable settings, and that equal random seeds give
 * equal streams.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Settings.h"

TEST(Settings, DefaultsWrongTypesUnknownKeysAndBrokenFiles) {
  engine::LogCapture cap;
  auto s = engine::Settings::fromText(R"({"platform": 3, "volume": 0.5, "extra": true,
                                          "gameKey": "s3cret"})",
                                      "test");
  EXPECT_EQ(s.getString("platform", "other"), "other");
  EXPECT_TRUE(cap.contains("'platform' has a value of the wrong type"));
  EXPECT_DOUBLE_EQ(s.getNumber("volume", 1.0), 0.5);
  EXPECT_EQ(s.getString("gameKey", ""), "s3cret");
  EXPECT_EQ(s.getInt("missing", 4), 4);
  // Of the keys in the text only 'extra' is counted, and it is the one that no getter above asked
  // for.
  EXPECT_EQ(s.reportUnknownKeys(), 1u);
  EXPECT_TRUE(cap.contains("unknown key 'extra'"));
  // The key's value must not show up in any captured log line.
  for (const auto& l : cap.lines()) EXPECT_EQ(l.find("s3cret"), std::string::npos);

  auto broken = engine::Settings::fromText("{ nope", "broken.json");
  EXPECT_TRUE(cap.contains("broken.json does not parse"));
  EXPECT_TRUE(broken.getBool("console", true));
}

TEST(Random, SeededStreamRepeatsAndStaysInRange) {
  engine::Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 10000; ++i) {
    double x = a.next();
    ASSERT_GE(x, 0.0);
    ASSERT_LT(x, 1.0);
    ASSERT_EQ(x, b.next());
    differs |= (x != c.next());
  }
  EXPECT_TRUE(differs);
}
