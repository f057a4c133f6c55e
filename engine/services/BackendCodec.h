#pragma once
// BackendCodec: the back-end's own text forms and their checked decoding. Everything read back
// from disk (an entity, cache or queue row, the last good copy) goes through here, so a damaged
// value is found in one place: it is refused with a reason, never trusted and never a crash.
//
// Limits on what decodes: type and id are 1 to kMaxNameBytes bytes, `updated` is not negative,
// `data` is a JSON object of at most kMaxDataBytes bytes nested at most kMaxDepth deep.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/Backend.h"

namespace engine::backend_codec {

inline constexpr size_t kMaxNameBytes = 256;
inline constexpr size_t kMaxDataBytes = 8u << 20;
inline constexpr int kMaxDepth = 64;

// The stored text of an entity's data: compact JSON, keys in their order. Text that is not
// valid UTF-8 is written with replacement characters rather than refused.
std::string encodeData(const nlohmann::ordered_json& data);

// Why `type`/`id` cannot name an entity, or empty when they can.
std::string checkNames(std::string_view type, std::string_view id);

// Reads a stored data text back; nullopt with `why` set when it is not an object within limits.
std::optional<nlohmann::ordered_json> decodeData(std::string_view text, std::string* why);

// Reads one entity, cache or queue row.
std::optional<StoredEntity> decodeRow(std::string_view type, std::string_view id,
                                      std::string_view data, int64_t updated, std::string* why);

// The last good copy kept beside the database: every player and the newest version of every
// entity, enough to rebuild the store when the database file is damaged.
struct Snapshot {
  std::vector<BackendPlayer> players;
  std::vector<StoredEntity> entities;
};

std::string encodeSnapshot(const Snapshot& snapshot);
// Refuses the whole copy when any part is damaged: a player without an id, two players with
// one id or one external id, more than one guest, or an entity that does not decode.
std::optional<Snapshot> decodeSnapshot(std::string_view text, std::string* why);

}  // namespace engine::backend_codec
