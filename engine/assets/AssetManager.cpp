/*
 * Turns folders of pictures, fonts, JSON and sounds into assets looked up by file stem or atlas
 * frame name. Queueing a folder reads its descriptions, works out which PNGs are pages, and
 * appends sorted jobs; starting a load sets the callbacks, and each advance then decodes a batch
 * of PNGs on several threads and finishes the jobs one by one on the calling thread. The queue,
 * its cursor and the decoded pixels are shared by these steps and cleared when the load ends. A
 * file that fails is counted and logged, and the load goes on.
 */
#include "engine/assets/AssetManager.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

namespace fs = std::filesystem;

namespace engine {

// One file to load. Descriptions (atlas JSON, font text) are read when queued, since they
// decide which PNG files are pages rather than textures.
struct AssetManager::Job {
  // The order of these values is the loading order, since the queue is sorted by them. Moving one
  // changes which asset wins when two share a name.
  enum Kind { Texture, Atlas, Font, Json, Particles, Sound } kind;
  std::string path;
  std::string name;
  std::string text;                      // fonts: the description
  // Also carries the content of plain JSON and particle files. It stays null when the file could
  // not be read or parsed, which is reported only when the job is loaded.
  std::shared_ptr<nlohmann::json> json;  // atlases: the parsed description
};

namespace {

bool readFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream s;
  s << in.rdbuf();
  out = s.str();
  return bool(in) || in.eof();
}

bool isAtlasDescription(const nlohmann::json& j) {
  // Each test guards the next: indexing a constant JSON object with a key it lacks is undefined,
  // so presence is checked first. The type of "frames" is left for loadAtlas to check.
  return j.is_object() && j.contains("frames") && j.contains("meta") && j["meta"].is_object() &&
         j["meta"].contains("image") && j["meta"]["image"].is_string();
}

// The page files a BMFont text description names ("page id=0 file="x.png"").
std::vector<std::string> fontPages(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("page ", 0) != 0) continue;
    // The name starts 6 characters after the match, past file=". In page id=0 file="x.png" the
    // match is at 10 and the closing quote at 21, so 21 - 10 - 6 = 5 characters are taken from 16.
    size_t at = line.find("file=\"");
    if (at == std::string::npos) continue;
    size_t end = line.find('"', at + 6);
    if (end != std::string::npos) out.push_back(line.substr(at + 6, end - at - 6));
  }
  return out;
}

// A whole number of pixels from a description, or -1 when it is missing, not a number or
// out of any sane range.
int number(const nlohmann::json& j, const char* key) {
  if (!j.is_object() || !j.contains(key) || !j[key].is_number()) return -1;
  double v = j[key].get<double>();
  // Fractions are cut off, so 12.7 gives 12. The ceiling of 1048576 keeps the conversion defined
  // and lets callers add two results without overflowing an int.
  return v >= 0 && v <= 1 << 20 ? int(v) : -1;
}

}  // namespace

struct AssetManager::JsonStore {
  std::map<std::string, nlohmann::json, std::less<>> atlasDescriptions, objects, particles;
};

AssetManager::AssetManager(Renderer& renderer)
    : renderer_(renderer), fonts_(&ownFonts_), json_(std::make_unique<JsonStore>()) {}
// Fonts go into the caller's library, which is held by pointer and must outlive this manager.
AssetManager::AssetManager(Renderer& renderer, FontLibrary& fonts)
    : renderer_(renderer), fonts_(&fonts), json_(std::make_unique<JsonStore>()) {}
// Defined here because destroying the unique_ptr needs the complete JsonStore type.
AssetManager::~AssetManager() = default;

size_t AssetManager::queued() const {
  return queue_.size() - next_;
}

