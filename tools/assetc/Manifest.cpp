/*
 * Reads the line-based asset manifest into a list of entries and answers queries on it. parse
 * splits each line into words, turns them into one entry, checks it and either stores it or
 * records an error, then carries on, so one run reports problems from many lines. The current
 * atlas and skeleton carry over from line to line, which makes the order of lines matter. The
 * queries return pointers into the entry list, so they hold only while the manifest lives and its
 * list is unchanged.
 */
#include "tools/assetc/Manifest.h"

#include <fstream>
#include <set>
#include <sstream>

namespace assetc {

// The names match the words accepted by kindFromWord, so messages use the manifest's own spelling.
// A new kind has to be added in both places.
const char* kindName(Kind kind) {
  switch (kind) {
    case Kind::Texture:
      return "texture";
    case Kind::Native:
      return "native";
    case Kind::Font:
      return "font";
    case Kind::Sound:
      return "sound";
    case Kind::Particles:
      return "particles";
    case Kind::Skeleton:
      return "skeleton";
    case Kind::Armature:
      return "armature";
    case Kind::Object:
      return "object";
  }
  return "?";
}

// The fallback applies when the key is absent. A key given with an empty value returns the empty
// string.
std::string Entry::param(const std::string& key, const std::string& fallback) const {
  auto it = params.find(key);
  return it == params.end() ? fallback : it->second;
}

// Returns false on an unclosed quote, and `words` then holds just the words before it. Carriage
// returns count as blanks, so files with Windows line ends read the same.
bool splitWords(std::string_view line, std::vector<std::string>& words) {
  words.clear();
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    if (i >= line.size()) break;
    std::string word;
    // A quote may open a word or follow "key=" (source="a b.svg").
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
      if (line[i] == '"') {
        size_t close = line.find('"', i + 1);
        if (close == std::string_view::npos) return false;
        // Quoted text joins the word around it: source="a b.svg" becomes the single word source=a
        // b.svg. There is no escape for a quote inside quotes, and a bare "" yields an empty word.
        word.append(line.substr(i + 1, close - i - 1));
        i = close + 1;
      } else {
        word.push_back(line[i++]);
      }
    }
    words.push_back(std::move(word));
  }
  return true;
}

namespace {

// Expects a form such as 64x32, with both sides from 1 to 4096. The outputs may already be set
// when it returns false, as with 64x0, so the caller has to discard them.
bool parseSize(const std::string& word, int& w, int& h) {
  size_t x = word.find('x');
  if (x == std::string::npos || x == 0 || x + 1 >= word.size()) return false;
  try {
    size_t used = 0;
    w = std::stoi(word.substr(0, x), &used);
    // stoi stops quietly at the first character it cannot use, so the consumed length is compared
    // to reject sizes like 64ax32. Missing digits and overflow throw and end in the catch.
    if (used != x) return false;
    h = std::stoi(word.substr(x + 1), &used);
    if (used != word.size() - x - 1) return false;
  } catch (...) {
    return false;
  }
  return w > 0 && h > 0 && w <= 4096 && h <= 4096;
}

bool kindFromWord(const std::string& word, Kind& kind) {
  static const std::map<std::string, Kind> kinds = {
      {"texture", Kind::Texture},   {"native", Kind::Native},       {"font", Kind::Font},
      {"sound", Kind::Sound},       {"particles", Kind::Particles}, {"skeleton", Kind::Skeleton},
      {"armature", Kind::Armature}, {"object", Kind::Object}};
  auto it = kinds.find(word);
  if (it == kinds.end()) return false;
  kind = it->second;
  return true;
}

}  // namespace

