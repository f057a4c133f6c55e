#include "tools/assetc/Bundle.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "tools/assetc/Atlas.h"
#include "tools/assetc/Font.h"
#include "tools/assetc/Image.h"
#include "tools/assetc/Palette.h"
#include "tools/assetc/Wav.h"

namespace fs = std::filesystem;

namespace assetc {

namespace {

bool readText(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream s;
  s << in.rdbuf();
  out = s.str();
  return true;
}

bool ensureDir(const std::string& dir, Messages& msg) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) {
    msg.add("cannot make the folder " + dir + ": " + ec.message());
    return false;
  }
  return true;
}

// The template at `path` filled from the palette named by "TABLE:ROW" (TABLE relative to
// assets/src).
std::optional<std::string> paletteFilled(const Paths& p, const std::string& path,
                                         const std::string& palette, std::string& error) {
  const size_t colon = palette.rfind(':');
  if (colon == std::string::npos) {
    error = "palette '" + palette + "' should be TABLE:ROW";
    return std::nullopt;
  }
  const std::string tablePath = resolvePath(p, palette.substr(0, colon));
  std::string tableText, svg;
  if (!readText(tablePath, tableText)) {
    error = "cannot read the palette " + tablePath;
    return std::nullopt;
  }
  if (!readText(path, svg)) {
    error = "cannot read it";
    return std::nullopt;
  }
  auto table = PaletteTable::parse(tableText, &error);
  if (!table) {
    error = tablePath + ":" + error;
    return std::nullopt;
  }
  return fillTemplate(svg, *table, palette.substr(colon + 1), &error);
}

// The texture's picture: its art rasterised, or a placeholder when there is no art.
bool pictureOf(const Paths& p, const Entry& e, Image& out, bool& placeholder, Messages& msg) {
  std::string path = artPath(p, e);
  placeholder = !fs::exists(path);
  if (placeholder) {
    out = placeholderImage(e.name, e.width, e.height);
    return true;
  }
  std::string error;
  std::optional<Image> img;
  const std::string palette = e.param("palette");
  if (palette.empty()) {
    img = rasteriseSvgFile(path, &error);
  } else if (auto svg = paletteFilled(p, path, palette, error)) {
    img = rasteriseSvg(*svg, &error);
  }
  if (!img) {
    msg.add(path + ": " + error);
    return false;
  }
  out = std::move(*img);
  return true;
}

// Removes the files of `dir` with extension `ext` whose stem is not in `keep`.
void pruneFolder(const std::string& dir, const std::string& ext, const std::set<std::string>& keep,
                 Messages& msg) {
  std::error_code ec;
  for (const auto& f : fs::directory_iterator(dir, ec)) {
    if (!f.is_regular_file() || f.path().extension() != ext) continue;
    if (!keep.count(f.path().stem().string())) {
      fs::remove(f.path(), ec);
      msg.add("removed stale " + f.path().string());
    }
  }
}

bool writeJson(const std::string& path, const nlohmann::ordered_json& j, Messages& msg) {
  if (!writeFileIfChanged(path, j.dump(1) + "\n")) {
    msg.add("cannot write " + path);
    return false;
  }
  return true;
}

// Stems of the files with extension `ext` in `dir`.
std::vector<std::string> stemsIn(const std::string& dir, const std::string& ext) {
  std::vector<std::string> out;
  std::error_code ec;
  for (const auto& f : fs::directory_iterator(dir, ec))
    if (f.is_regular_file() && f.path().extension() == ext) out.push_back(f.path().stem().string());
  std::sort(out.begin(), out.end());
  return out;
}

nlohmann::ordered_json placeholderParticles(const Entry& e) {
  // A small upward fountain in the particle settings format (docs/particle-format.md); the
  // callers override what they need (emission rate, blending).
  return {{"placeholder", true},
          {"texture", e.param("texture")},
          {"emitterType", "gravity"},
          {"maxParticles", 60},
          {"lifespan", 0.8},
          {"lifespanVariance", 0.2},
          {"startSize", 16},
          {"startSizeVariance", 4},
          {"endSize", 4},
          {"endSizeVariance", 2},
          {"emitAngle", 270},
          {"emitAngleVariance", 30},
          {"speed", 60},
          {"speedVariance", 20},
          {"gravityY", 40},
          {"emitterXVariance", 4},
          {"emitterYVariance", 4},
          {"startColor", {{"r", 1}, {"g", 1}, {"b", 1}, {"a", 1}}},
          {"endColor", {{"r", 1}, {"g", 1}, {"b", 1}, {"a", 0}}}};
}

}  // namespace

