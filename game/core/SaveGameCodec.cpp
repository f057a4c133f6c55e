/*
 * Turns the player's record into ordered JSON and back, tolerating damaged or outdated input. Both
 * directions walk one shared field list: a writing visitor copies each field out, and a reading
 * visitor looks each key up and overwrites a default only when the stored value fits. Map entries
 * are rebuilt on top of the catalogue entry their key names, so a field missing from an old save
 * takes the catalogue's value. Text goes through parsing, then the object check, then the field
 * walk. Bad values are logged and skipped, and an unreadable record yields a default one.
 */
#include "game/core/SaveGameCodec.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/OrderedJson.h"
#include "game/configs/Unlockables.h"

using Json = nlohmann::ordered_json;

namespace {

// The one list of the record's stored fields, in stored order, for both directions.
template <class Record, class Visitor>
void visitFields(Record& r, Visitor&& v) {
  // The record type is deduced, so the same calls pass const fields to the writer and mutable ones
  // to the reader. The call order fixes the key order of the stored form, while reading finds keys
  // by name and accepts them in any order. Renaming a key here makes values saved under the old
  // name read as absent.
  v("tutorialSessions", r.tutorialSessions);
  v("firstJeebjeebKilled", r.firstJeebjeebKilled);
  v("timeSinceLastReward", r.timeSinceLastReward);
  v("hasAchieved_x2Multiplier", r.hasAchieved_x2Multiplier);
  v("hasAchieved_x3Multiplier", r.hasAchieved_x3Multiplier);
  v("hasAchieved_x4Multiplier", r.hasAchieved_x4Multiplier);
  v("hasAchieved_SMultiplier", r.hasAchieved_SMultiplier);
  v("currentHighScore", r.currentHighScore);
  v("goldEarned", r.goldEarned);
  v("currentLevel", r.currentLevel);
  v("currentXP", r.currentXP);
  v("bunntails_ammo", r.bunntails_ammo);
  v("purrpaws_ammo", r.purrpaws_ammo);
  v("currentSession", r.currentSession);
  v("currentFill_drawbridge", r.currentFill_drawbridge);
  v("currentFill_jeebjeeb", r.currentFill_jeebjeeb);
  v("currentFill_bunntail", r.currentFill_bunntail);
  v("currentFill_purrpaw", r.currentFill_purrpaw);
  v("currentFill_warriorOfWuv", r.currentFill_warriorOfWuv);
  v("currentFill_bossjeeb", r.currentFill_bossjeeb);
  v("currentPlinkGoals", r.currentPlinkGoals);
  v("nextPlinkplink", r.nextPlinkplink);
  v("nextJeebjeeb", r.nextJeebjeeb);
  v("gameOvers_sinceLastAd", r.gameOvers_sinceLastAd);
  v("playGames_sinceLastAd", r.playGames_sinceLastAd);
  v("plinkplink_onDemand", r.plinkplink_onDemand);
  v("bgMusic_mute", r.bgMusic_mute);
  v("bgMusic_volume", r.bgMusic_volume);
  v("soundFX_mute", r.soundFX_mute);
  v("soundFX_volume", r.soundFX_volume);
  v("unlockable_items", r.unlockable_items);
  v("unlockable_skins", r.unlockable_skins);
  v("unlocked_plinkplinks", r.unlocked_plinkplinks);
  v("unlocked_gameElements", r.unlocked_gameElements);
  v("unlocked_bunntails", r.unlocked_bunntails);
  v("unlocked_purrpaws", r.unlocked_purrpaws);
  v("unlocked_skins", r.unlocked_skins);
  v("unlocked_bonusLevels", r.unlocked_bonusLevels);
  v("unlocked_items", r.unlocked_items);
  v("drawbridge_sections", r.drawbridge_sections);
}

// ---- Writing -------------------------------------------------------------------------------

Json optionalText(const std::optional<std::string>& s) {
  // An empty optional is written as an explicit null, not left out, because the reader treats null
  // as "clear it" but an absent key as "keep the base value".
  return s ? Json(*s) : Json(nullptr);
}

Json toJsonValue(const Unlockable_Skin& s) {
  Json j = Json::object();
  j["charType"] = s.charType();
  j["skinName"] = s.skinName();
  j["cost"] = s.cost();
  j["unlockCopy"] = s.unlockCopy();
  return j;
}

Json toJsonValue(const Unlockable_Character& c) {
  Json j = Json::object();
  j["charType"] = c.charType();
  j["charSubType"] = c.charSubType();
  j["charName"] = c.charName();
  // Having no skin is stored as null. If the key were omitted, reading would give the character
  // its catalogue skin back.
  j["equippedSkin"] = c.equippedSkin() ? toJsonValue(*c.equippedSkin()) : Json(nullptr);
  j["equippedSword"] = c.equippedSword();
  j["equippedShield"] = c.equippedShield();
  j["iconName"] = c.iconName();
  j["spawnRate"] = c.spawnRate();
  j["startingJumpName"] = c.startingJumpName();
  j["specialJumpName"] = c.specialJumpName();
  return j;
}

Json toJsonValue(const Unlockable_Item& i) {
  Json j = Json::object();
  j["itemType"] = i.itemType();
  j["itemSubType"] = i.itemSubType();
  j["itemName"] = i.itemName();
  j["imageName"] = optionalText(i.imageName());
  j["iconName"] = i.iconName();
  j["itemDescription"] = i.itemDescription();
  j["wielderType"] = i.wielderType();
  j["cost"] = i.cost();
  j["quantity"] = i.quantity();
  j["durationType"] = i.durationType();
  j["duration"] = i.duration();
  j["effectListener"] = optionalText(i.effectListener());
  j["effectName"] = i.effectName();
  return j;
}

// The stored object does not say which alternative it holds. Reading decides that from the map
// key, so an entry must be filed under the key that matches its kind.
Json toJsonValue(const GameElement& g) {
  return std::visit([](const auto& r) { return toJsonValue(r); }, g);
}

Json toJsonValue(const DrawbridgeSection& d) {
  Json j = Json::object();
  j["breakage_limit"] = d.breakage_limit;
  j["life_max"] = d.life_max;
  return j;
}

// One overload is chosen for each field by its type. The map and optional overloads are more
// specialised than the last one, which takes the numbers, booleans and strings that convert to
// JSON directly.
struct Writer {
  Json& out;
  template <class T>
  void operator()(const char* key, const RecordMap<T>& map) {
    Json m = Json::object();
    // Ordered JSON keeps the map's insertion order, and an empty map is still written as an empty
    // object. Entries are dereferenced unchecked, which holds because addIfAbsent creates each
    // one.
    for (const auto& [k, entry] : map) m[k] = toJsonValue(*entry);
    out[key] = std::move(m);
  }
  void operator()(const char* key, const std::optional<std::string>& v) {
    out[key] = optionalText(v);
  }
  template <class T>
  void operator()(const char* key, const T& v) {
    out[key] = v;
  }
};

// ---- Reading -------------------------------------------------------------------------------

// Reads fields of one JSON object; each broken value is logged under `path`.`key`.
class FieldReader {
 public:
  // The object is held by reference and must outlive the reader. The path is either empty or ends
  // in a dot, so a key can be appended to it directly in log lines.
  FieldReader(const Json& obj, std::string path) : obj_(obj), path_(std::move(path)) {}