void AssetManager::enqueue(const std::string& folder) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    log("assets: no folder '", folder, "' to load");
    return;
  }
  std::vector<fs::path> files;
  for (auto it = fs::recursive_directory_iterator(folder, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
    if (it->is_regular_file(ec)) files.push_back(it->path());
  // Directory iteration has no fixed order. Sorting by path makes the choice among files of the
  // same name repeatable wherever the first one is kept.
  std::sort(files.begin(), files.end());

  std::vector<Job> jobs;
  std::set<fs::path> pages;
  for (const fs::path& f : files) {
    std::string ext = f.extension().string();
    Job job{Job::Texture, f.string(), f.stem().string(), {}, nullptr};
    if (ext == ".png") {
      job.kind = Job::Texture;
    } else if (ext == ".wav") {
      job.kind = Job::Sound;
    } else if (ext == ".fnt") {
      job.kind = Job::Font;
      if (readFile(job.path, job.text))
        for (const std::string& page : fontPages(job.text))
          pages.insert((f.parent_path() / page).lexically_normal());
    } else if (ext == ".json") {
      // Only the name of the direct parent folder counts. A file in "particles" stays particle
      // data even if it looks like an atlas, and the picture it names is then not treated as a
      // page.
      job.kind = f.parent_path().filename() == "particles" ? Job::Particles : Job::Json;
      std::string text;
      if (readFile(job.path, text)) {
        auto j = nlohmann::json::parse(text, nullptr, false);
        // Parsing without exceptions marks bad text as discarded. Such a job keeps a null json and
        // its Json or Particles kind, so loadJson reports it; an Atlas job therefore always has a
        // parsed description.
        if (!j.is_discarded()) {
          if (job.kind == Job::Json && isAtlasDescription(j)) {
            job.kind = Job::Atlas;
            pages.insert(
                (f.parent_path() / j["meta"]["image"].get<std::string>()).lexically_normal());
          }
          job.json = std::make_shared<nlohmann::json>(std::move(j));
        }
      }
    } else {
      continue;
    }
    jobs.push_back(std::move(job));
  }
  // Pages are loaded with their atlas or font, not as textures of their own.
  std::erase_if(jobs, [&](const Job& j) {
    // Both sides are normalised, so a page written as ui/../ui/x.png still matches ui/x.png. This
    // waits until all files are seen, because a picture may sort before the description that names
    // it.
    return j.kind == Job::Texture && pages.count(fs::path(j.path).lexically_normal());
  });
  // Textures first, then what builds on pictures, then data and sounds.
  std::stable_sort(jobs.begin(), jobs.end(),
                   [](const Job& a, const Job& b) { return a.kind < b.kind; });
  // Sorting covers one call only: a second folder's jobs follow all of the first's. Jobs added
  // during a load are picked up by it, as advance reads the queue's size afresh.
  for (Job& j : jobs) queue_.push_back(std::move(j));
}

void AssetManager::startLoading(Progress progress, Complete complete) {
  if (loading_) {
    log("assets: already loading; the second request is ignored");
    return;
  }
  loading_ = true;
  progress_ = std::move(progress);
  complete_ = std::move(complete);
  next_ = 0;
  if (progress_) progress_(0.0);
}

// Decodes the PNGs needed by jobs from up to, but not including, to, and stores the pixels by
// path. Paths must be built exactly as loadAtlas and loadFont build them, or loadPng will not find
// the pixels and will decode the file again.
void AssetManager::decodeAhead(size_t from, size_t to) {
  std::vector<std::string> paths;
  for (size_t i = from; i < to; ++i) {
    const Job& job = queue_[i];
    const fs::path dir = fs::path(job.path).parent_path();
    if (job.kind == Job::Texture) paths.push_back(job.path);
    if (job.kind == Job::Atlas && job.json && isAtlasDescription(*job.json))
      paths.push_back((dir / (*job.json)["meta"]["image"].get<std::string>()).string());
    if (job.kind == Job::Font)
      for (const std::string& page : fontPages(job.text)) paths.push_back((dir / page).string());
  }
  std::erase_if(paths, [&](const std::string& p) { return decoded_.count(p) > 0; });
  if (paths.size() < 2) return;  // one file decodes as well where it is made
  std::vector<Pixels> out(paths.size());
  std::atomic<size_t> next{0};
  auto work = [&] {
    // The atomic counter gives each index to one worker, which writes only that slot, so the
    // results need no lock. The shared map is touched only after all threads have joined.
    for (size_t i; (i = next++) < paths.size();) out[i] = decodePng(paths[i]);
  };
  // hardware_concurrency may return 0, hence the floor of 1. The calling thread works too: 10
  // files on 8 cores give 4 workers, of which 3 are new threads.
  const size_t threads =
      std::min<size_t>({paths.size(), 4, std::max(1u, std::thread::hardware_concurrency())});
  std::vector<std::thread> pool;
  for (size_t t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();
  // Failed decodes are not stored, so loadPng tries the file again and reports the failure there.
  for (size_t i = 0; i < paths.size(); ++i)
    if (out[i].valid()) decoded_.emplace(paths[i], std::move(out[i]));
}

// Loads up to the given number of files and returns true when no load is running. With 4 files and
// steps of 2 it reports 0.25 and 0.5, then 0.75, and finish reports the closing 1.0. If the
// completion notice starts another load, the result is false.
bool AssetManager::advance(size_t files) {
  if (!loading_) return true;
  decodeAhead(next_, std::min(queue_.size(), next_ + files));
  for (size_t done = 0; done < files && next_ < queue_.size(); ++done) {
    loadOne(queue_[next_++]);
    if (progress_ && next_ < queue_.size()) progress_(double(next_) / double(queue_.size()));
  }
  if (next_ >= queue_.size()) finish();
  return !loading_;
}

void AssetManager::loadQueue(Progress progress, Complete complete) {
  startLoading(std::move(progress), std::move(complete));
  // Blocks until nothing is loading, including a load started from the completion notice. If one
  // was already running, the new callbacks are dropped and this drives the old load to its end.
  while (!advance(queue_.size() + 1)) {
  }
}

void AssetManager::finish() {
  queue_.clear();
  // Pixels may be left over, for example when an atlas was rejected before asking for its page.
  decoded_.clear();
  next_ = 0;
  loading_ = false;
  // Moved out first: the notice may start another load.
  Progress progress = std::move(progress_);
  Complete complete = std::move(complete_);
  // A moved-from std::function has no specified state, so both are emptied explicitly. This comes
  // before the calls, or it would wipe callbacks set by a load they start.
  progress_ = nullptr;
  complete_ = nullptr;
  if (progress) progress(1.0);
  if (complete) complete();
}

void AssetManager::fail(const std::string& path, const std::string& why) {
  // Counts failures, not distinct files: a font whose page is missing adds two, one for the page
  // and one for the font.
  ++failed_;
  log("assets: skipped '", path, "': ", why);
}

void AssetManager::loadOne(const Job& job) {
  switch (job.kind) {
    case Job::Texture: {
      auto texture = loadPng(job.path, job.name);
      if (!texture) return;
      if (textures_.count(job.name)) {
        log("assets: texture '", job.name, "' is loaded twice; keeping the first (", job.path, ")");
        return;
      }
      textures_.emplace(
          job.name,
          TextureRegion(texture, Rect{0, 0, float(texture->width()), float(texture->height())},
                        Rect{0, 0, float(texture->width()), float(texture->height())}, job.name));
      return;
    }
    case Job::Atlas:
      loadAtlas(job);
      return;
    case Job::Font:
      loadFont(job);
      return;
    case Job::Json:
    case Job::Particles:
      loadJson(job);
      return;
    case Job::Sound:
      loadSound(job);
      return;
  }
}

std::shared_ptr<Texture> AssetManager::loadPng(const std::string& path, const std::string& name) {
  Pixels px;
  if (auto it = decoded_.find(path); it != decoded_.end()) {
    // The pixels are taken out of the map, which frees them once the texture is made. A later
    // request for the same path decodes the file again.
    px = std::move(it->second);
    decoded_.erase(it);
  } else {
    if (!fs::exists(path)) {
      fail(path, "the file is missing");
      return nullptr;
    }
    px = decodePng(path);
  }
  if (!px.valid()) {
    fail(path, "not a readable PNG");
    return nullptr;
  }
  const int w = px.width, h = px.height;
  auto texture = renderer_.createTexture(w, h, px.data.get(), name);
  if (!texture) {
    fail(path, "the renderer could not make a texture of it");
    return nullptr;
  }
  // Four bytes a pixel, widened before multiplying: 256 by 128 adds 131072.
  textureMemory_ += size_t(w) * size_t(h) * 4;
  return texture;
}

void AssetManager::loadAtlas(const Job& job) {
  const nlohmann::json& d = *job.json;
  if (!d["frames"].is_object()) {
    fail(job.path, "its \"frames\" is not an object");
    return;
  }
  std::string pagePath =
      (fs::path(job.path).parent_path() / d["meta"]["image"].get<std::string>()).string();
  auto page = loadPng(pagePath, job.name);
  if (!page) return;
  auto atlas = std::make_shared<TextureAtlas>(page);
  size_t bad = 0;
  for (auto it = d["frames"].begin(); it != d["frames"].end(); ++it) {
    const nlohmann::json& f = it.value();
    const nlohmann::json* frame = f.is_object() && f.contains("frame") ? &f["frame"] : nullptr;
    int x = frame ? number(*frame, "x") : -1, y = frame ? number(*frame, "y") : -1;
    int w = frame ? number(*frame, "w") : -1, h = frame ? number(*frame, "h") : -1;
    // A missing or bad number arrives as -1 and fails here, as does an empty frame. A value that
    // is not an object has no frame, so it is rejected before its other keys are examined.
    if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > page->width() || y + h > page->height() ||
        (f.contains("rotated") && f["rotated"] == true)) {
      ++bad;
      continue;
    }
    Rect region{float(x), float(y), float(w), float(h)};
    Rect full{0, 0, float(w), float(h)};
    if (f.contains("trimmed") && f["trimmed"] == true && f.contains("spriteSourceSize") &&
        f.contains("sourceSize")) {
      int ox = number(f["spriteSourceSize"], "x"), oy = number(f["spriteSourceSize"], "y");
      int fw = number(f["sourceSize"], "w"), fh = number(f["sourceSize"], "h");
      // The trimmed picture must fit inside its source at its offset. A 30 by 40 frame at (5, 6)
      // needs a source of at least 35 by 46. A missing source size is -1 and fails too, because w
      // and h are at least 1 here.
      if (ox < 0 || oy < 0 || fw < ox + w || fh < oy + h) {
        ++bad;
        continue;
      }
      // Holds the offset within the untrimmed picture, then the untrimmed size; for an untrimmed
      // frame the offset is 0 and the size is the frame's own.
      full = Rect{float(ox), float(oy), float(fw), float(fh)};
    }
    atlas->addRegion(it.key(), region, full);
  }
  if (bad)
    log("assets: '", job.path, "': ", bad, " damaged, rotated or out-of-page frames skipped");
  for (const std::string& name : atlas->names()) {
    const TextureRegion* r = atlas->region(name);
    // Loose PNGs in the same batch were loaded earlier, so they win over a frame of the same name.
    // The losing frame can still be reached through its atlas.
    if (!textures_.emplace(name, *r).second)
      log("assets: texture '", name, "' of atlas '", job.name,
          "' is loaded twice; keeping the first");
  }
  atlases_[job.name] = atlas;
  json_->atlasDescriptions[job.name] = d;
}

void AssetManager::loadFont(const Job& job) {
  if (job.text.empty()) {
    fail(job.path, "unreadable or empty font description");
    return;
  }
  std::shared_ptr<BitmapFont> font = BitmapFont::parse(job.text, job.path);
  if (!font || font->glyphCount() == 0) {
    fail(job.path, "not a BMFont text description");
    return;
  }
  const auto& files = font->pageFiles();
  if (files.empty()) {
    fail(job.path, "the font names no page");
    return;
  }
  for (size_t i = 0; i < files.size(); ++i) {
    auto page = loadPng((fs::path(job.path).parent_path() / files[i]).string(),
                        job.name + "#" + std::to_string(i));
    if (!page) {
      fail(job.path, "its page '" + files[i] + "' did not load");
      return;
    }
    font->setPage(int(i), TextureRegion(page));
  }
  // Added only once every page is set, so a font with a missing page never reaches the library.
  fonts_->add(job.name, font);
  fontNames_.insert(job.name);
  fontDescriptions_[job.name] = job.text;
}

void AssetManager::loadJson(const Job& job) {
  if (!job.json) {
    fail(job.path, "not valid JSON");
    return;
  }
  // Two maps, so particle settings and a plain object may share a name.
  auto& into = job.kind == Job::Particles ? json_->particles : json_->objects;
  if (into.count(job.name)) {
    log("assets: '", job.name, "' is loaded twice; keeping the first (", job.path, ")");
    return;
  }
  into.emplace(job.name, *job.json);
}

void AssetManager::loadSound(const Job& job) {
  auto sound = std::make_shared<SoundAsset>();
  sound->name = job.name;
  std::string error;
  if (!readSoundAsset(job.path, *sound, error)) {
    fail(job.path, error);
    return;
  }
  sounds_[job.name] = std::move(sound);
}

namespace {

template <class Map>
auto findOrLog(const Map& map, std::string_view name, const char* kind) -> const
    typename Map::mapped_type* {
  auto it = map.find(name);
  if (it == map.end()) {
    log("assets: no ", kind, " '", name, "'");
    return nullptr;
  }
  // Points into the map itself, so callers must not keep it past purge(), which clears the maps.
  return &it->second;
}

}  // namespace

const TextureRegion* AssetManager::getTexture(std::string_view name) const {
  return findOrLog(textures_, name, "texture");
}

std::vector<std::string> AssetManager::getTextureNames(std::string_view prefix) const {
  std::vector<std::string> out;
  // Names sharing a prefix are adjacent in sorted order, so the scan starts at the first possible
  // name and stops at the first mismatch. For "ball" among apple, ball_1, ball_2 and cat it visits
  // ball_1 and ball_2 and stops at cat. An empty prefix lists every name.
  for (auto it = textures_.lower_bound(prefix); it != textures_.end(); ++it) {
    if (it->first.compare(0, prefix.size(), prefix) != 0) break;
    out.push_back(it->first);
  }
  return out;
}

std::shared_ptr<TextureAtlas> AssetManager::getTextureAtlas(std::string_view name) const {
  auto* a = findOrLog(atlases_, name, "texture atlas");
  return a ? *a : nullptr;
}

const nlohmann::json* AssetManager::getAtlasDescription(std::string_view name) const {
  return findOrLog(json_->atlasDescriptions, name, "texture atlas");
}

std::shared_ptr<BitmapFont> AssetManager::getBitmapFont(std::string_view name) const {
  // The library may be shared and keeps fonts after a purge, so the name must also be among those
  // this manager loaded.
  auto font = fontNames_.count(name) ? fonts_->get(name) : nullptr;
  if (!font) log("assets: no bitmap font '", name, "'");
  return font;
}

const std::string* AssetManager::getFontDescription(std::string_view name) const {
  return findOrLog(fontDescriptions_, name, "bitmap font");
}

const nlohmann::json* AssetManager::getObject(std::string_view name) const {
  return findOrLog(json_->objects, name, "object");
}

const nlohmann::json* AssetManager::getParticleSettings(std::string_view name) const {
  return findOrLog(json_->particles, name, "particle settings");
}

std::shared_ptr<const SoundAsset> AssetManager::getSound(std::string_view name) const {
  auto* s = findOrLog(sounds_, name, "sound");
  return s ? *s : nullptr;
}

std::vector<std::string> AssetManager::getSoundNames() const {
  std::vector<std::string> out;
  for (auto& [name, s] : sounds_) out.push_back(name);
  return out;
}

bool AssetManager::hasTexture(std::string_view name) const {
  // Searches directly so that asking about an absent name logs nothing, unlike getTexture.
  return textures_.find(name) != textures_.end();
}

bool AssetManager::hasObject(std::string_view name) const {
  return json_->objects.find(name) != json_->objects.end();
}

// Drops the manager's own references. Atlases and sounds handed out as shared pointers live on
// with their holders, while plain pointers from the getters become invalid.
void AssetManager::purge() {
  textures_.clear();
  atlases_.clear();
  json_->atlasDescriptions.clear();
  // Fonts stay in the library (it has no removal); the manager just stops serving them.
  fontNames_.clear();
  fontDescriptions_.clear();
  json_->objects.clear();
  json_->particles.clear();
  sounds_.clear();
  textureMemory_ = 0;
}

}  // namespace engine