bool buildAtlas(const Manifest& m, const Paths& p, const std::string& atlas, Messages& msg) {
  std::string dir = p.out + "/atlases";
  if (!ensureDir(dir, msg)) return false;
  std::vector<NamedImage> images;
  int placeholders = 0;
  bool ok = true;
  for (const Entry* e : m.texturesOf(atlas)) {
    NamedImage n{e->name, {}};
    bool ph = false;
    if (!pictureOf(p, *e, n.image, ph, msg)) {
      ok = false;
      continue;
    }
    placeholders += ph;
    images.push_back(std::move(n));
  }
  if (!ok) return false;
  if (images.empty()) {
    msg.add("atlas " + atlas + " has no textures in the manifest");
    return false;
  }
  PackedAtlas packed;
  std::string error;
  if (!packAtlas(images, packed, &error)) {
    msg.add("atlas " + atlas + ": " + error);
    return false;
  }
  if (!writePng(packed.page, dir + "/" + atlas + ".png")) {
    msg.add("cannot write " + dir + "/" + atlas + ".png");
    return false;
  }
  if (!writeJson(dir + "/" + atlas + ".json", describeAtlas(packed, atlas + ".png"), msg))
    return false;
  msg.add("atlas " + atlas + ": " + std::to_string(images.size()) + " textures (" +
          std::to_string(placeholders) + " placeholders), " + std::to_string(packed.page.width) +
          "x" + std::to_string(packed.page.height));
  return true;
}

bool buildStandalone(const Manifest& m, const Paths& p, Messages& msg) {
  std::string dir = p.out + "/textures";
  if (!ensureDir(dir, msg)) return false;
  std::set<std::string> keep;
  bool ok = true;
  for (const Entry* e : m.texturesOf("")) {
    Image img;
    bool ph = false;
    if (!pictureOf(p, *e, img, ph, msg)) {
      ok = false;
      continue;
    }
    if (!writePng(img, dir + "/" + e->name + ".png")) {
      msg.add("cannot write " + dir + "/" + e->name + ".png");
      ok = false;
    }
    keep.insert(e->name);
  }
  pruneFolder(dir, ".png", keep, msg);
  return ok;
}

// The value of the first "Field: value" line of a Debian copyright file (its first stanza
// names the upstream work), or "".
static std::string debianField(const std::string& text, const std::string& field) {
  std::istringstream in(text);
  const std::string key = field + ":";
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(key, 0) != 0) continue;
    std::string v = line.substr(key.size());
    v.erase(0, v.find_first_not_of(" \t"));
    v.erase(v.find_last_not_of(" \t\r") + 1);
    return v;
  }
  return "";
}

// The credits object: assets/src/credits.json (the game's own lines and the licence names)
// with the shipped fonts added.
static bool writeCredits(const Paths& p, const nlohmann::ordered_json& fonts, Messages& msg) {
  nlohmann::ordered_json credits = nlohmann::ordered_json::object();
  const std::string source = (fs::path(p.src) / "credits.json").string();
  if (std::string text; readText(source, text)) {
    credits = nlohmann::ordered_json::parse(text, nullptr, false);
    if (!credits.is_object()) {
      msg.add("credits: " + source + " is not a JSON object");
      return false;
    }
  } else {
    msg.add("credits: no " + source + "; only the fonts are credited");
  }
  credits["fonts"] = fonts;
  return writeJson(p.out + "/data/credits.json", credits, msg);
}

