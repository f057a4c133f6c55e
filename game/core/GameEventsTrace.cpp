/*
 * Teaches the event trace to write the gameplay records as JSON, one describer for each record
 * type. Every describer gets a record and fills the JSON object it is handed, and the ones that
 * hold actors go through one helper that copes with null.
 */
#include "game/core/GameEventsTrace.h"

#include "engine/framework/EventTrace.h"
#include "game/core/GameEvents.h"
#include "game/elements/Unlockable_Item.h"

namespace {
// A null actor becomes a JSON null, so the field still appears in the trace.
nlohmann::json actor(const engine::Object* o) {
  return o ? engine::EventTrace::describeActor(o) : nlohmann::json(nullptr);
}
}  // namespace

void describeGameEventsForTrace(engine::EventTrace& trace) {
  using namespace GameEvents;
  trace.describeRecord<XpEarned>([](const XpEarned& r, nlohmann::json& j) {
    j["amount"] = r.amount;
    // The variant holds either a text or an actor pointer, so when the text test fails std::get
    // for the pointer cannot throw.
    if (const auto* text = std::get_if<std::string>(&r.source))
      j["source"] = *text;
    else
      j["source"] = actor(std::get<engine::Object*>(r.source));
  });
  trace.describeRecord<GoldReward>([](const GoldReward& r, nlohmann::json& j) {
    j["location"] = r.location;
    j["spotX"] = r.spotX;
    j["spotY"] = r.spotY;
  });
  trace.describeRecord<PlinkplinkBoosted>([](const PlinkplinkBoosted& r, nlohmann::json& j) {
    j["spotX"] = r.spotX;
    j["spotY"] = r.spotY;
    j["booster"] = actor(r.booster);
  });
  trace.describeRecord<JeebjeebAttacked>([](const JeebjeebAttacked& r, nlohmann::json& j) {
    j["jeebjeeb"] = actor(r.jeebjeeb);
    j["spotX"] = r.spotX;
    j["spotY"] = r.spotY;
    j["attacker"] = actor(r.attacker);
  });
  trace.describeRecord<ItemAcquired>([](const ItemAcquired& r, nlohmann::json& j) {
    // A reward without a catalogue item is written as null instead of being dereferenced.
    j["itemObject"] = r.itemObject ? nlohmann::json(r.itemObject->itemSubType()) : nullptr;
    j["spotX"] = r.spotX;
    j["spotY"] = r.spotY;
  });
  // Only the two texts are traced; the icon and the duration bar are display objects and are left
  // out.
  trace.describeRecord<ItemCollected>([](const ItemCollected& r, nlohmann::json& j) {
    j["itemType"] = r.itemType;
    j["itemSubType"] = r.itemSubType;
  });
  trace.describeRecord<TimeTypePowerUp>([](const TimeTypePowerUp& r, nlohmann::json& j) {
    j["propertyName"] = r.propertyName;
    j["propertyValue"] = r.propertyValue;
  });
  trace.describeRecord<Spot>([](const Spot& r, nlohmann::json& j) {
    j["x"] = r.x;
    j["y"] = r.y;
  });
}