Manifest Manifest::parse(std::string_view text, std::string_view origin) {
  Manifest m;
  std::string atlas;
  std::string skeleton;
  // Maps each kind and name to the line that first listed it, for the duplicate message.
  std::map<std::pair<Kind, std::string>, int> seen;
  std::istringstream in{std::string(text)};
  std::string line;
  int number = 0;
  std::vector<std::string> words;
  auto error = [&](const std::string& what) {
    m.errors.push_back(std::string(origin) + ":" + std::to_string(number) + ": " + what);
  };
  while (std::getline(in, line)) {
    ++number;
    if (!splitWords(line, words)) {
      error("unterminated quote");
      continue;
    }
    // The empty test has to come first, since a blank line has no words[0]. An empty quoted first
    // word is still valid to index and reads as a null character.
    if (words.empty() || words[0][0] == '#') continue;
    if (words[0] == "@atlas") {
      if (words.size() != 2) {
        error("@atlas takes one name");
        continue;
      }
      // Stays in force for the textures below until the next @atlas or @standalone line.
      atlas = words[1];
      continue;
    }
    if (words[0] == "@standalone") {
      atlas.clear();
      continue;
    }
    Entry e;
    e.line = number;
    if (!kindFromWord(words[0], e.kind)) {
      error("unknown kind '" + words[0] + "'");
      continue;
    }
    if (words.size() < 2 || words[1].empty()) {
      error(std::string(kindName(e.kind)) + " without a name");
      continue;
    }
    e.name = words[1];
    bool ok = true;
    // A bad word clears `ok` but does not stop the loop, so further bad words on the line are
    // reported too before the entry is dropped.
    for (size_t i = 2; i < words.size(); ++i) {
      const std::string& w = words[i];
      size_t eq = w.find('=');
      if (eq != std::string::npos) {
        // Splits at the first '=', so a value may itself contain one. A key given twice keeps the
        // later value.
        e.params[w.substr(0, eq)] = w.substr(eq + 1);
      } else if ((e.kind == Kind::Texture || e.kind == Kind::Native) && e.width == 0) {
        if (!parseSize(w, e.width, e.height)) {
          error("bad size '" + w + "' for " + e.name + " (want WxH, at most 4096)");
          ok = false;
        }
      } else if (e.kind == Kind::Sound) {
        try {
          e.lengthMs = std::stoi(w);
        } catch (...) {
          // Text that is not a number becomes -1, so the range check below reports it together
          // with lengths outside 1 to 60000.
          e.lengthMs = -1;
        }
        if (e.lengthMs <= 0 || e.lengthMs > 60000) {
          error("bad length '" + w + "' for sound " + e.name);
          ok = false;
        }
      } else {
        error("unexpected word '" + w + "' for " + e.name);
        ok = false;
      }
    }
    if (!ok) continue;
    if ((e.kind == Kind::Texture || e.kind == Kind::Native) && e.width == 0) {
      error(std::string(kindName(e.kind)) + " " + e.name + " needs a size WxH");
      continue;
    }
    // Checks that a size is present, not that it is a number.
    if (e.kind == Kind::Font && (e.param("face").empty() || e.param("size").empty())) {
      error("font " + e.name + " needs face= and size=");
      continue;
    }
    if (e.kind == Kind::Particles && e.param("texture").empty()) {
      error("particles " + e.name + " needs texture=");
      continue;
    }
    // With no atlas in force the field is empty, which is how texturesOf("") finds the standalone
    // textures.
    if (e.kind == Kind::Texture) e.atlas = atlas;
    // Set before the duplicate check, so armatures below a repeated skeleton line still attach to
    // that name.
    if (e.kind == Kind::Skeleton) skeleton = e.name;
    if (e.kind == Kind::Armature) {
      if (skeleton.empty()) {
        error("armature " + e.name + " before any skeleton");
        continue;
      }
      e.skeleton = skeleton;
    }
    // Armatures are keyed with their skeleton, so hero/arm and orc/arm can coexist. Other names
    // must be unique within their kind; two textures may not share one even in different atlases.
    auto key = std::make_pair(e.kind == Kind::Armature ? Kind::Armature : e.kind,
                              e.kind == Kind::Armature ? e.skeleton + "/" + e.name : e.name);
    // emplace leaves an existing record alone, so the message names the first listing, and the
    // first entry is the one kept.
    auto [it, fresh] = seen.emplace(key, number);
    if (!fresh) {
      error(std::string(kindName(e.kind)) + " " + e.name + " is listed twice (first on line " +
            std::to_string(it->second) + ")");
      continue;
    }
    m.entries.push_back(std::move(e));
  }
  return m;
}

// An unreadable file gives a manifest with no entries and one error, so callers have to look at
// `errors` to tell it from an empty manifest.
Manifest Manifest::load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Manifest m;
    m.errors.push_back(path + ": cannot read the manifest");
    return m;
  }
  std::stringstream text;
  text << in.rdbuf();
  return parse(text.str(), path);
}

std::vector<const Entry*> Manifest::of(Kind kind) const {
  std::vector<const Entry*> out;
  for (const Entry& e : entries)
    if (e.kind == kind) out.push_back(&e);
  return out;
}

std::vector<const Entry*> Manifest::texturesOf(const std::string& atlas) const {
  std::vector<const Entry*> out;
  for (const Entry& e : entries)
    if (e.kind == Kind::Texture && e.atlas == atlas) out.push_back(&e);
  return out;
}

// The set detects repeats while the vector keeps the order of first appearance. Standalone
// textures are ruled out before the insert and never reach the set.
std::vector<std::string> Manifest::atlases() const {
  std::vector<std::string> out;
  std::set<std::string> seen;
  for (const Entry& e : entries)
    if (e.kind == Kind::Texture && !e.atlas.empty() && seen.insert(e.atlas).second)
      out.push_back(e.atlas);
  return out;
}

// Returns the first match in manifest order, or null. Armature names can repeat across skeletons,
// so for them this gives the one listed first.
const Entry* Manifest::find(Kind kind, std::string_view name) const {
  for (const Entry& e : entries)
    if (e.kind == kind && e.name == name) return &e;
  return nullptr;
}

}  // namespace assetc