bool buildFonts(const Manifest& m, const Paths& p, Messages& msg) {
  std::string dir = p.out + "/fonts";
  if (!ensureDir(dir, msg) || !ensureDir(p.out + "/data", msg)) return false;
  nlohmann::ordered_json fonts = nlohmann::ordered_json::array();
  bool ok = true;
  std::set<std::string> keep;
  for (const Entry* e : m.of(Kind::Font)) {
    FontSpec spec;
    spec.name = e->name;
    spec.facePath = resolvePath(p, e->param("face"));
    try {
      spec.size = std::stoi(e->param("size", "48"));
      spec.outline = std::stoi(e->param("outline", "0"));
    } catch (...) {
      msg.add("font " + e->name + ": size and outline must be whole numbers");
      ok = false;
      continue;
    }
    BakedFont baked;
    std::string error;
    if (!bakeFont(spec, baked, &error)) {
      msg.add("font " + e->name + ": " + error);
      ok = false;
      continue;
    }
    if (!writePng(baked.page, dir + "/" + e->name + ".png") ||
        !writeFileIfChanged(dir + "/" + e->name + ".fnt", baked.fnt)) {
      msg.add("cannot write font " + e->name);
      ok = false;
      continue;
    }
    keep.insert(e->name);
    std::string licence;
    std::string licencePath = resolvePath(p, e->param("licence"));
    if (licencePath.empty() || !readText(licencePath, licence)) {
      msg.add("font " + e->name + ": cannot read its licence '" + licencePath + "'");
      ok = false;
      continue;
    }
    fonts.push_back({{"font", e->name},
                     {"face", baked.faceName},
                     {"file", fs::path(spec.facePath).filename().string()},
                     {"copyright", debianField(licence, "Copyright")},
                     {"licenceId", debianField(licence, "License")},
                     {"licence", licence}});
    msg.add("font " + e->name + ": " + baked.faceName + ", " + std::to_string(baked.glyphs) +
            " glyphs, page " + std::to_string(baked.page.width) + "x" +
            std::to_string(baked.page.height));
  }
  pruneFolder(dir, ".fnt", keep, msg);
  pruneFolder(dir, ".png", keep, msg);
  if (m.find(Kind::Object, "credits") && !writeCredits(p, fonts, msg)) ok = false;
  return ok;
}

bool buildData(const Manifest& m, const Paths& p, Messages& msg) {
  if (!ensureDir(p.out + "/data", msg) || !ensureDir(p.out + "/particles", msg)) return false;
  bool ok = true;
  for (const Entry* e : m.of(Kind::Skeleton)) {
    // The data comes from skeletons/NAME.json and from every file of the folder skeletons/NAME/
    // (one or a few armatures each, in file-name order), merged into one armature list.
    const fs::path file = fs::path(p.src) / "skeletons" / (e->name + ".json");
    const fs::path folder = fs::path(p.src) / "skeletons" / e->name;
    nlohmann::ordered_json data = {
        {"name", "elements"}, {"frameRate", 24}, {"armatures", nlohmann::ordered_json::array()}};
    std::vector<fs::path> sources;
    if (fs::exists(file)) sources.push_back(file);
    if (fs::is_directory(folder)) {
      std::vector<fs::path> parts;
      for (const auto& f : fs::directory_iterator(folder))
        if (f.path().extension() == ".json") parts.push_back(f.path());
      std::sort(parts.begin(), parts.end());
      sources.insert(sources.end(), parts.begin(), parts.end());
    }
    bool sourceOk = true;
    for (const fs::path& src : sources) {
      std::string text;
      readText(src.string(), text);
      auto part = nlohmann::ordered_json::parse(text, nullptr, false);
      if (part.is_discarded() || !part.is_object()) {
        msg.add(src.string() + ": not a JSON object");
        sourceOk = false;
        continue;
      }
      for (const char* key : {"name", "frameRate"})
        if (part.contains(key)) data[key] = part[key];
      if (part.contains("armatures") && part["armatures"].is_array())
        for (auto& a : part["armatures"]) data["armatures"].push_back(a);
    }
    if (!sourceOk) {
      ok = false;
      continue;
    }
    // Armatures of the manifest that no source draws yet get a stand-in (docs/skeleton-format.md):
    // a root bone and nothing else, so that each builds.
    std::set<std::string> drawn;
    for (const auto& a : data["armatures"])
      if (a.is_object() && a.contains("name") && a["name"].is_string())
        drawn.insert(a["name"].get<std::string>());
    if (sources.empty()) data["placeholder"] = true;
    for (const Entry* a : m.of(Kind::Armature))
      if (a->skeleton == e->name && !drawn.count(a->name))
        data["armatures"].push_back({{"name", a->name},
                                     {"placeholder", true},
                                     {"bones", {{{"name", "root"}}}},
                                     {"slots", nlohmann::ordered_json::array()},
                                     {"animations", nlohmann::ordered_json::array()}});
    if (!writeJson(p.out + "/data/" + e->name + ".json", data, msg)) ok = false;
  }
  std::set<std::string> keep;
  for (const Entry* e : m.of(Kind::Particles)) {
    std::string source = (fs::path(p.src) / "particles" / (e->name + ".json")).string();
    nlohmann::ordered_json data;
    std::string text;
    if (readText(source, text)) {
      data = nlohmann::ordered_json::parse(text, nullptr, false);
      if (data.is_discarded() || !data.is_object()) {
        msg.add(source + ": not a JSON object");
        ok = false;
        continue;
      }
    } else {
      data = placeholderParticles(*e);
    }
    keep.insert(e->name);
    if (!writeJson(p.out + "/particles/" + e->name + ".json", data, msg)) ok = false;
  }
  pruneFolder(p.out + "/particles", ".json", keep, msg);
  return ok;
}