  // Like the other overloads, this leaves the target untouched when the key is absent or has the
  // wrong type. Callers therefore put the default in the variable before reading.
  void read(const char* key, bool& out) const {
    if (const Json* v = field(key)) {
      if (v->is_boolean())
        out = v->get<bool>();
      else
        wrongType(key, *v);
    }
  }
  // Whole numbers are accepted too, so a stored 25 reads as 25.0.
  void read(const char* key, double& out) const {
    if (const Json* v = field(key)) {
      if (v->is_number())
        out = v->get<double>();
      else
        wrongType(key, *v);
    }
  }
  void read(const char* key, int32_t& out) const { readWhole(key, out); }
  void read(const char* key, int64_t& out) const { readWhole(key, out); }
  void read(const char* key, std::string& out) const {
    if (const Json* v = field(key)) {
      if (v->is_string())
        out = v->get<std::string>();
      else
        wrongType(key, *v);
    }
  }
  // A text that may be absent: null clears it.
  void read(const char* key, std::optional<std::string>& out) const {
    if (const Json* v = field(key)) {
      if (v->is_string())
        out = v->get<std::string>();
      else if (v->is_null())
        out.reset();
      else
        wrongType(key, *v);
    }
  }

  // The field's value when present (null when absent).
  const Json* field(const char* key) const {
    auto it = obj_.find(key);
    return it == obj_.end() ? nullptr : &*it;
  }
  // Logs the kind of value found but not the value itself.
  void wrongType(const char* key, const Json& v) const {
    engine::log("SAVEGAME: ", path_, key, " has the wrong type (", v.type_name(),
                "); keeping the default");
  }
  const std::string& path() const { return path_; }

