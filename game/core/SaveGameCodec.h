#pragma once
// SaveGameCodec: the stored form of the saved record, a JSON object whose keys are the
// record's stored keys (in the record's order) and whose maps are objects from entry key to
// the entry's fields, in insertion order (nlohmann::ordered_json, so a reload keeps it).
//
// Decoding never fails and never throws: an unreadable text or a value that is not an object
// gives the defaults; a missing field takes its default; an unknown field is ignored; a value
// of the wrong type (or a whole number out of range) takes the default with one log line
// naming it. A map entry's missing or broken field takes the value of the catalogue record of
// the same key; an entry that is not an object is dropped with a log line. Entries whose keys
// name nothing of their map's kind in the catalogue (the game never makes one; nothing adds a
// drawbridge section at all) are dropped, all of a record's in one log line, so a record
// swollen with foreign entries loads at once and saves small. Whole numbers that arrive with a
// fraction lose it (toward zero).
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "game/core/SaveGame.h"

namespace SaveGameCodec {

nlohmann::ordered_json toJson(const SaveGame& record);
// The stored text. Text that is not valid UTF-8 is stored with replacement characters.
std::string encode(const SaveGame& record);

// The record read from a stored form; its id is left empty (it is the back-end's).
SaveGame fromJson(const nlohmann::ordered_json& stored);
SaveGame decode(std::string_view text);

}  // namespace SaveGameCodec