bool buildNative(const Manifest& m, const Paths& p, Messages& msg) {
  if (!ensureDir(p.gen, msg)) return false;
  std::ostringstream src;
  src << "// Generated by tools/assetc from assets/src/art/native and assets/manifest.\n"
      << "// Do not edit: every build writes it anew.\n"
      << "#include \"engine/assets/BuiltinPictures.h\"\n\nnamespace engine {\nnamespace {\n\n";
  std::ostringstream table;
  bool ok = true;
  int index = 0;
  for (const Entry* e : m.of(Kind::Native)) {
    Image img;
    bool ph = false;
    if (!pictureOf(p, *e, img, ph, msg)) {
      ok = false;
      continue;
    }
    auto png = encodePng(img);
    src << "const unsigned char kPicture" << index << "[] = {";
    for (size_t i = 0; i < png.size(); ++i) {
      if (i % 24 == 0) src << "\n ";
      src << ' ' << int(png[i]) << ',';
    }
    src << "\n};\n\n";
    table << "    {\"" << e->name << "\", kPicture" << index << ", sizeof(kPicture" << index
          << "), " << img.width << ", " << img.height << ", " << (ph ? "true" : "false") << "},\n";
    ++index;
  }
  src << "const BuiltinPicture kPictures[] = {\n" << table.str();
  if (index == 0) src << "    {\"\", nullptr, 0, 0, 0, true},\n";
  src << "};\n\n}  // namespace\n\n"
      << "std::span<const BuiltinPicture> builtinPictures() {\n"
      << "  return std::span<const BuiltinPicture>(kPictures, " << index << ");\n}\n\n"
      << "}  // namespace engine\n";
  if (!writeFileIfChanged(p.gen + "/BuiltinPictures.cpp", src.str())) {
    msg.add("cannot write " + p.gen + "/BuiltinPictures.cpp");
    return false;
  }
  return ok;
}

bool fillSounds(const Manifest& m, const Paths& p, Messages& msg) {
  std::string dir = p.out + "/sounds";
  if (!ensureDir(dir, msg)) return false;
  bool ok = true;
  for (const Entry* e : m.of(Kind::Sound)) {
    std::string path = dir + "/" + e->name + ".wav";
    if (fs::exists(path)) continue;
    auto wav = placeholderWav(e->name, e->lengthMs);
    if (!writeFileIfChanged(path, std::string_view(wav.data(), wav.size()))) {
      msg.add("cannot write " + path);
      ok = false;
    }
  }
  return ok;
}

