#pragma once
// AssetManager: loads the bundle folder and serves its assets by name.
//
// Owns every loaded asset: textures (standalone ones and the regions of every atlas, all in one
// name space), the atlases with their descriptions, bitmap fonts (in a FontLibrary, with their
// descriptions), JSON objects, particle settings and sounds. What a file is follows from the
// bundle's layout (docs/assets.md), by extension:
//   NAME.png   a standalone texture, unless an atlas or font description names it as its page
//   NAME.json  an atlas description when it has "frames" and "meta"."image"; particle settings
//              when it lies in a folder named "particles"; otherwise a JSON object
//   NAME.fnt   a bitmap font (BMFont text format), its pages read from beside it
//   NAME.wav   a sound
//
// Promises: enqueue() and loadQueue() report progress from 0 to 1 and then exactly one
// completion notice, also for an empty folder or queue. A damaged file (a bad PNG, bad JSON, a
// truncated WAV, a font whose page is missing) is one log line naming the file and is skipped;
// loading goes on. A missing name answers null with a log line "assets: no <kind> '<name>'".
// Loading needs no clock: advance() does a given number of files, loadQueue() all of them.
// The PNG files of the files an advance() takes on are decoded first, side by side on a few
// threads when there are several; textures are then made from them on the caller's thread in
// queue order, so what is loaded never depends on the threads' timing.
//
// Textures are made by the renderer given at construction, which must outlive the loading (a
// texture outliving its renderer draws nothing).
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/assets/Sound.h"
#include "engine/render/BitmapFont.h"
#include "engine/render/Png.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureAtlas.h"

namespace engine {

class Renderer;

class AssetManager {
 public:
  using Progress = std::function<void(double ratio)>;
  using Complete = std::function<void()>;

  // Fonts go into a library of the manager's own, or into `fonts` (the engine's, which text
  // fields read), which must outlive the manager.
  explicit AssetManager(Renderer& renderer);
  AssetManager(Renderer& renderer, FontLibrary& fonts);
  AssetManager(const AssetManager&) = delete;
  AssetManager& operator=(const AssetManager&) = delete;
  ~AssetManager();

  // Queues every file under `folder` (recursively; files of unknown kinds are ignored). A
  // folder that does not exist is a log line and queues nothing.
  void enqueue(const std::string& folder);
  size_t queued() const;

  // Starts loading the queue. `progress` gets 0 at once, then a rising ratio after each file,
  // ending with 1; then `complete` runs once. A second call while loading is a log line and is
  // ignored. Loads nothing by itself: drive it with advance() or loadQueue().
  void startLoading(Progress progress, Complete complete);
  // Loads up to `files` more queued files; returns true once loading is over (the completion
  // notice has then been sent).
  bool advance(size_t files);
  // Loads the whole queue now: startLoading() and advance() to the end.
  void loadQueue(Progress progress, Complete complete);
  bool isLoading() const { return loading_; }

  // --- serving by name; each answers null (with a log line) for a name it does not hold ---
  // A texture by name: a standalone texture or a region of any atlas.
  const TextureRegion* getTexture(std::string_view name) const;
  // Names of all textures starting with `prefix`, sorted.
  std::vector<std::string> getTextureNames(std::string_view prefix = "") const;
  std::shared_ptr<TextureAtlas> getTextureAtlas(std::string_view name) const;
  // The atlas's description as loaded (TexturePacker hash layout).
  const nlohmann::json* getAtlasDescription(std::string_view name) const;
  std::shared_ptr<BitmapFont> getBitmapFont(std::string_view name) const;
  // The font's description as loaded (BMFont text).
  const std::string* getFontDescription(std::string_view name) const;
  FontLibrary& fonts() { return *fonts_; }
  const FontLibrary& fonts() const { return *fonts_; }
  const nlohmann::json* getObject(std::string_view name) const;
  const nlohmann::json* getParticleSettings(std::string_view name) const;
  std::shared_ptr<const SoundAsset> getSound(std::string_view name) const;
  std::vector<std::string> getSoundNames() const;

  // Silent look-ups, for callers with a fallback of their own (a knight's optional
  // "_faceDetail" texture, the skeleton atlas behind a missing texture).
  bool hasTexture(std::string_view name) const;
  bool hasObject(std::string_view name) const;

  // Bytes of pixel memory of all textures made (width * height * 4 each).
  size_t textureMemory() const { return textureMemory_; }
  size_t textureCount() const { return textures_.size(); }
  // Files skipped because they were damaged, since construction.
  size_t failedFiles() const { return failed_; }

  // Releases every asset (the textures go once nobody else holds them).
  void purge();

 private:
  struct Job;
  void loadOne(const Job& job);
  std::shared_ptr<Texture> loadPng(const std::string& path, const std::string& name);
  // Decodes the PNG files of the queued files [from, to) into decoded_.
  void decodeAhead(size_t from, size_t to);
  void loadAtlas(const Job& job);
  void loadFont(const Job& job);
  void loadJson(const Job& job);
  void loadSound(const Job& job);
  void fail(const std::string& path, const std::string& why);
  void finish();

  Renderer& renderer_;
  std::vector<Job> queue_;
  std::map<std::string, Pixels> decoded_;  // by path, until its texture is made
  size_t next_ = 0;
  bool loading_ = false;
  Progress progress_;
  Complete complete_;

  std::map<std::string, TextureRegion, std::less<>> textures_;
  std::map<std::string, std::shared_ptr<TextureAtlas>, std::less<>> atlases_;
  FontLibrary ownFonts_;
  FontLibrary* fonts_;
  std::set<std::string, std::less<>> fontNames_;
  std::map<std::string, std::string, std::less<>> fontDescriptions_;
  // The JSON read from the bundle: atlas descriptions, objects and particle settings.
  struct JsonStore;
  std::unique_ptr<JsonStore> json_;
  std::map<std::string, std::shared_ptr<const SoundAsset>, std::less<>> sounds_;
  size_t textureMemory_ = 0;
  size_t failed_ = 0;
};

}  // namespace engine