 private:
  template <class Int>
  void readWhole(const char* key, Int& out) const {
    const Json* v = field(key);
    if (!v) return;
    // The minimum is a power of two and so exact as a double. The 64-bit maximum is not: it would
    // round up to 2^63 and let an overflowing value pass.
    constexpr double lo = static_cast<double>(std::numeric_limits<Int>::min());
    // This test must come first, because the library also reports unsigned values as integers. For
    // a 32-bit field, 3000000000 arrives here, exceeds 2147483647 and ends at the range message.
    if (v->is_number_unsigned()) {
      uint64_t u = v->get<uint64_t>();
      if (u <= static_cast<uint64_t>(std::numeric_limits<Int>::max())) {
        out = static_cast<Int>(u);
        return;
      }
    } else if (v->is_number_integer()) {
      int64_t s = v->get<int64_t>();
      if (s >= std::numeric_limits<Int>::min() && s <= std::numeric_limits<Int>::max()) {
        out = static_cast<Int>(s);
        return;
      }
    } else if (v->is_number_float()) {
      // Truncation goes toward zero and happens before the range test: 3.9 gives 3, -3.9 gives -3,
      // and 2147483647.5 still fits 32 bits. A NaN fails both comparisons and is refused.
      double d = std::trunc(v->get<double>());
      // -lo is exactly 2^31 or 2^63, the first value past the top of the range.
      if (d >= lo && d < -lo) {
        out = static_cast<Int>(d);
        return;
      }
    } else {
      // Returns here so that a wrong type is not also reported as out of range.
      wrongType(key, *v);
      return;
    }
    engine::log("SAVEGAME: ", path_, key, " is out of range; keeping the default");
  }

