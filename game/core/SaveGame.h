#pragma once
// SaveGame: the player's one saved record, an entity of the cloud back-end of type "SaveGame"
// stored under the id "<player id>-savegame" (id() and setId() of the entity). Its public fields
// are its stored keys, read and written directly by every part of the game; nothing changes a field
// behind the caller's back and nothing saves by itself: a change is kept only when someone queues a
// save of the whole record (save()), and the back-end's flush sends it.
//
// Types keep their stored meaning: int32_t for the game's whole numbers (a stored fraction is
// dropped), double for its numbers, and 64 bits for `timeSinceLastReward` (epoch seconds).
// The stored form (JSON, key order kept) is SaveGameCodec's.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/services/BackendEntity.h"
#include "game/core/RecordMap.h"
#include "game/elements/Unlockable_Character.h"
#include "game/elements/Unlockable_Item.h"
#include "game/elements/Unlockable_Skin.h"

// An entry of `unlocked_gameElements`: the item chest and the jeebomb are items, the jeebjeeb
// is a character.
using GameElement = std::variant<Unlockable_Character, Unlockable_Item>;

// An entry of `drawbridge_sections`, with the drawbridge section's start values. Nothing in
// the game adds one; the map is stored and read back as it is.
struct DrawbridgeSection {
  int32_t breakage_limit = 1;
  double life_max = 5;
  bool operator==(const DrawbridgeSection&) const = default;
};

// `value` + `amount` for the record's whole numbers (gold, counts, quantities): at the type's
// largest or smallest value it stops there rather than wrapping round to the other end.
inline int32_t addSaturating(int32_t value, int64_t amount) {
  const int64_t sum = int64_t(value) + std::clamp<int64_t>(amount, INT32_MIN, INT32_MAX);
  return int32_t(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                     std::numeric_limits<int32_t>::max()));
}

class SaveGame : public engine::BackendEntity {
 public:
  // The back-end entity's type and the suffix of its id.
  static constexpr const char* ENTITY_TYPE = "SaveGame";
  static constexpr const char* ID_SUFFIX = "-savegame";

  SaveGame() : engine::BackendEntity(ENTITY_TYPE) {}

  // The stored form (SaveGameCodec::toJson); the id is the back-end's, not a stored field.
  nlohmann::ordered_json toStored() const override;

  // Progress and possessions.
  int32_t tutorialSessions = 0;
  bool firstJeebjeebKilled = false;
  int64_t timeSinceLastReward = 0;
  bool hasAchieved_x2Multiplier = false;
  bool hasAchieved_x3Multiplier = false;
  bool hasAchieved_x4Multiplier = false;
  bool hasAchieved_SMultiplier = false;
  int32_t currentHighScore = 0;
  int32_t goldEarned = 0;
  int32_t currentLevel = 1;
  int32_t currentXP = 0;
  int32_t bunntails_ammo = 4;
  int32_t purrpaws_ammo = 4;

  // The run in progress.
  std::string currentSession = "normal";
  int32_t currentFill_drawbridge = 0;
  int32_t currentFill_jeebjeeb = 0;
  int32_t currentFill_bunntail = 0;
  int32_t currentFill_purrpaw = 0;
  int32_t currentFill_warriorOfWuv = 0;
  int32_t currentFill_bossjeeb = 0;
  int32_t currentPlinkGoals = 0;

  // Spawning, ads and sound.
  double nextPlinkplink = 20;
  double nextJeebjeeb = 25;
  int32_t gameOvers_sinceLastAd = 0;
  int32_t playGames_sinceLastAd = 0;
  std::optional<std::string> plinkplink_onDemand;
  bool bgMusic_mute = false;
  double bgMusic_volume = 0.5;
  bool soundFX_mute = false;
  double soundFX_volume = 1;

  // Maps, in their stored order.
  RecordMap<Unlockable_Item> unlockable_items;
  RecordMap<Unlockable_Skin> unlockable_skins;
  RecordMap<Unlockable_Character> unlocked_plinkplinks;
  RecordMap<GameElement> unlocked_gameElements;
  RecordMap<Unlockable_Character> unlocked_bunntails;
  RecordMap<Unlockable_Character> unlocked_purrpaws;
  RecordMap<Unlockable_Skin> unlocked_skins;
  RecordMap<Unlockable_Item> unlocked_bonusLevels;
  RecordMap<Unlockable_Item> unlocked_items;
  RecordMap<DrawbridgeSection> drawbridge_sections;

  // Resets the fields of a run after a load: `currentSession` "normal", `currentPlinkGoals`
  // and `gameOvers_sinceLastAd` 0. Nothing else changes.
  void loadDefaults();

  // The fill field named "currentFill_" + a bonus-level type, or null for any other name.
  int32_t* fillByName(std::string_view composedName);
  // The knight map named "unlocked_" + knight kind + "s" ("unlocked_bunntails",
  // "unlocked_purrpaws"), or null for any other name.
  RecordMap<Unlockable_Character>* knightMapByName(std::string_view composedName);

  // Queues a save of the whole record with the back-end (PlinkPlink::backend). Without a
  // back-end the save is skipped with a log line.
  void save() const;
};
