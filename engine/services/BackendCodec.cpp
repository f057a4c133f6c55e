/*
 * Converts entities and whole snapshots to JSON text and back, checking everything on the way in.
 * Text passes a size check, a depth check and the parser before its members are read, and the row
 * and snapshot decoders then apply the rules on names, counters and duplicates. A failure yields
 * nullopt and puts a reason in `why`, which may be null. Row and snapshot decoding share the name
 * check, so both keep the same name limits.
 */
#include "engine/services/BackendCodec.h"

#include <cstdint>
#include <limits>
#include <set>

#include "engine/core/OrderedJson.h"

namespace engine::backend_codec {
namespace {

using Json = nlohmann::ordered_json;

void setWhy(std::string* why, std::string text) {
  if (why) *why = std::move(text);
}

// The deepest nesting of arrays and objects in `text`, counted outside strings. Exact for
// valid JSON; for anything else the parser refuses the text anyway. Checked before parsing
// so that no input can make the parser or the value's destructor recurse without bound.
int nestingDepth(std::string_view text) {
  // For {"a":[1,"]"]} the brace makes depth 1 and the bracket 2; the bracket inside the string is
  // skipped, so the result is 2.
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      // A backslash shields the next character, so an escaped quote does not end the string and an
      // escaped backslash does not shield the quote after it.
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

std::optional<Json> parseLimited(std::string_view text, size_t maxBytes, int maxDepth,
                                 std::string* why) {
  // The length test comes first because it costs nothing, while the depth scan reads the whole
  // text.
  if (text.size() > maxBytes) {
    setWhy(why, "it is larger than " + std::to_string(maxBytes) + " bytes");
    return std::nullopt;
  }
  if (nestingDepth(text) > maxDepth) {
    setWhy(why, "it is nested deeper than " + std::to_string(maxDepth) + " levels");
    return std::nullopt;
  }
  Json parsed = parseOrderedJson(text);
  // A discarded value is the JSON library's mark for text that failed to parse; it must be caught
  // before the value is used.
  if (parsed.is_discarded()) {
    setWhy(why, "it is not valid JSON");
    return std::nullopt;
  }
  if (!parsed.is_object()) {
    setWhy(why, "it is not a JSON object");
    return std::nullopt;
  }
  return parsed;
}

// The result points into `object`, so it holds only while that object lives unchanged; null means
// the key is absent.
const Json* member(const Json& object, const char* key) {
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

std::optional<std::string> textMember(const Json& object, const char* key) {
  const Json* v = member(object, key);
  if (!v || !v->is_string()) return std::nullopt;
  return v->get<std::string>();
}

// Accepts whole numbers only, so 1.0 is refused. The parser keeps non-negative integers as
// unsigned, so a value such as 9223372036854775808 must be refused before the cast, as it does not
// fit int64_t.
std::optional<int64_t> counterMember(const Json& object, const char* key) {
  const Json* v = member(object, key);
  if (!v || !v->is_number_integer()) return std::nullopt;
  if (v->is_number_unsigned()) {
    uint64_t u = v->get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
    return static_cast<int64_t>(u);
  }
  return v->get<int64_t>();
}

std::optional<StoredEntity> entityFrom(const Json& e, std::string* why) {
  if (!e.is_object()) {
    setWhy(why, "an entity is not an object");
    return std::nullopt;
  }
  auto type = textMember(e, "type");
  auto id = textMember(e, "id");
  auto updated = counterMember(e, "updated");
  const Json* data = member(e, "data");
  // Presence and kind are settled first because the lines below dereference all four.
  if (!type || !id || !updated || !data) {
    setWhy(why, "an entity lacks its type, id, updated counter or data");
    return std::nullopt;
  }
  std::string bad = checkNames(*type, *id);
  // Each check runs only while `bad` is empty, so the first fault found is the one reported.
  if (bad.empty() && *updated < 0) bad = "its updated counter is negative";
  if (bad.empty() && !data->is_object()) bad = "its data is not a JSON object";
  if (!bad.empty()) {
    setWhy(why, "entity " + *type + "/" + *id + ": " + bad);
    return std::nullopt;
  }
  return StoredEntity{*type, *id, *data, *updated};
}

}  // namespace

std::string encodeData(const Json& data) {
  // Indent -1 gives compact text. The replace handler is needed because the default one throws on
  // invalid UTF-8.
  return data.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string checkNames(std::string_view type, std::string_view id) {
  if (type.empty() || id.empty()) return "its type or id is empty";
  // Lengths are in bytes, not characters: 256 passes and 257 is refused.
  if (type.size() > kMaxNameBytes || id.size() > kMaxNameBytes)
    return "its type or id is longer than " + std::to_string(kMaxNameBytes) + " bytes";
  return {};
}

std::optional<Json> decodeData(std::string_view text, std::string* why) {
  return parseLimited(text, kMaxDataBytes, kMaxDepth, why);
}

std::optional<StoredEntity> decodeRow(std::string_view type, std::string_view id,
                                      std::string_view data, int64_t updated, std::string* why) {
  // The name and counter are checked before the data, so a bad row is refused without parsing its
  // JSON.
  std::string bad = checkNames(type, id);
  if (bad.empty() && updated < 0) bad = "its updated counter is negative";
  if (!bad.empty()) {
    setWhy(why, std::move(bad));
    return std::nullopt;
  }
  auto parsed = decodeData(data, why);
  if (!parsed) return std::nullopt;
  return StoredEntity{std::string(type), std::string(id), std::move(*parsed), updated};
}

std::string encodeSnapshot(const Snapshot& snapshot) {
  Json players = Json::array();
  for (const BackendPlayer& p : snapshot.players) {
    Json row = {{"id", p.id}};
    // The guest is written as null, not as an empty string, because decodeSnapshot() refuses an
    // empty external id.
    row["external"] = p.guest() ? Json(nullptr) : Json(p.externalId);
    players.push_back(std::move(row));
  }
  Json entities = Json::array();
  for (const StoredEntity& e : snapshot.entities)
    entities.push_back({{"type", e.type}, {"id", e.id}, {"updated", e.updated}, {"data", e.data}});
  Json all = {{"format", 1}, {"players", std::move(players)}, {"entities", std::move(entities)}};
  return encodeData(all);
}

// The whole text may take 4 * 8388608 = 33554432 bytes and nest 64 + 3 = 67 levels: the outer
// object, the entities array and the entity object come before the data.
std::optional<Snapshot> decodeSnapshot(std::string_view text, std::string* why) {
  // The copy wraps each entity's data in three more levels.
  auto parsed = parseLimited(text, 4 * kMaxDataBytes, kMaxDepth + 3, why);
  if (!parsed) return std::nullopt;
  const Json* format = member(*parsed, "format");
  const Json* players = member(*parsed, "players");
  const Json* entities = member(*parsed, "entities");
  if (!format || *format != 1 || !players || !players->is_array() || !entities ||
      !entities->is_array()) {
    setWhy(why, "it is not a copy of format 1 with players and entities");
    return std::nullopt;
  }
  Snapshot out;
  std::set<std::string> ids, externals;
  int guests = 0;
  for (const Json& p : *players) {
    std::optional<std::string> id = p.is_object() ? textMember(p, "id") : std::nullopt;
    const Json* external = p.is_object() ? member(p, "external") : nullptr;
    if (!id || id->empty() || !external || !(external->is_null() || external->is_string())) {
      setWhy(why, "a player lacks an id or an external id");
      return std::nullopt;
    }
    BackendPlayer player{*id, external->is_null() ? "" : external->get<std::string>()};
    // Null has just become an empty string, which marks the guest. A literal empty string in the
    // text would look the same, so it is refused here.
    if (!external->is_null() && player.externalId.empty()) {
      setWhy(why, "a player has an empty external id");
      return std::nullopt;
    }
    // insert() reports false for a value already in the set. Guests share the empty external id,
    // so they are counted instead: the second one makes the count 2 and is refused.
    bool twice = !ids.insert(player.id).second ||
                 (!player.guest() && !externals.insert(player.externalId).second) ||
                 (player.guest() && ++guests > 1);
    if (twice) {
      setWhy(why, "a player is there twice");
      return std::nullopt;
    }
    out.players.push_back(std::move(player));
  }
  std::set<std::pair<std::string, std::string>> keys;
  for (const Json& e : *entities) {
    auto entity = entityFrom(e, why);
    if (!entity) return std::nullopt;
    // The key is the pair, so two entities may share an id when their types differ.
    if (!keys.emplace(entity->type, entity->id).second) {
      setWhy(why, "entity " + entity->type + "/" + entity->id + " is there twice");
      return std::nullopt;
    }
    out.entities.push_back(std::move(*entity));
  }
  return out;
}

}  // namespace engine::backend_codec