  const Json& obj_;
  std::string path_;
};

const Unlockable_Skin kBlankSkin("", "", 0, "");

// Starts from the base's values, lets stored fields replace them one by one, and builds a new
// skin. The base, often a shared catalogue constant, is not changed.
Unlockable_Skin readSkin(const FieldReader& f, const Unlockable_Skin& base) {
  std::string charType = base.charType(), skinName = base.skinName(),
              unlockCopy = base.unlockCopy();
  int32_t cost = base.cost();
  f.read("charType", charType);
  f.read("skinName", skinName);
  f.read("cost", cost);
  f.read("unlockCopy", unlockCopy);
  return Unlockable_Skin(charType, skinName, cost, unlockCopy);
}

// The nested skin of a character: an object, or null / "NA" for none.
std::optional<Unlockable_Skin> readEquippedSkin(const FieldReader& f,
                                                std::optional<Unlockable_Skin> base) {
  const Json* v = f.field("equippedSkin");
  // An absent key keeps the catalogue character's own skin, whereas null or any string removes it.
  if (!v) return base;
  if (v->is_null() || v->is_string()) return std::nullopt;
  if (!v->is_object()) {
    f.wrongType("equippedSkin", *v);
    return base;
  }
  // The stored skin may differ from the character's usual one, so its name is looked up first to
  // supply the right defaults. If the name is missing or unknown, the base skin fills the gaps,
  // and failing that the blank one.
  const Unlockable_Skin* template_ = nullptr;
  auto name = v->find("skinName");
  if (name != v->end() && name->is_string())
    template_ = Unlockables::findSkin(name->get<std::string>());
  if (!template_) template_ = base ? &*base : &kBlankSkin;
  // The nested path makes a bad cost show up as, for example,
  // "unlocked_bunntails.<key>.equippedSkin.cost".
  return readSkin(FieldReader(*v, f.path() + "equippedSkin."), *template_);
}

// Works as readSkin does, with the nested skin resolved by its own rules. The constructor takes
// its arguments by position, and many are strings, so swapping two would still compile.
Unlockable_Character readCharacter(const FieldReader& f, const Unlockable_Character& base) {
  std::string charType = base.charType(), charSubType = base.charSubType(),
              charName = base.charName(), sword = base.equippedSword(),
              shield = base.equippedShield(), iconName = base.iconName(),
              startingJump = base.startingJumpName(), specialJump = base.specialJumpName();
  double spawnRate = base.spawnRate();
  f.read("charType", charType);
  f.read("charSubType", charSubType);
  f.read("charName", charName);
  std::optional<Unlockable_Skin> skin = readEquippedSkin(f, base.equippedSkin());
  f.read("equippedSword", sword);
  f.read("equippedShield", shield);
  f.read("iconName", iconName);
  f.read("spawnRate", spawnRate);
  f.read("startingJumpName", startingJump);
  f.read("specialJumpName", specialJump);
  return Unlockable_Character(charType, charSubType, charName, std::move(skin), sword, shield,
                              iconName, spawnRate, startingJump, specialJump);
}

Unlockable_Item readItem(const FieldReader& f, const Unlockable_Item& base) {
  std::string itemType = base.itemType(), itemSubType = base.itemSubType(),
              itemName = base.itemName(), iconName = base.iconName(),
              description = base.itemDescription(), wielderType = base.wielderType(),
              durationType = base.durationType(), effectName = base.effectName();
  // These two may be empty, so a stored null clears the catalogue's text, while for the plain
  // strings a null is a wrong type and keeps it.
  std::optional<std::string> imageName = base.imageName(), effectListener = base.effectListener();
  int32_t cost = base.cost(), quantity = base.quantity(), duration = base.duration();
  f.read("itemType", itemType);
  f.read("itemSubType", itemSubType);
  f.read("itemName", itemName);
  f.read("imageName", imageName);
  f.read("iconName", iconName);
  f.read("itemDescription", description);
  f.read("wielderType", wielderType);
  f.read("cost", cost);
  f.read("quantity", quantity);
  f.read("durationType", durationType);
  f.read("duration", duration);
  f.read("effectListener", effectListener);
  f.read("effectName", effectName);
  return Unlockable_Item(itemType, itemSubType, itemName, imageName, iconName, description,
                         wielderType, cost, quantity, durationType, duration, effectListener,
                         effectName);
}

DrawbridgeSection readSection(const FieldReader& f) {
  // There is no catalogue base here; missing fields keep the struct's own 1 and 5.
  DrawbridgeSection d;
  f.read("breakage_limit", d.breakage_limit);
  f.read("life_max", d.life_max);
  return d;
}

// How each map's entries are read: the catalogue kind its keys belong to. An entry whose key
// names nothing of that kind is not one the game made (known() is false) and is dropped.
struct MapEntryReader {
  // A view of the field-list key, which is a string literal and so stays valid. kind() cuts 9
  // leading characters and the last one, so it suits only names shaped "unlocked_...s":
  // "unlocked_purrpaws" has 17 characters and gives the 7 of "purrpaw".
  std::string_view mapName;

  // "unlocked_plinkplinks" -> "plinkplink", "unlocked_bunntails" -> "bunntail", ...
  std::string_view kind() const { return mapName.substr(9, mapName.size() - 10); }

