/*
 * Gives the record its behaviour beyond plain fields: resetting a run, finding a field or map from
 * a name composed at run time, and handing the whole record to the codec or to the back-end's save
 * queue.
 */
#include "game/core/SaveGame.h"

#include "engine/core/Log.h"
#include "engine/services/Backend.h"
#include "game/core/PlinkPlink.h"
#include "game/core/SaveGameCodec.h"

void SaveGame::loadDefaults() {
  currentSession = "normal";
  currentPlinkGoals = 0;
  gameOvers_sinceLastAd = 0;
}

// The pointer aims into this record, so writing through it changes the stored field itself;
// callers must check for null.
int32_t* SaveGame::fillByName(std::string_view composedName) {
  if (composedName == "currentFill_drawbridge") return &currentFill_drawbridge;
  if (composedName == "currentFill_jeebjeeb") return &currentFill_jeebjeeb;
  if (composedName == "currentFill_bunntail") return &currentFill_bunntail;
  if (composedName == "currentFill_purrpaw") return &currentFill_purrpaw;
  if (composedName == "currentFill_warriorOfWuv") return &currentFill_warriorOfWuv;
  if (composedName == "currentFill_bossjeeb") return &currentFill_bossjeeb;
  return nullptr;
}

// Matching is exact, including case and the plural ending.
RecordMap<Unlockable_Character>* SaveGame::knightMapByName(std::string_view composedName) {
  if (composedName == "unlocked_bunntails") return &unlocked_bunntails;
  if (composedName == "unlocked_purrpaws") return &unlocked_purrpaws;
  return nullptr;
}

nlohmann::ordered_json SaveGame::toStored() const {
  return SaveGameCodec::toJson(*this);
}

void SaveGame::save() const {
  if (!PlinkPlink::backend) {
    engine::log("SAVE SKIPPED: no back-end to queue the record ", id());
    return;
  }
  PlinkPlink::backend->queueSave(*this);
}
