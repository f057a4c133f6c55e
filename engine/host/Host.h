#pragma once
// Host: what the window host and the headless host share. A host owns the renderer and the
// engine, sets the engine up from the command line (seed, screen, data folder, settings, log,
// calendar) and, each frame, queues the script's inputs for it and writes the screenshots and
// tree dumps asked for. Frames are counted by the host from 0 (frames while rendering is
// stopped count too).
//
// Inputs: --script and --settings must be regular files of at most kMaxScriptBytes and
// kMaxSettingsBytes; anything else (a folder, a device, a FIFO, a larger file) stops the host
// with a log line before it starts (ok() false, exit 2). A missing settings file is all
// defaults. The data folder is locked for the host's life (DataFolderLock): a second copy of
// the game on the same folder stops the same way.
//
// Use: make the host, check ok(), set the game up on engine() (its first state, its script
// kinds), then run(), which returns the process's exit code.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Settings.h"
#include "engine/framework/Engine.h"
#include "engine/framework/ScriptGrammar.h"
#include "engine/host/DataFolderLock.h"
#include "engine/host/HostOptions.h"

namespace engine {

class Host {
 public:
  static constexpr size_t kMaxScriptBytes = 64u << 20;
  static constexpr size_t kMaxSettingsBytes = Settings::kMaxFileBytes;

  virtual ~Host();
  // False when setting up failed (the reason is logged); run() then returns 2.
  bool ok() const { return engine_ != nullptr; }
  Engine& engine() { return *engine_; }
  const HostOptions& options() const { return options_; }
  virtual int run() = 0;

  // The display list of the engine as one JSON document (stage and native layer), with the
  // draw batches of the frame's picture in its header ("batches"); with `only`, just the objects
  // of those names below the two roots (TreeDump.h).
  static nlohmann::json dump(Engine& engine, uint64_t frame,
                             const std::vector<std::string>& only = {});

 protected:
  explicit Host(HostOptions options) : options_(std::move(options)) {}
  // Makes the engine on `renderer`; `seed`, `calendarMs` and `dataDir` as the host decided.
  void start(std::unique_ptr<Renderer> renderer, uint64_t seed, int64_t calendarMs,
             std::string dataDir, std::string settingsPath, bool settingsRequired);
  // Parses --script with the engine's grammar; false (logged) on a bad line.
  bool loadScript();
  // Queues the script lines of host frame `frame`.
  void queueScript(uint64_t frame);
  // True when host frame `frame` needs a picture (a screenshot, or a dump, whose header counts
  // the picture's draw batches).
  bool pictureDue(uint64_t frame) const;
  // Writes the screenshots and dumps of host frame `frame` (after it ran); false, with a log
  // line naming each, when one was not written.
  bool writeOutputs(uint64_t frame);
  // False, with a log line for each, when a screenshot or dump is asked for a frame at or past
  // `frames`, which a run of that many frames never reaches.
  bool checkOutputsFit(uint64_t frames) const;
  // False, with a log line for each, when an output asked for was never written (the run
  // ended early after `lastFrame`).
  bool allOutputsWritten(uint64_t lastFrame) const;
  // The last frame with a script line, screenshot or dump.
  uint64_t lastBusyFrame() const;

  HostOptions options_;
  DataFolderLock lock_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<Engine> engine_;
  std::vector<ScriptAction> script_;
  size_t nextAction_ = 0;
  // Path -> how many times it was written.
  std::map<std::string, int> written_;
};

}  // namespace engine