  // The unnamed pointer is a tag: it is null and only selects the overload for the map's entry
  // type.
  bool known(std::string_view key, const Unlockable_Character*) const {
    return Unlockables::findCharacter(kind(), key) != nullptr;
  }
  Unlockable_Character operator()(const FieldReader& f, std::string_view key,
                                  const Unlockable_Character*) const {
    // The lookup result is dereferenced unchecked, so known() must have accepted the key first.
    // The item and skin readers rely on the same order.
    return readCharacter(f, *Unlockables::findCharacter(kind(), key));
  }
  bool known(std::string_view key, const Unlockable_Item*) const {
    // The map's name plays no part for items, so a catalogue item is accepted in whichever item
    // map it is stored.
    return Unlockables::findItem(key) != nullptr;
  }
  Unlockable_Item operator()(const FieldReader& f, std::string_view key,
                             const Unlockable_Item*) const {
    return readItem(f, *Unlockables::findItem(key));
  }
  bool known(std::string_view key, const Unlockable_Skin*) const {
    return Unlockables::findSkin(key) != nullptr;
  }
  Unlockable_Skin operator()(const FieldReader& f, std::string_view key,
                             const Unlockable_Skin*) const {
    return readSkin(f, *Unlockables::findSkin(key));
  }
  bool known(std::string_view key, const GameElement*) const {
    // These keys must stay in step with the reader below, which treats whatever is neither
    // jeebjeeb nor itemChest as a jeebomb.
    return key == "jeebjeeb" || key == "itemChest" || key == "jeebomb";
  }
  GameElement operator()(const FieldReader& f, std::string_view key, const GameElement*) const {
    if (key == "jeebjeeb") return readCharacter(f, Unlockables::JEEBJEEB_BASIC);
    return readItem(f, key == "itemChest" ? Unlockables::ITEMCHEST : Unlockables::JEEBOMB_BASIC);
  }
  // Nothing in the game adds a drawbridge section, so no key is one of its.
  bool known(std::string_view, const DrawbridgeSection*) const { return false; }
  // Not reached at run time, since known() refuses each key, but the reader template needs it to
  // compile for this map type.
  DrawbridgeSection operator()(const FieldReader& f, std::string_view,
                               const DrawbridgeSection*) const {
    return readSection(f);
  }
};

// The map entries dropped while reading one record, reported in one log line.
struct Dropped {
  size_t count = 0;
  std::string examples;
  void add(const char* map, const std::string& key) {
    // The count covers each drop, but only the first three are named, which keeps the log line
    // short however many entries are lost.
    if (++count <= 3) examples += (examples.empty() ? "" : ", ") + std::string(map) + "." + key;
  }
};

struct Reader {
  const FieldReader& top;
  Dropped& dropped;

  // Handles one map field. An absent or mistyped map stays as it was, and a bad entry costs only
  // itself, not its neighbours.
  template <class T>
  void operator()(const char* key, RecordMap<T>& map) const {
    const Json* v = top.field(key);
    if (!v) return;
    if (!v->is_object()) {
      top.wrongType(key, *v);
      return;
    }
    MapEntryReader entries{key};
    const T* kind = nullptr;
    // Entries are added in stored order, which preserves the map's insertion order across a save
    // and load.
    for (auto it = v->begin(); it != v->end(); ++it) {
      if (!entries.known(it.key(), kind)) {
        dropped.add(key, it.key());
        continue;
      }
      std::string path = std::string(key) + "." + it.key() + ".";
      if (!it.value().is_object()) {
        // The trailing dot is meant for field names, so it is cut when the entry itself is
        // reported. This case gets its own line and is not counted in the summary.
        engine::log("SAVEGAME: ", path.substr(0, path.size() - 1), " is not a record; dropping it");
        continue;
      }
      map.addIfAbsent(it.key(), entries(FieldReader(it.value(), path), it.key(), kind));
    }
  }
  template <class T>
  void operator()(const char* key, T& v) const {
    top.read(key, v);
  }
};

}  // namespace

namespace SaveGameCodec {

Json toJson(const SaveGame& record) {
  Json out = Json::object();
  visitFields(record, Writer{out});
  return out;
}

std::string encode(const SaveGame& record) {
  // Writes compact text and leaves non-ASCII characters as UTF-8. Invalid UTF-8 in a string is
  // replaced instead of making the library throw, so one bad name cannot stop the save.
  return toJson(record).dump(-1, ' ', false, Json::error_handler_t::replace);
}

SaveGame fromJson(const Json& stored) {
  // Construction supplies the defaults, such as level 1 and 4 ammo, that remain for absent or
  // refused fields.
  SaveGame record;
  if (!stored.is_object()) {
    engine::log("SAVEGAME: the stored record is not an object (", stored.type_name(),
                "); using the defaults");
    return record;
  }
  FieldReader top(stored, "");
  Dropped dropped;
  visitFields(record, Reader{top, dropped});
  if (dropped.count)
    engine::log("SAVEGAME: dropped ", dropped.count,
                dropped.count == 1 ? " map entry whose key names" : " map entries whose keys name",
                " nothing in the catalogue (", dropped.examples, dropped.count > 3 ? ", ..." : "",
                ")");
  return record;
}

SaveGame decode(std::string_view text) {
  Json stored = engine::parseOrderedJson(text);
  // A parse failure comes back as a discarded value, and testing it here gives it a message of its
  // own. Only the byte count is logged, not the text.
  if (stored.is_discarded()) {
    engine::log("SAVEGAME: the stored record is not readable JSON (", text.size(),
                " bytes); using the defaults");
    return SaveGame{};
  }
  return fromJson(stored);
}

}  // namespace SaveGameCodec