CheckReport checkBundle(const Manifest& m, const Paths& p) {
  CheckReport r;
  for (const auto& e : m.errors) r.errors.push_back(e);
  // kind -> name -> where it was found
  std::map<std::string, std::map<std::string, std::vector<std::string>>> found;
  auto add = [&](Kind k, const std::string& name, const std::string& where) {
    found[kindName(k)][name].push_back(where);
  };

  for (const std::string& atlas : stemsIn(p.out + "/atlases", ".json")) {
    std::string text;
    std::string path = p.out + "/atlases/" + atlas + ".json";
    readText(path, text);
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.contains("frames") || !j["frames"].is_object()) {
      r.errors.push_back(path + ": not an atlas description");
      continue;
    }
    if (!fs::exists(p.out + "/atlases/" + atlas + ".png"))
      r.errors.push_back("atlas " + atlas + " has no page image");
    for (auto it = j["frames"].begin(); it != j["frames"].end(); ++it)
      add(Kind::Texture, it.key(), "atlas " + atlas);
  }
  for (const std::string& t : stemsIn(p.out + "/textures", ".png"))
    add(Kind::Texture, t, "textures/");
  for (const std::string& f : stemsIn(p.out + "/fonts", ".fnt")) {
    add(Kind::Font, f, "fonts/");
    if (!fs::exists(p.out + "/fonts/" + f + ".png"))
      r.errors.push_back("font " + f + " has no page image");
  }
  for (const std::string& s : stemsIn(p.out + "/sounds", ".wav")) add(Kind::Sound, s, "sounds/");
  for (const std::string& s : stemsIn(p.out + "/particles", ".json"))
    add(Kind::Particles, s, "particles/");
  for (const std::string& d : stemsIn(p.out + "/data", ".json")) {
    bool skeleton = m.find(Kind::Skeleton, d) != nullptr;
    add(skeleton ? Kind::Skeleton : Kind::Object, d, "data/");
    if (!skeleton) continue;
    std::string text;
    readText(p.out + "/data/" + d + ".json", text);
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.contains("armatures") || !j["armatures"].is_array()) {
      r.errors.push_back("skeleton data " + d + " has no armature list");
      continue;
    }
    for (const auto& a : j["armatures"])
      if (a.is_object() && a.contains("name") && a["name"].is_string())
        add(Kind::Armature, d + "/" + a["name"].get<std::string>(), "skeleton " + d);
  }
  {
    std::string text;
    readText(p.gen + "/BuiltinPictures.cpp", text);
    for (const Entry* e : m.of(Kind::Native))
      if (text.find("{\"" + e->name + "\", kPicture") != std::string::npos)
        add(Kind::Native, e->name, "built-in pictures");
  }

  // Every manifest name exactly once.
  std::set<std::pair<std::string, std::string>> listed;
  for (const Entry& e : m.entries) {
    std::string kind = kindName(e.kind);
    std::string key = e.kind == Kind::Armature ? e.skeleton + "/" + e.name : e.name;
    listed.insert({kind, key});
    auto& where = found[kind][key];
    if (where.empty()) {
      r.errors.push_back(kind + " '" + e.name + "' is in the manifest but not in the bundle");
    } else if (where.size() > 1) {
      std::string list;
      for (auto& w : where) list += (list.empty() ? "" : ", ") + w;
      r.errors.push_back(kind + " '" + e.name + "' is produced " + std::to_string(where.size()) +
                         " times (" + list + ")");
    }
    if (e.kind == Kind::Particles && !m.find(Kind::Texture, e.param("texture")))
      r.errors.push_back("particles '" + e.name + "' use the texture '" + e.param("texture") +
                         "', which the manifest does not list");
  }
  // Nothing unlisted in the bundle, no art without a manifest line.
  for (auto& [kind, names] : found)
    for (auto& [name, where] : names) {
      if (!listed.count({kind, name}))
        r.errors.push_back(kind + " '" + name + "' is in the bundle (" + where.front() +
                           ") but not in the manifest");
      else
        r.produced[kind]++;
    }
  std::set<std::string> artFiles;
  for (const Entry& e : m.entries)
    if (e.kind == Kind::Texture || e.kind == Kind::Native)
      artFiles.insert(fs::path(artPath(p, e)).lexically_normal().string());
  for (const char* folder : {"art", "art/native"})
    for (const std::string& stem : stemsIn(p.src + "/" + folder, ".svg")) {
      std::string path = (fs::path(p.src) / folder / (stem + ".svg")).lexically_normal().string();
      if (!artFiles.count(path))
        r.errors.push_back(std::string(folder) + "/" + stem +
                           ".svg has no texture line in the manifest");
    }

  // What is still a placeholder.
  for (const Entry& e : m.entries) {
    bool ph = false;
    switch (e.kind) {
      case Kind::Texture:
      case Kind::Native:
        ph = !fs::exists(artPath(p, e));
        break;
      case Kind::Sound:
        ph = isPlaceholderWav(p.out + "/sounds/" + e.name + ".wav");
        break;
      case Kind::Particles:
        ph = !fs::exists(fs::path(p.src) / "particles" / (e.name + ".json"));
        break;
      case Kind::Skeleton:
        ph = !fs::exists(fs::path(p.src) / "skeletons" / (e.name + ".json")) &&
             !fs::is_directory(fs::path(p.src) / "skeletons" / e.name);
        break;
      default:
        break;
    }
    if (ph) r.placeholders.push_back({kindName(e.kind), e.name});
  }
  return r;
}

}  // namespace assetc
