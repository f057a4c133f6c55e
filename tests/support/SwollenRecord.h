#pragma once
// A saved record's stored text swollen far past anything the game makes: `entries` entries in
// `unlocked_skins` whose keys ("x0", "x1", ...) name no skin, with three skins of the catalogue
// among them ("ruca" at 10, "beans" at 30000, "zohbel" last), and one item. Shared by the test
// that loads and saves it and the benchmark that times that.
#include <string>

inline std::string swollenRecordText(int entries) {
  std::string text = R"({"goldEarned": 9, "unlocked_skins": {)";
  for (int i = 0; i < entries; ++i) {
    const char* skin = i == 10 ? "ruca" : i == 30000 ? "beans" : i == entries - 1 ? "zohbel" : "";
    text += (i ? ",\"" : "\"") + (*skin ? std::string(skin) : "x" + std::to_string(i)) + "\":{}";
  }
  return text + R"(}, "unlocked_items": {"bunnstard": {"quantity": 2}}})";
}
