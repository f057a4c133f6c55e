/*
 * Holds the saved record to its defaults, its partial reset, its field lookups by composed name,
 * and its way out to the back-end and home again. Whole records are compared as the codec's
 * encoded text, so a field that changes by mistake shows up without being named. The back-end
 * tests run on GameSeams, where a save is queued first and has to be flushed before the back-end
 * restarts and the record is loaded again.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Log.h"
#include "game/configs/Unlockables.h"
#include "game/core/SaveGameCodec.h"
#include "support/GameFakes.h"

TEST(SaveGame, ANewRecordHoldsTheDefaults) {
  SaveGame s;
  EXPECT_EQ(s.currentLevel, 1);
  EXPECT_EQ(s.currentXP, 0);
  EXPECT_EQ(s.goldEarned, 0);
  EXPECT_EQ(s.bunntails_ammo, 4);
  EXPECT_EQ(s.purrpaws_ammo, 4);
  EXPECT_EQ(s.tutorialSessions, 0);
  EXPECT_FALSE(s.firstJeebjeebKilled);
  EXPECT_EQ(s.timeSinceLastReward, 0);
  EXPECT_FALSE(s.hasAchieved_x2Multiplier || s.hasAchieved_x3Multiplier ||
               s.hasAchieved_x4Multiplier || s.hasAchieved_SMultiplier);
  EXPECT_EQ(s.currentHighScore, 0);
  EXPECT_EQ(s.currentSession, "normal");
  EXPECT_EQ(s.currentPlinkGoals, 0);
  EXPECT_EQ(s.nextPlinkplink, 20);
  EXPECT_EQ(s.nextJeebjeeb, 25);
  EXPECT_EQ(s.gameOvers_sinceLastAd, 0);
  EXPECT_EQ(s.playGames_sinceLastAd, 0);
  EXPECT_FALSE(s.plinkplink_onDemand);
  EXPECT_FALSE(s.bgMusic_mute);
  EXPECT_EQ(s.bgMusic_volume, 0.5);
  EXPECT_FALSE(s.soundFX_mute);
  EXPECT_EQ(s.soundFX_volume, 1);
  for (const char* type :
       {"drawbridge", "jeebjeeb", "bunntail", "purrpaw", "warriorOfWuv", "bossjeeb"})
    EXPECT_EQ(*s.fillByName(std::string("currentFill_") + type), 0) << type;
  EXPECT_TRUE(s.unlockable_items.empty() && s.unlockable_skins.empty() &&
              s.unlocked_plinkplinks.empty() && s.unlocked_gameElements.empty() &&
              s.unlocked_bunntails.empty() && s.unlocked_purrpaws.empty() &&
              s.unlocked_skins.empty() && s.unlocked_bonusLevels.empty() &&
              s.unlocked_items.empty() && s.drawbridge_sections.empty());
}

TEST(SaveGame, LoadDefaultsResetsOnlyTheRunFields) {
  // The values differ from the defaults both in the three run fields and in fields that must
  // survive, so a reset that clears too much is noticed. plinkplink_onDemand holds a string here
  // although its default is false, and nextPlinkplink holds a fraction.
  SaveGame s = SaveGameCodec::decode(R"({
    "currentSession": "bonusLevel_drawbridge", "currentPlinkGoals": 17, "gameOvers_sinceLastAd": 2,
    "currentFill_drawbridge": 40, "goldEarned": 900, "currentLevel": 12, "nextPlinkplink": 15.5,
    "plinkplink_onDemand": "pink", "timeSinceLastReward": 1767225600, "bgMusic_mute": true})");
  std::string before = SaveGameCodec::encode(s);
  s.loadDefaults();
  EXPECT_EQ(s.currentSession, "normal");
  EXPECT_EQ(s.currentPlinkGoals, 0);
  EXPECT_EQ(s.gameOvers_sinceLastAd, 0);
  EXPECT_EQ(s.currentFill_drawbridge, 40);
  // Put the three back: everything else is as it was.
  s.currentSession = "bonusLevel_drawbridge";
  s.currentPlinkGoals = 17;
  s.gameOvers_sinceLastAd = 2;
  EXPECT_EQ(SaveGameCodec::encode(s), before);
}

TEST(SaveGame, ComposedFieldNames) {
  SaveGame s;
  // Collecting addresses shows that no two names lead to the same field: six names must give six
  // different pointers.
  std::set<int32_t*> fills;
  for (const char* type :
       {"drawbridge", "jeebjeeb", "bunntail", "purrpaw", "warriorOfWuv", "bossjeeb"}) {
    int32_t* f = s.fillByName(std::string("currentFill_") + type);
    ASSERT_TRUE(f) << type;
    fills.insert(f);
  }
  EXPECT_EQ(fills.size(), 6u);
  *s.fillByName("currentFill_warriorOfWuv") = 70;
  // Writing through the pointer has to reach the member itself, so a lookup that returned some
  // other slot would fail here.
  EXPECT_EQ(s.currentFill_warriorOfWuv, 70);
  *s.fillByName("currentFill_bossjeeb") = 5;
  EXPECT_EQ(s.currentFill_bossjeeb, 5);
  // The match is exact: the bare prefix, an unknown ending, a wrong capital and a real field
  // outside the family all give null.
  for (const char* bad :
       {"currentFill_", "currentFill_wow", "currentFill_Drawbridge", "goldEarned"})
    EXPECT_EQ(s.fillByName(bad), nullptr) << bad;

  EXPECT_EQ(s.knightMapByName("unlocked_bunntails"), &s.unlocked_bunntails);
  EXPECT_EQ(s.knightMapByName("unlocked_purrpaws"), &s.unlocked_purrpaws);
  for (const char* bad : {"unlocked_plinkplinks", "unlocked_items", "unlocked_bunntail"})
    EXPECT_EQ(s.knightMapByName(bad), nullptr) << bad;
}

TEST(SaveGame, SaveQueuesTheWholeRecordWithTheBackEnd) {
  GameSeams seams;
  SaveGame& s = seams.save();
  s.setId("player7" + std::string(SaveGame::ID_SUFFIX));
  s.goldEarned = 55;
  s.save();
  // The gold changes between the two saves so that the copies can be told apart: both 55 and 60
  // were handed over, but only 60 is still pending.
  s.goldEarned = 60;
  s.save();
  ASSERT_EQ(seams.savedRecords().size(), 2u);
  EXPECT_EQ(seams.backend.saves()[0].type, "SaveGame");
  EXPECT_EQ(seams.backend.saves()[0].id, "player7-savegame");
  // The back-end keeps one pending copy of the record: the newest.
  ASSERT_TRUE(seams.backend.pending("SaveGame", "player7-savegame"));
  EXPECT_EQ(seams.backend.pending("SaveGame", "player7-savegame")->data["goldEarned"], 60);
  EXPECT_EQ(SaveGameCodec::decode(seams.savedRecords()[0]).goldEarned, 55);
  EXPECT_EQ(SaveGameCodec::decode(seams.savedRecords()[1]).goldEarned, 60);

  // With no back-end, save() must log the skip and return; the count of saved records stays at 2.
  PlinkPlink::backend = nullptr;
  engine::LogCapture log;
  s.save();
  EXPECT_TRUE(log.contains("SAVE SKIPPED"));
  EXPECT_EQ(seams.savedRecords().size(), 2u);
}

TEST(SaveGame, ReadsBackFromTheBackEndAsItWasSaved) {
  GameSeams seams;
  for (int lvl = 1; lvl <= 30; ++lvl) Unlockables::unlockElement(lvl);
  seams.save().unlocked_purrpaws.get("neo")->charName("Sir Crumbs");
  seams.save().save();
  // save() only queues the record, so the flush has to come before the restart for the load to
  // find it.
  seams.backend.flush();
  seams.backend.restart();

  std::optional<SaveGame> loaded;
  seams.backend.load(
      SaveGame::ENTITY_TYPE, seams.save().id(),
      [&](const engine::StoredEntity& e) { loaded = SaveGameCodec::fromJson(e.data); },
      [](const engine::LoadError& e) { FAIL() << e.message; });
  // The size is read again on each turn, so an answer that queues another one is run too.
  for (size_t i = 0; i < seams.answers.size(); ++i) seams.answers[i]();
  ASSERT_TRUE(loaded);
  EXPECT_EQ(SaveGameCodec::encode(*loaded), SaveGameCodec::encode(seams.save()));
  EXPECT_EQ(loaded->unlocked_purrpaws.get("neo")->charName(), "Sir Crumbs");
}
