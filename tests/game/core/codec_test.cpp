/*
 * Checks how a SaveGame becomes JSON text and comes back. One heavily changed record feeds the
 * layout test, which fixes key names and their order, and the round-trip test, which compares
 * values and map order after decoding. A table of damaged texts then shows what decode does with
 * each: which fields fall back to defaults, which map entries are dropped, and the single log line
 * expected, if any. A LogCapture has to exist before decode runs, or its lines would be missed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/configs/Unlockables.h"
#include "game/core/SaveGameCodec.h"
#include "support/GameFakes.h"

using Json = nlohmann::ordered_json;
using U = Unlockables;

namespace {

// Returns the keys in stored order, which ordered_json keeps as inserted, so comparing the result
// checks order as well as names.
std::vector<std::string> keysOf(const Json& j) {
  std::vector<std::string> out;
  for (auto it = j.begin(); it != j.end(); ++it) out.push_back(it.key());
  return out;
}

// Equal key lists come first: the ASSERT leaves this helper on a mismatch, so the loop looks up in
// b only keys that b holds. Entries are then compared by value.
template <class T>
void expectSameMap(const RecordMap<T>& a, const RecordMap<T>& b, const char* name) {
  ASSERT_EQ(a.keys(), b.keys()) << name;
  for (const auto& [key, entry] : a) EXPECT_TRUE(*entry == *b.get(key)) << name << "." << key;
}

// A record that has been through everything: all levels, the store, and a player's changes,
// with some maps in an order no sort would give.
SaveGame livedInRecord() {
  // The seams must be in place before the unlock calls, which fill the record that seams.save()
  // refers to.
  GameSeams seams;
  for (int lvl = 1; lvl <= 50; ++lvl) Unlockables::unlockElement(lvl);
  Unlockables::initializeStoreContent();
  SaveGame& s = seams.save();
  // get hands back a handle to the entry inside the map, so the setters below change the record
  // itself and no write-back is needed.
  auto gubby = s.unlocked_bunntails.get("gubby");
  gubby->charName("Sir Crumbs");
  gubby->equippedSkin(U::SKIN_BUNNTAIL_RUCA);
  gubby->iconName("elements_icon_bunntail_ruca");
  gubby->equippedSword("bunnstard");
  s.unlocked_items.get("basicShield_purrpaw")->quantity(3);
  // This order is neither ascending nor descending, so a map that sorted its keys on the way
  // through JSON would fail the round trip.
  for (const char* skin : {"zohbel", "almonds", "ruca", "beans"})
    s.unlocked_skins.addIfAbsent(skin, *U::findSkin(skin));
  s.timeSinceLastReward = 4102444800;  // 2100-01-01, past any 32-bit second count
  s.plinkplink_onDemand = "green";
  s.currentSession = "bonusLevel_jeebjeeb";
  s.currentFill_warriorOfWuv = 33;
  s.soundFX_volume = 1.25;
  s.hasAchieved_SMultiplier = true;
  // The returned record is built by this move before the local seams is destroyed, so the caller
  // owns it independently of the seams.
  return std::move(*PlinkPlink::saveGame);
}

}  // namespace

TEST(SaveGameCodec, StoredKeysAndEntryFields) {
  Json j = SaveGameCodec::toJson(livedInRecord());
  // Comparing whole vectors catches a renamed, missing, extra or moved key alike. A renamed key
  // would make decode pass over the value in records already saved.
  EXPECT_EQ(keysOf(j), (std::vector<std::string>{"tutorialSessions",
                                                 "firstJeebjeebKilled",
                                                 "timeSinceLastReward",
                                                 "hasAchieved_x2Multiplier",
                                                 "hasAchieved_x3Multiplier",
                                                 "hasAchieved_x4Multiplier",
                                                 "hasAchieved_SMultiplier",
                                                 "currentHighScore",
                                                 "goldEarned",
                                                 "currentLevel",
                                                 "currentXP",
                                                 "bunntails_ammo",
                                                 "purrpaws_ammo",
                                                 "currentSession",
                                                 "currentFill_drawbridge",
                                                 "currentFill_jeebjeeb",
                                                 "currentFill_bunntail",
                                                 "currentFill_purrpaw",
                                                 "currentFill_warriorOfWuv",
                                                 "currentFill_bossjeeb",
                                                 "currentPlinkGoals",
                                                 "nextPlinkplink",
                                                 "nextJeebjeeb",
                                                 "gameOvers_sinceLastAd",
                                                 "playGames_sinceLastAd",
                                                 "plinkplink_onDemand",
                                                 "bgMusic_mute",
                                                 "bgMusic_volume",
                                                 "soundFX_mute",
                                                 "soundFX_volume",
                                                 "unlockable_items",
                                                 "unlockable_skins",
                                                 "unlocked_plinkplinks",
                                                 "unlocked_gameElements",
                                                 "unlocked_bunntails",
                                                 "unlocked_purrpaws",
                                                 "unlocked_skins",
                                                 "unlocked_bonusLevels",
                                                 "unlocked_items",
                                                 "drawbridge_sections"}));
  const Json& gubby = j["unlocked_bunntails"]["gubby"];
  EXPECT_EQ(keysOf(gubby),
            (std::vector<std::string>{"charType", "charSubType", "charName", "equippedSkin",
                                      "equippedSword", "equippedShield", "iconName", "spawnRate",
                                      "startingJumpName", "specialJumpName"}));
  // The equipped skin is stored as a full nested record, cost and unlockCopy included, not just as
  // a name.
  EXPECT_EQ(
      gubby["equippedSkin"],
      Json::parse(R"({"charType":"bunntail","skinName":"ruca","cost":5000,"unlockCopy":"buy"})"));
  EXPECT_TRUE(j["unlocked_plinkplinks"]["red"]["equippedSkin"].is_null());
  EXPECT_EQ(
      keysOf(j["unlocked_items"]["bunnstard"]),
      (std::vector<std::string>{"itemType", "itemSubType", "itemName", "imageName", "iconName",
                                "itemDescription", "wielderType", "cost", "quantity",
                                "durationType", "duration", "effectListener", "effectName"}));
  // Indexing a non-const Json with an absent key yields null too, so it is the key list just above
  // that proves effectListener is really written.
  EXPECT_TRUE(j["unlocked_items"]["bunnstard"]["effectListener"].is_null());
  EXPECT_TRUE(j["unlocked_bonusLevels"]["drawbridge"]["imageName"].is_null());
  // Read as int64_t because the value exceeds 2147483647, the largest signed 32-bit integer.
  EXPECT_EQ(j["timeSinceLastReward"].get<int64_t>(), 4102444800);
  EXPECT_TRUE(j["goldEarned"].is_number_integer());
}

TEST(SaveGameCodec, RoundTripKeepsEveryValueAndEveryMapsOrder) {
  SaveGame a = livedInRecord();
  std::string text = SaveGameCodec::encode(a);
  // Capturing starts after encode, so the empty log checked below speaks for decode alone.
  engine::LogCapture log;
  SaveGame b = SaveGameCodec::decode(text);
  // The streamed front() is evaluated only when the expectation fails, that is when there is at
  // least one line to show.
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
  // Equal text covers all stored fields at once, but it could not reveal a value that encode
  // itself left out. The checks below therefore compare with the record as it was before encoding.
  EXPECT_EQ(SaveGameCodec::encode(b), text);

  EXPECT_EQ(b.timeSinceLastReward, 4102444800);
  EXPECT_EQ(b.plinkplink_onDemand, "green");
  EXPECT_EQ(b.nextPlinkplink, a.nextPlinkplink);
  EXPECT_EQ(b.soundFX_volume, 1.25);
  EXPECT_EQ(b.goldEarned, 980);
  EXPECT_TRUE(b.hasAchieved_SMultiplier);
  expectSameMap(a.unlockable_items, b.unlockable_items, "unlockable_items");
  expectSameMap(a.unlockable_skins, b.unlockable_skins, "unlockable_skins");
  expectSameMap(a.unlocked_plinkplinks, b.unlocked_plinkplinks, "unlocked_plinkplinks");
  expectSameMap(a.unlocked_gameElements, b.unlocked_gameElements, "unlocked_gameElements");
  expectSameMap(a.unlocked_bunntails, b.unlocked_bunntails, "unlocked_bunntails");
  expectSameMap(a.unlocked_purrpaws, b.unlocked_purrpaws, "unlocked_purrpaws");
  expectSameMap(a.unlocked_skins, b.unlocked_skins, "unlocked_skins");
  expectSameMap(a.unlocked_bonusLevels, b.unlocked_bonusLevels, "unlocked_bonusLevels");
  expectSameMap(a.unlocked_items, b.unlocked_items, "unlocked_items");
  EXPECT_EQ(b.unlocked_skins.keys(),
            (std::vector<std::string>{"zohbel", "almonds", "ruca", "beans"}));

  // The reloaded knight keeps its changes, and its entries are still changed in place.
  auto gubby = b.unlocked_bunntails.get("gubby");
  EXPECT_EQ(gubby->charName(), "Sir Crumbs");
  EXPECT_EQ(gubby->equippedSkin()->skinName(), "ruca");
  // renamed keeps the title and swaps the rest: "Sir Crumbs" with "Bun" becomes "Sir Bun". The
  // next line fetches the entry again, which shows the change reached the map and not a copy.
  gubby->charName(Unlockable_Character::renamed(gubby->charName(), "Bun"));
  EXPECT_EQ(b.unlocked_bunntails.get("gubby")->charName(), "Sir Bun");
}

TEST(SaveGameCodec, DamagedRecordsTakeDefaultsWithALogLine) {
  struct Case {
    std::string text;
    std::string logged;  // a fragment of the one line expected, or "" for none
    std::function<void(const SaveGame&)> check;
  };
  // Compares encoded text with that of a fresh SaveGame, so a single field differing from its
  // default is enough to fail.
  auto defaults = [](const SaveGame& s) {
    EXPECT_EQ(SaveGameCodec::encode(s), SaveGameCodec::encode(SaveGame{}));
  };
  // Fractions are cut toward zero before the range check: 2147483647.5 becomes 2147483647 and is
  // kept, while 3000000000 and -2147483649 fall outside 32 bits and leave the default. For the
  // 64-bit time the limit is about 9.22e18, so 9.3e18 is refused. Unknown keys and absent fields
  // are passed over without a log line, whereas a wrong type is logged.
  const std::vector<Case> cases = {
      {"", "not readable JSON", defaults},
      {"{\"goldEarned\": 5", "not readable JSON", defaults},
      {"[1, 2]", "not an object (array)", defaults},
      {"null", "not an object (null)", defaults},
      {"{}", "", defaults},
      {R"({"someday": 1, "goldEarned": 7})", "", [](auto& s) { EXPECT_EQ(s.goldEarned, 7); }},
      {R"({"goldEarned": "lots"})", "goldEarned has the wrong type (string)", defaults},
      {R"({"goldEarned": 12.9})", "", [](auto& s) { EXPECT_EQ(s.goldEarned, 12); }},
      {R"({"goldEarned": -12.9})", "", [](auto& s) { EXPECT_EQ(s.goldEarned, -12); }},
      {R"({"goldEarned": 3000000000})", "goldEarned is out of range", defaults},
      {R"({"goldEarned": -2147483649})", "goldEarned is out of range", defaults},
      {R"({"goldEarned": 2147483647.5})", "", [](auto& s) { EXPECT_EQ(s.goldEarned, 2147483647); }},
      {R"({"goldEarned": 1e300})", "goldEarned is out of range", defaults},
      {R"({"timeSinceLastReward": 18446744073709551615})", "out of range", defaults},
      {R"({"timeSinceLastReward": 9.3e18})", "out of range", defaults},
      {R"({"timeSinceLastReward": 4102444800.7})", "",
       [](auto& s) { EXPECT_EQ(s.timeSinceLastReward, 4102444800); }},
      {R"({"bgMusic_mute": 1})", "bgMusic_mute has the wrong type", defaults},
      {R"({"bgMusic_volume": true})", "bgMusic_volume has the wrong type", defaults},
      {R"({"nextJeebjeeb": 11})", "", [](auto& s) { EXPECT_EQ(s.nextJeebjeeb, 11.0); }},
      {R"({"currentSession": null})", "currentSession has the wrong type (null)", defaults},
      {R"({"plinkplink_onDemand": null})", "", defaults},
      {R"({"plinkplink_onDemand": "pink"})", "",
       [](auto& s) { EXPECT_EQ(s.plinkplink_onDemand, "pink"); }},
      {R"({"plinkplink_onDemand": 5})", "plinkplink_onDemand has the wrong type", defaults},
      {R"({"unlocked_items": []})", "unlocked_items has the wrong type (array)", defaults},
      {R"({"unlocked_items": {"bunnstard": 3}})", "unlocked_items.bunnstard is not a record",
       defaults},
      {R"({"unlocked_items": {"bunnstard": {"quantity": 2}}})", "",
       [](auto& s) {
         // The text gives only a quantity; the name has to come from the catalogue entry found by
         // the key "bunnstard".
         auto e = s.unlocked_items.get("bunnstard");
         ASSERT_TRUE(e);
         EXPECT_EQ(e->quantity(), 2);
         EXPECT_EQ(e->itemName(), "Bunnstard Sword");
       }},
      {R"({"unlocked_bunntails": {"gubby": {"charName": 7, "equippedSkin": "NA"}}})",
       "unlocked_bunntails.gubby.charName has the wrong type (number)",
       [](auto& s) {
         // Each field is judged alone: the numeric charName is logged and falls back, the text
         // "NA" means no skin and is not logged, and the absent sword keeps the catalogue's value.
         auto g = s.unlocked_bunntails.get("gubby");
         ASSERT_TRUE(g);
         EXPECT_EQ(g->charName(), "Sir Gubby");
         EXPECT_FALSE(g->equippedSkin());
         EXPECT_EQ(g->equippedSword(), "basicSword_bunntail");
       }},
      {R"({"unlocked_bunntails": {"beans": {"equippedSkin": {"skinName": "eterna"}}}})", "",
       [](auto& s) {
         // The skinName alone is enough to arrive at the complete catalogue skin.
         EXPECT_EQ(*s.unlocked_bunntails.get("beans")->equippedSkin(), U::SKIN_BUNNTAIL_ETERNA);
       }},
      {R"({"unlocked_bunntails": {"beans": {"equippedSkin": [1]}}})",
       "unlocked_bunntails.beans.equippedSkin has the wrong type",
       [](auto& s) {
         // An array is no valid skin, so the character keeps its own default one, unlike "NA"
         // above, which leaves it with none.
         EXPECT_EQ(*s.unlocked_bunntails.get("beans")->equippedSkin(), U::SKIN_BUNNTAIL_BEANS);
       }},
      {R"({"unlocked_items": {"mystery": {"itemType": "sword"}, "bunnstard": {}, "gubby": {}}})",
       "dropped 2 map entries whose keys name nothing in the catalogue (unlocked_items.mystery, "
       "unlocked_items.gubby)",
       [](auto& s) { EXPECT_EQ(s.unlocked_items.keys(), std::vector<std::string>{"bunnstard"}); }},
      {R"({"unlocked_bunntails": {"quillon": {}}, "unlocked_purrpaws": {"quillon": {}}})",
       "dropped 1 map entry whose key names nothing in the catalogue (unlocked_bunntails.quillon)",
       [](auto& s) {  // quillon is a purrpaw, never a bunntail
         EXPECT_TRUE(s.unlocked_bunntails.empty());
         EXPECT_EQ(s.unlocked_purrpaws.keys(), std::vector<std::string>{"quillon"});
       }},
      {R"({"unlocked_gameElements": {"jeebomb": {}, "jeebjeeb": {}, "itemChest": {"quantity": 1}}})",
       "",
       [](auto& s) {
         EXPECT_EQ(s.unlocked_gameElements.keys(),
                   (std::vector<std::string>{"jeebomb", "jeebjeeb", "itemChest"}));
         // With an empty entry the key alone decides the kind. std::get throws if the variant
         // holds the other type, so these two checks cover the kind as well as the values.
         EXPECT_EQ(std::get<Unlockable_Character>(*s.unlocked_gameElements.get("jeebjeeb")),
                   U::JEEBJEEB_BASIC);
         EXPECT_EQ(std::get<Unlockable_Item>(*s.unlocked_gameElements.get("jeebomb")),
                   U::JEEBOMB_BASIC);
       }},
      {R"({"drawbridge_sections": {"a": {"life_max": 9}}})", "(drawbridge_sections.a)",
       [](auto& s) { EXPECT_TRUE(s.drawbridge_sections.empty()); }},
      {std::string(20000, '[') + std::string(20000, ']'), "not an object (array)", defaults},
      {"{\"currentSession\": \"\xff\xfe\"}", "not readable JSON", defaults},
  };
  for (const Case& c : cases) {
    // Cut to 120 characters because the deeply nested case is 40000 characters long and would
    // flood a failure report.
    SCOPED_TRACE(c.text.substr(0, 120));
    // A new capture for each case keeps lines logged by earlier cases out of the count.
    engine::LogCapture log;
    SaveGame s = SaveGameCodec::decode(c.text);
    if (c.logged.empty()) {
      EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    } else {
      // Exactly one line is wanted even when two entries are dropped, as with mystery and gubby:
      // decode gathers them into a single message.
      ASSERT_EQ(log.lines().size(), 1u);
      EXPECT_TRUE(log.contains(c.logged)) << log.lines().front();
    }
    c.check(s);
  }
}

TEST(SaveGameCodec, TextThatIsNotUtf8IsStoredReplacedNotLost) {
  SaveGame s;
  // The byte 0xff never occurs in UTF-8. Encode must replace it, here with U+FFFD (bytes EF BF
  // BD), because decode rejects a whole text holding such a byte, as the last damaged case shows,
  // and all progress would fall back to defaults.
  s.currentSession = "normal\xff";
  std::string text = SaveGameCodec::encode(s);
  SaveGame back = SaveGameCodec::decode(text);
  EXPECT_EQ(back.currentSession, "normal\xEF\xBF\xBD");
}
